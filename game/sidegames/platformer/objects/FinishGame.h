#pragma once
// The level's end gate: before the princess is rescued it shows a hint once;
// after, it opens the coin box, clears the level and opens the next level.
//
//   gate->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
//   gate->AddComponent<FinishGame>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::sidegames::platformer::objects {

class FinishGame : public engine::Behaviour<FinishGame>, public engine::ContactReceiver2D {
 public:
  bool count = false;  // the hint was shown once

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void EndLevel();
};

}  // namespace game::sidegames::platformer::objects
