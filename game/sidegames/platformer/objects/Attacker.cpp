/*
 * Turns a trigger contact into a hit: the first IHealth on the touched object itself, not on its
 * parents, gets Destroy().
 */
#include "game/sidegames/platformer/objects/Attacker.h"

#include "engine/physics/Collider2D.h"
#include "game/sidegames/platformer/objects/IHealth.h"

namespace game::sidegames::platformer::objects {

void Attacker::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!isActiveAndEnabled()) return;  // a fallen enemy bites no more
  if (IHealth* target = IHealth::Of(*other.gameObject())) target->Destroy();
}

}  // namespace game::sidegames::platformer::objects
