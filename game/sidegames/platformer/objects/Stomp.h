#pragma once
// The knight's feet: landing on an enemy strikes it, as a sword would. Only
// a fall counts, and only enemies; boxes, barrels and the princess want the
// sword.
//
//   feet->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
//   feet->AddComponent<Stomp>();  // a child of the knight, below its body
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::sidegames::platformer::objects {

class Stomp : public engine::Behaviour<Stomp>, public engine::ContactReceiver2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::sidegames::platformer::objects
