/*
 * Writes the item's price on its tag once, at start; without a tag or label nothing happens.
 */
#include "game/sidegames/restaurant/ShopItemProperties.h"

#include "engine/render/TextMesh.h"

namespace game::sidegames {

void ShopItemProperties::Start() {
  if (auto* label = priceTag ? priceTag->GetComponent<engine::TextMesh>() : nullptr)
    label->text = "$" + std::to_string(itemPrice);
}

}  // namespace game::sidegames
