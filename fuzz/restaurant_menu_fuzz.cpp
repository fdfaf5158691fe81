// The restaurant's menu table ("Restaurant/products.json"). Beyond not
// crashing: every product kept carries the very numbers its row has, so a
// number too big for an int is refused rather than wrapped into range.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "game/sidegames/restaurant/menus/RestaurantMenu.h"

namespace {

using game::sidegames::restaurant::RestaurantMenu;

bool SameNumbers(const nlohmann::json& row, const RestaurantMenu::Product& kept) {
  if (!row.is_object() || !row.contains("ingredients") || !row["ingredients"].is_array()) return false;
  const auto& ids = row["ingredients"];
  if (ids.size() != kept.ingredients.size()) return false;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (!ids[i].is_number_integer() || ids[i].get<std::int64_t>() != kept.ingredients[i] ||
        (ids[i].is_number_unsigned() && ids[i].get<std::uint64_t>() > std::uint64_t(INT32_MAX)))
      return false;
  auto price = row.find("price");
  if (price == row.end() || !price->is_number_integer()) return kept.price == 100;
  if (price->is_number_unsigned()) return price->get<std::uint64_t>() == std::uint64_t(kept.price);
  return price->get<std::int64_t>() == kept.price;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  const RestaurantMenu menu = RestaurantMenu::Parse(text);
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (menu.products.empty()) return 0;
  if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) __builtin_trap();
  // The kept products are rows of the table, in its order, with their numbers.
  const auto& rows = doc["products"];
  std::size_t row = 0;
  for (const auto& kept : menu.products) {
    while (row < rows.size() && !SameNumbers(rows[row], kept)) ++row;
    if (row == rows.size()) __builtin_trap();
    for (int id : kept.ingredients)
      if (id < 1 || id > int(menu.ingredients.size())) __builtin_trap();
    ++row;
  }
  return 0;
}
