/*
 * Writes the price onto the tag once, at the start, so 300 reads "$300".
 */
#include "game/sidegames/restaurant/menus/ShopItemProperties.h"

#include "engine/render/TextMesh.h"

namespace game::sidegames::restaurant {

void ShopItemProperties::Start() {
  if (auto* label = priceTag ? priceTag->GetComponent<engine::TextMesh>() : nullptr)
    label->text = "$" + std::to_string(itemPrice);
}

}  // namespace game::sidegames::restaurant
