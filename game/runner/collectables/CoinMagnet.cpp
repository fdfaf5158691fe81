/*
 * Switches off the whole object of a coin that enters, and adds nothing to the run's counters.
 */
#include "game/runner/collectables/CoinMagnet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game::runner::collectables {

void CoinMagnet::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.CompareTag("Novcic")) other.gameObject()->SetActive(false);
}

}  // namespace game::runner::collectables
