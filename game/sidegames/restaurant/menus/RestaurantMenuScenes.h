#pragma once
// The restaurant's scenes around the round: the main menu "Menu-dine", the
// career map "LevelSelection-dine" with its 24 levels, the add-on shop
// "Shop-dine", the coin packs "BuyCoinPack-dine", and "DineEntry", the host
// game's way in, which opens the menu.
//
//   SceneManager::Register("Menu-dine", index, [](Scene&) { RestaurantMenuScenes::BuildMenu(); });
#include <vector>

namespace game::sidegames::restaurant {

struct RestaurantMenuScenes {
  // What a career level asks and pays.
  struct Level {
    int id, prize, goal, seconds;
    bool candy;
    std::vector<int> products;
  };
  static std::vector<Level> CareerLevels();

  static void BuildMenu();
  static void BuildCareerMap();
  static void BuildShop();
  static void BuildCoinPacks();
  static void BuildEntry();
};

}  // namespace game::sidegames::restaurant
