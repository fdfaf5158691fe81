#pragma once
// Pictures of the restaurant's flat drawings: a material names its picture,
// and putting a material or a texture on a sprite renderer shows it.
//
//   auto calm = RestaurantLook::Material("Restaurant/customer_a_calm");
//   RestaurantLook::Apply(*renderer, calm);          // sprite follows the material
//   RestaurantLook::SetTexture(*renderer, "Restaurant/win");
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace game::sidegames::restaurant {

struct RestaurantLook {
  static std::shared_ptr<engine::Material> Material(const std::string& texture);
  static void Apply(engine::SpriteRenderer& r, const std::shared_ptr<engine::Material>& m);
  static void SetTexture(engine::SpriteRenderer& r, const std::string& texture);
};

}  // namespace game::sidegames::restaurant
