/*
 * Picks the input mode from the device flag and the active scene's name, then applies it when the
 * rig is enabled. Choose changes nothing but the log, so it can also serve without a rig.
 */
#include "game/sidegames/platformer/input/MobileControlRigRuntimeConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace game::sidegames::platformer::input {

using Mode = engine::platformer::VirtualInput::Mode;

Mode MobileControlRigRuntimeConfig::Choose() {
  const engine::Scene& scene = engine::SceneManager::GetActiveScene();
  bool touch = mobileOrTouchDevice || (scene.isLoaded() && scene.name() == touchScene);
  engine::Log::Info(std::string("[MobileControlRigRuntimeConfig] input mode: ") +
                    (touch ? "touch" : "hardware"));
  return touch ? Mode::Virtual : Mode::Hardware;
}

void MobileControlRigRuntimeConfig::OnEnable() {
  Mode mode = Choose();
  engine::platformer::VirtualInput::Current().SetMode(mode);
  engine::Transform* rig = transform();
  // Switches the direct children and not the rig itself, which stays active and can be enabled
  // again later.
  for (int i = 0; i < rig->childCount(); ++i)
    rig->GetChild(i)->gameObject()->SetActive(mode == Mode::Virtual);
}

}  // namespace game::sidegames::platformer::input
