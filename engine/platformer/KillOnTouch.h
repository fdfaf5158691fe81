#pragma once
// A deadly object (spikes, lava, a pit's floor): a character that touches it
// is handed to the game manager's kill handler.
//
//   spikes->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
//   spikes->AddComponent<engine::platformer::KillOnTouch>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine::platformer {

class KillOnTouch : public Behaviour<KillOnTouch>, public ContactReceiver2D {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace engine::platformer
