#pragma once
// The shop's price list: one XML text per interface language whose root's
// child elements are the rows (hats, shirts, backpacks in card order, then
// three power-ups and the banana), and the number rules of its prices.
//
//   std::optional<std::vector<ShopRow>> rows = ShopPriceList::Parse(xml, "xmls/Shop/Shop_en");
//   std::optional<float> price = ShopPriceList::Discounted("200", "25");  // 150
//   ShopPriceList::PriceText(112.5f) == "112.5"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::shop {

struct ShopRow {
  std::string kategorija;  // "Hats", "Shirts", "BackPack", "PowerUps", "Banana"
  std::string text;        // display name
  std::optional<std::string> coins, banana, popust;
};

class ShopPriceList {
 public:
  // The rows in document order; none (logged, naming `source`) for text that
  // is not well-formed XML.
  static std::optional<std::vector<ShopRow>> Parse(std::string_view xml, std::string_view source);
  // The reduction factor of discount digits: "25" 0.25, "5" 0.5, "05" 0.05,
  // "0" none; not digits: none.
  static std::optional<float> Factor(std::string_view digits);
  // The highest price: every price up to it is exact in single precision and
  // written without an exponent, so it reads back as the same whole coins.
  static constexpr int kMaxCoins = 9'999'999;
  // A price in whole coins, from decimal digits with an optional fraction
  // (112.5: 112); not such digits, or above kMaxCoins: none.
  static std::optional<int> Coins(std::string_view text);
  // A list price: decimal digits only, at most kMaxCoins.
  static std::optional<int> WholeCoins(std::string_view digits);
  // c - c * q in single precision, from the list price and the discount
  // digits: from 0 to kMaxCoins, so its whole coins always fit an int.
  static std::optional<float> Discounted(std::string_view coins, std::string_view digits);
  // General format, at most 7 significant digits: 150, 112.5.
  static std::string PriceText(float value);
};

}  // namespace game::shop
