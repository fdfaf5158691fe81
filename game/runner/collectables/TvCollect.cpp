/*
 * Filters touches by tag and disables the collider on its own object, not the one that entered.
 */
#include "game/runner/collectables/TvCollect.h"

#include "engine/physics/Collider2D.h"

namespace game::runner::collectables {

void TvCollect::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag("Monkey")) return;
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
}

}  // namespace game::runner::collectables
