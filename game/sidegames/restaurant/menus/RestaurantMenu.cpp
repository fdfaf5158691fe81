/*
 * Turns the products table into ingredients, products and drinks, and gets past entries that are
 * broken. Load reads the file and hands its text to Parse, which can also be given text directly.
 * The ingredients come first, because each recipe is checked against their count. Text fields that
 * are missing or of another type become empty strings.
 */
#include "game/sidegames/restaurant/menus/RestaurantMenu.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/ContentFolder.h"

namespace game::sidegames::restaurant {
namespace {

constexpr const char* kTag = "[RestaurantMenu] ";

std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or non-boolean value counts as false.
bool Flag(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

RestaurantMenu RestaurantMenu::Load() {
  auto file = engine::ContentFolder::FileFor(kPath, ".json");
  auto text = file ? engine::ContentFolder::ReadText(*file) : std::nullopt;
  if (!text) {
    engine::Log::Error(kTag + std::string("cannot read ") + kPath + ".json");
    return {};
  }
  return Parse(*text);
}

RestaurantMenu RestaurantMenu::Parse(std::string_view text) {
  std::string why;
  nlohmann::json doc = engine::ParseBoundedJson(text, "products.json", &why);
  RestaurantMenu menu;
  if (!doc.is_object()) {
    engine::Log::Error(kTag + std::string("products.json is not a table: ") + why);
    return menu;
  }
  // The id is the number of ingredients so far plus one, and an entry that is no object takes no
  // id. With a stray number between two ingredients the second still gets id 2, which keeps id k
  // at entry k-1.
  for (const auto& i : doc.value("ingredients", nlohmann::json::array()))
    if (i.is_object())
      menu.ingredients.push_back(
          {int(menu.ingredients.size()) + 1, Text(i, "name"), Text(i, "picture"), Text(i, "raw"), Text(i, "burnt")});
  const int known = int(menu.ingredients.size());
  for (const auto& p : doc.value("products", nlohmann::json::array())) {
    if (!p.is_object()) continue;
    Product product{Text(p, "name"), Text(p, "picture"), 100, {}};
    // A missing, fractional or text price keeps the default of 100.
    if (auto price = p.find("price"); price != p.end() && price->is_number_integer()) product.price = price->get<int>();
    // A recipe that is absent, empty or no array fails here, before the loop looks at its ids.
    bool valid = p.contains("ingredients") && p["ingredients"].is_array() && !p["ingredients"].empty();
    if (valid)
      for (const auto& id : p["ingredients"]) {
        // The type is tested before get, which would throw on a string. Once valid is false it
        // stays so: with three ingredients {1, 3} passes, while {1, 4, 2} fails at 4 and the 2 is
        // not added.
        valid = valid && id.is_number_integer() && id.get<int>() >= 1 && id.get<int>() <= known;
        if (valid) product.ingredients.push_back(id.get<int>());
      }
    if (!valid) {
      engine::Log::Error(kTag + std::string("product \"") + product.name + "\" has a recipe outside the ingredients; left off the menu");
      continue;
    }
    menu.products.push_back(std::move(product));
  }
  for (const auto& d : doc.value("drinks", nlohmann::json::array()))
    if (d.is_object())
      menu.drinks.push_back({Text(d, "name"), Text(d, "empty"), Text(d, "full"), Flag(d, "made")});
  return menu;
}

}  // namespace game::sidegames::restaurant
