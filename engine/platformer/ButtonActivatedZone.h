#pragma once
// A trigger area where the action button does something other than jump
// (a lever, a door). The character inside carries the zone; the input
// layer calls TriggerButtonAction in place of a jump.
//
//   auto* zone = lever->AddComponent<engine::platformer::ButtonActivatedZone>();
//   zone->onActivated.Add(this, [this] { OpenDoor(); });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine::platformer {

class ButtonActivatedZone : public Behaviour<ButtonActivatedZone>, public ContactReceiver2D {
 public:
  Event<> onActivated;
  void TriggerButtonAction();

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace engine::platformer
