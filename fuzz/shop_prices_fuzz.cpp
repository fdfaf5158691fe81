// The shop's price list of a language: its rows, and every price and
// discount in them as the shop reads them.
#include <cmath>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/shop/ShopPriceList.h"

using game::shop::ShopPriceList;

namespace {

void Check(const game::shop::ShopRow& row) {
  for (const auto* price : {&row.coins, &row.banana}) {
    if (!*price) continue;
    std::optional<int> coins = ShopPriceList::Coins(**price);
    if (coins && (*coins < 0 || *coins > ShopPriceList::kMaxCoins)) std::abort();
    if (!row.popust) continue;
    std::optional<float> d = ShopPriceList::Discounted(**price, *row.popust);
    if (!d) continue;
    // A discounted price is shown and then read back as the whole coins a
    // purchase costs: its seven digits may round 496.99997 up to 497.
    if (!std::isfinite(*d) || *d < 0 || *d > float(ShopPriceList::kMaxCoins)) std::abort();
    std::optional<int> back = ShopPriceList::Coins(ShopPriceList::PriceText(*d));
    if (!back || std::abs(*back - static_cast<int>(*d)) > 1) std::abort();
  }
  if (row.popust) (void)ShopPriceList::Factor(*row.popust);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto rows = ShopPriceList::Parse(fuzz::Text(data, size), "xmls/Shop/Shop_en");
  if (!rows) return 0;
  for (const auto& row : *rows) Check(row);
  return 0;
}
