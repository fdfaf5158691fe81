#pragma once
// The one door to the restaurant's coins ("PlayerMoney"): it counts, stores
// the count together with the keys the payment implies in one save, and
// tells the listeners (the shop's coin label).
//
//   RestaurantMoney::changed().Add(this, [this](int coins) { Show(coins); });
//   RestaurantMoney::Earn(prize, {{"userLevelAdvance", 4}});   // one commit
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace game::sidegames {

class RestaurantMoney {
 public:
  static constexpr const char* kKey = "PlayerMoney";
  using Keys = std::vector<std::pair<std::string, int>>;

  static int coins();
  // Adds `amount` and stores it with `implied` in the same save; returns the new count.
  static int Earn(int amount, const Keys& implied = {});
  static engine::Event<int>& changed();
};

}  // namespace game::sidegames
