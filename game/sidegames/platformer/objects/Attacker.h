#pragma once
// A hit trigger (a sword, an enemy's bite): whatever
// enters it and can be hit is, while it is enabled.
//
//   sword->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
//   sword->AddComponent<Attacker>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::sidegames::platformer::objects {

class Attacker : public engine::Behaviour<Attacker>, public engine::ContactReceiver2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::sidegames::platformer::objects
