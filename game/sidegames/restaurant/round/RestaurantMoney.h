#pragma once
// The one door to the restaurant's coins ("PlayerMoney"): it counts and
// stores the count together with the keys the payment implies in one store
// commit. The screens that show the coins read them when they open (a
// purchase reloads its screen).
//
//   RestaurantMoney::Earn(prize, {{"userLevelAdvance", 4}});   // a career prize
//   RestaurantMoney::Earn(-price, {{"shopItem-2", 1}});        // an add-on bought
#include <string>
#include <utility>
#include <vector>


namespace game::sidegames::restaurant {

class RestaurantMoney {
 public:
  static constexpr const char* kKey = "PlayerMoney";
  using Keys = std::vector<std::pair<std::string, int>>;

  static int coins();
  // Adds `amount` and stores it with `implied` in the same save; returns the new count.
  static int Earn(int amount, const Keys& implied = {});
};

}  // namespace game::sidegames::restaurant
