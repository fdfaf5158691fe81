#pragma once
// The restaurant's menu from "Restaurant/products.json": the ingredients by
// id (from 1), the products with their price and recipe, and the drinks.
// A broken or missing table gives an empty menu and a logged error; a recipe
// naming an unknown ingredient drops that product.
//
//   RestaurantMenu menu = RestaurantMenu::Load();
//   for (const auto& p : menu.products) Register(p.name, p.price, p.ingredients);
#include <string>
#include <string_view>
#include <vector>

namespace game::sidegames::restaurant {

struct RestaurantMenu {
  struct Ingredient {
    int id = 0;
    std::string name, picture;
    std::string raw, burnt;  // set for an ingredient cooked on the grill
    bool needsProcess() const { return !raw.empty(); }
  };
  struct Product {
    std::string name, picture;
    int price = 100;
    std::vector<int> ingredients;
  };
  struct Drink {
    std::string name, empty, full;
    bool made = false;  // made on the coffee maker
  };
  std::vector<Ingredient> ingredients;  // entry k-1 is id k
  std::vector<Product> products;
  std::vector<Drink> drinks;

  static constexpr const char* kPath = "Restaurant/products";
  static RestaurantMenu Load();
  static RestaurantMenu Parse(std::string_view text);
};

}  // namespace game::sidegames::restaurant
