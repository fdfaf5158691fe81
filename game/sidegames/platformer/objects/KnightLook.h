#pragma once
// Picks the knight's picture from what the character does: standing, the two
// run frames in turn, in the air, or hit; while its animator is off (against
// a wall) the climbing picture stays.
//
//   knight->AddComponent<KnightLook>();  // beside the Character and its SpriteRenderer
#include "engine/core/Component.h"

namespace game::sidegames::platformer::objects {

class KnightLook : public engine::Behaviour<KnightLook> {
 public:
  float runFrameTime = 0.12f;  // game seconds per run frame

  void LateUpdate() override;

 private:
  double runClock_ = 0;
};

}  // namespace game::sidegames::platformer::objects
