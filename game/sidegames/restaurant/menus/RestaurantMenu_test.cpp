// The restaurant's menu table: the built-in one, and what a broken one gives.
#include "game/sidegames/restaurant/menus/RestaurantMenu.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

namespace game::sidegames::restaurant {
namespace {

// Ingredient numbers count from 1 while the vector counts from 0, so ingredients[2] is the
// ingredient that recipes call 3.
TEST(RestaurantMenu, TheBuiltInMenuHasRecipesWithinItsIngredientsAGrilledPattyAndAMadeCoffee) {
  engine::testing::Harness h;
  RestaurantMenu menu = RestaurantMenu::Load();
  ASSERT_EQ(menu.ingredients.size(), 6u);
  ASSERT_EQ(menu.products.size(), 4u);
  ASSERT_EQ(menu.drinks.size(), 3u);
  EXPECT_TRUE(menu.drinks[2].made);
  EXPECT_FALSE(menu.drinks[0].made);
  EXPECT_TRUE(menu.ingredients[2].needsProcess());
  EXPECT_FALSE(menu.ingredients[0].needsProcess());
  for (const auto& p : menu.products) {
    EXPECT_GT(p.price, 0) << p.name;
    EXPECT_LE(p.ingredients.size(), 6u) << p.name;  // one icon anchor per position
  }
  // Vector equality also compares the order, so this pins the sequence of the recipe and not just
  // its contents.
  EXPECT_EQ(menu.products[0].ingredients, (std::vector<int>{1, 3, 2}));
}

// One ingredient is defined, so number 2 lies outside the table and drops its product, as do an
// empty recipe and a text entry. In the last case the repeated ingredient is allowed and the stray
// 7 is skipped, which leaves one product.
TEST(RestaurantMenu, BrokenTablesGiveWhatIsSoundAndLogTheRest) {
  engine::testing::Harness h;
  struct Case {
    const char* text;
    std::size_t products;
  } cases[] = {
      {"not json", 0},
      {"[1, 2]", 0},
      {R"({"ingredients": [{"name": "A"}], "products": [{"name": "P", "ingredients": [1, 2]}]})", 0},
      {R"({"ingredients": [{"name": "A"}], "products": [{"name": "P", "ingredients": []}]})", 0},
      {R"({"ingredients": [{"name": "A"}], "products": [{"name": "P", "ingredients": [1, "x"]}]})", 0},
      {R"({"ingredients": [{"name": "A"}], "products": [{"name": "P", "ingredients": [1, 1]}, 7]})", 1},
  };
  for (const Case& c : cases) {
    engine::Log::Clear();
    RestaurantMenu menu = RestaurantMenu::Parse(c.text);
    EXPECT_EQ(menu.products.size(), c.products) << c.text;
    // An error is demanded only where no product survives; the last case checks the count alone.
    if (c.products == 0) EXPECT_TRUE(h.LogContains("[RestaurantMenu]", engine::LogLevel::Error)) << c.text;
  }
}

}  // namespace
}  // namespace game::sidegames::restaurant
