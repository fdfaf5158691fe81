#pragma once
// Scrolls the main texture of its renderer's material upwards, for moving
// scenery; after every other per-frame step.
//
//   backdrop->AddComponent<TextureScroller>()->damper = 5;   // texture units per second
#include "engine/core/Component.h"

namespace game::sidegames::restaurant {

class TextureScroller : public engine::Behaviour<TextureScroller> {
 public:
  float offset = 0;
  float damper = 5;

  void LateUpdate() override;
};

}  // namespace game::sidegames::restaurant
