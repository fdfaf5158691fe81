#pragma once
// A coin pack on the restaurant's coin-pack screen: its shown coin amount
// and price (the coins a tap adds go by the pack's name).
//
//   auto* pack = obj->AddComponent<CoinpackProperties>();
//   pack->itemValue = 250;  pack->itemPrice = 0.99f;
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class CoinpackProperties : public engine::Behaviour<CoinpackProperties> {
 public:
  int itemIndex = 1;
  float itemPrice = 0;
  int itemValue = 0;
  engine::Ref<engine::GameObject> nameGo, priceGo;

  void Start() override;
};

}  // namespace game::sidegames::restaurant
