/*
 * Passes a hit on the spear to the gorilla's stomp zone, if there is one.
 */
#include "game/runner/enemies/DestroySpearGorilla.h"

#include "game/runner/enemies/KillTheBaboon.h"

namespace game::runner::enemies {

void DestroySpearGorilla::DestroyGorilla() {
  if (!gorilla) return;
  if (auto* zone = gorilla->gameObject()->GetComponent<KillTheBaboon>()) zone->DestoyEnemy();
}

}  // namespace game::runner::enemies
