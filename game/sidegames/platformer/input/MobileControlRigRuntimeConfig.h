#pragma once
// Chooses touch (virtual) or hardware input: touch on a phone or a touch
// screen, and always in the knight game scene; shows the rig's controls in
// touch mode and hides them otherwise, each time the rig is enabled.
//
//   engine::platformer::VirtualInput::chooseMode = MobileControlRigRuntimeConfig::Choose;
//   rig->AddComponent<MobileControlRigRuntimeConfig>();
#include <string>

#include "engine/core/Component.h"
#include "engine/platformer/VirtualInput.h"

namespace game::sidegames::platformer::input {

class MobileControlRigRuntimeConfig : public engine::Behaviour<MobileControlRigRuntimeConfig> {
 public:
  // A phone or tablet build, or a device with a touch screen, sets this.
  inline static bool mobileOrTouchDevice = false;
  inline static const std::string touchScene = "KnightGame";

  static engine::platformer::VirtualInput::Mode Choose();

  void OnEnable() override;
};

}  // namespace game::sidegames::platformer::input
