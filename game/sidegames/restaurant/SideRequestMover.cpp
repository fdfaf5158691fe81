/*
 * Swaps a drink's look by applying the material to the sprite renderer found on it or its
 * children, inactive ones included.
 */
#include "game/sidegames/restaurant/SideRequestMover.h"

#include "engine/core/GameObject.h"
#include "game/sidegames/restaurant/RestaurantLook.h"

namespace game::sidegames {

void SideRequestMover::setMaterial(const std::shared_ptr<engine::Material>& material) {
  if (auto* r = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
    RestaurantLook::Apply(*r, material);
}

}  // namespace game::sidegames
