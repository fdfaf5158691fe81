/*
 * Turns price list XML into rows and price strings into numbers. Parse keeps the price attributes
 * as raw text; the number methods check that text when a caller asks for a value. Bad digits give
 * an empty optional, not zero, so a broken price cannot pass for a free item.
 */
#include "game/shop/ShopPriceList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/util/BoundedXml.h"

namespace game::shop {
namespace {

// Empty text fails, as do signs and spaces. The unsigned char parameter matters: isdigit is
// undefined for negative char values.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Keeps a missing attribute (nullopt) apart from one that is present but empty.
std::optional<std::string> Attribute(const pugi::xml_node& row, const char* name) {
  pugi::xml_attribute a = row.attribute(name);
  if (!a) return std::nullopt;
  return std::string(a.value());
}

}  // namespace

std::optional<std::vector<ShopRow>> ShopPriceList::Parse(std::string_view xml, std::string_view source) {
  pugi::xml_document doc;
  std::string why;
  if (!engine::LoadBoundedXml(doc, xml, source, &why)) {
    engine::Log::Error("[ShopManagerFull] the price list " + std::string(source) +
                       " does not read: " + why);
    return std::nullopt;
  }
  std::vector<ShopRow> rows;
  for (pugi::xml_node row : doc.document_element().children()) {
    // Comments and loose text between the rows are nodes too.
    if (row.type() != pugi::node_element) continue;
    rows.push_back({row.attribute("kategorija").value(), row.text().get(), Attribute(row, "coins"),
                    Attribute(row, "banana"), Attribute(row, "popust")});
  }
  return rows;
}

std::optional<float> ShopPriceList::Factor(std::string_view digits) {
  if (!AllDigits(digits)) return std::nullopt;
  // The digits are a decimal fraction, not a percentage: "5" is 0.5 and "100" is 0.1.
  const std::string number = "0." + std::string(digits);
  return std::strtof(number.c_str(), nullptr);
}

std::optional<int> ShopPriceList::Coins(std::string_view text) {
  // A discounted price may carry a fraction (112.5): its whole coins.
  const std::size_t point = text.find('.');
  // Without a point, substr(0, npos) is the whole text. "112." and ".5" both fail, since each side
  // of a point needs digits.
  const std::string_view whole = text.substr(0, point);
  if (point != std::string_view::npos && !AllDigits(text.substr(point + 1))) return std::nullopt;
  return WholeCoins(whole);
}

std::optional<int> ShopPriceList::WholeCoins(std::string_view digits) {
  if (!AllDigits(digits)) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Overlong digits set ec; 10000000 fits an int but exceeds kMaxCoins.
  if (ec != std::errc() || end != digits.data() + digits.size() || value > kMaxCoins)
    return std::nullopt;
  return value;
}

std::optional<float> ShopPriceList::Discounted(std::string_view coins, std::string_view digits) {
  std::optional<int> c = WholeCoins(coins);
  std::optional<float> q = Factor(digits);
  if (!c || !q) return std::nullopt;
  const float list = static_cast<float>(*c);
  return list - list * *q;
}

std::string ShopPriceList::PriceText(float value) {
  char out[48];
  std::snprintf(out, sizeof out, "%.7g", static_cast<double>(value));
  if (std::string_view(out).find('e') == std::string_view::npos) return out;
  // A price of under a ten-thousandth of a coin would be written with an
  // exponent, which neither a child nor Coins reads: plain decimals instead.
  std::snprintf(out, sizeof out, "%.10f", static_cast<double>(value));
  std::string text = out;
  // 0.00001 prints as "0.0000100000" and is cut to "0.00001"; a value that rounds to
  // "0.0000000000" is cut to "0." and then loses its point.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace game::shop
