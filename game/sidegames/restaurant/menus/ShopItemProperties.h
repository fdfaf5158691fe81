#pragma once
// An add-on for sale in the restaurant's shop: its number and price, shown
// on its price tag.
//
//   auto* item = obj->AddComponent<ShopItemProperties>();
//   item->itemIndex = 2;  item->itemPrice = 300;
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class ShopItemProperties : public engine::Behaviour<ShopItemProperties> {
 public:
  int itemIndex = 1;  // add-on 1..3
  int itemPrice = 0;
  engine::Ref<engine::GameObject> priceTag;

  void Start() override;
};

}  // namespace game::sidegames::restaurant
