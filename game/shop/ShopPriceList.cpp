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

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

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
    if (row.type() != pugi::node_element) continue;
    rows.push_back({row.attribute("kategorija").value(), row.text().get(), Attribute(row, "coins"),
                    Attribute(row, "banana"), Attribute(row, "popust")});
  }
  return rows;
}

std::optional<float> ShopPriceList::Factor(std::string_view digits) {
  if (!AllDigits(digits)) return std::nullopt;
  const std::string number = "0." + std::string(digits);
  return std::strtof(number.c_str(), nullptr);
}

std::optional<int> ShopPriceList::Coins(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  if (end != text.data() + text.size()) {
    // A discounted price may carry a fraction (112.5): its whole coins.
    float f = 0;
    auto [fend, fec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (fec != std::errc() || fend != text.data() + text.size()) return std::nullopt;
    return static_cast<int>(f);
  }
  return value;
}

std::optional<float> ShopPriceList::Discounted(std::string_view coins, std::string_view digits) {
  float c = 0;
  auto [end, ec] = std::from_chars(coins.data(), coins.data() + coins.size(), c);
  std::optional<float> q = Factor(digits);
  if (ec != std::errc() || end != coins.data() + coins.size() || !q) return std::nullopt;
  return c - c * *q;
}

std::string ShopPriceList::PriceText(float value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.7g", static_cast<double>(value));
  return out;
}

}  // namespace game::shop
