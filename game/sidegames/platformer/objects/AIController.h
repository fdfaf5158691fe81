#pragma once
// Marks an enemy: at start it joins the scene manager's enemy list, which
// the thunder and the level's end clear.
//
//   enemy->AddComponent<AIController>();
#include "engine/core/Component.h"

namespace game::sidegames::platformer::objects {

class AIController : public engine::Behaviour<AIController> {
 public:
  void Start() override;
};

}  // namespace game::sidegames::platformer::objects
