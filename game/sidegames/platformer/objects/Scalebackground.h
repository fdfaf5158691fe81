#pragma once
// Keeps a background picture as large as the main camera's view.
//
//   sky->AddComponent<Scalebackground>();
#include "engine/core/Component.h"

namespace game::sidegames::platformer::objects {

class Scalebackground : public engine::Behaviour<Scalebackground> {
 public:
  void Update() override;
};

}  // namespace game::sidegames::platformer::objects
