/*
 * Turns a trigger contact into a hit on an Enemy victim, provided the character controller above
 * this object is moving downwards at that moment.
 */
#include "game/sidegames/platformer/objects/Stomp.h"

#include "engine/physics/Collider2D.h"
#include "engine/platformer/CharacterController2D.h"
#include "game/sidegames/platformer/objects/Victim.h"

namespace game::sidegames::platformer::objects {

void Stomp::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!isActiveAndEnabled()) return;
  auto* body = GetComponentInParent<engine::platformer::CharacterController2D>();
  // A vertical velocity of exactly zero does not count as falling.
  if (!body || body->velocity.y >= 0) return;
  Victim* enemy = other.gameObject()->GetComponent<Victim>();
  if (enemy && enemy->victimType == VictimType::Enemy) enemy->Destroy();
}

}  // namespace game::sidegames::platformer::objects
