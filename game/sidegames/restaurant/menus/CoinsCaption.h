#pragma once
// The coins line of the restaurant's menu, shop and coin packs ("Coins: 450"),
// in the chosen language, shown again whenever the language changes.
//
//   CoinsCaption::ShowOn(playerMoney.Get(), coins, "$");   // "Coins: $450"
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class CoinsCaption : public engine::Behaviour<CoinsCaption> {
 public:
  int coins = 0;
  std::string unit;  // between the caption and the amount

  // Adds the caption to the label's object when it has none.
  static void ShowOn(engine::GameObject* label, int coins, std::string_view unit = "");
  void Show();

  void Start() override;
};

}  // namespace game::sidegames::restaurant
