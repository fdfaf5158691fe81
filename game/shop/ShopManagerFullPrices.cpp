// The shop's price list, the unlocks by world progress and the item cards.
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/shop/ShopCards.h"
#include "game/shop/ShopManagerFull.h"

namespace game::shop {
namespace {

using cards::Fit;
using cards::Keep;
using cards::NoRefresh;
using engine::PlayerPrefs;
using frame::LanguageManager;
using frame::PlayerPrefsKeys;
using frame::StagesParser;

// Paths are relative to a card's own transform. The text paths lie beneath the price, list price
// and badge objects, so hiding one of those hides its texts as well.
constexpr const char* kLock = "Zakkljucano";
constexpr const char* kPrice = "Polje za unos COINA U shopu - Shop";
constexpr const char* kPriceText = "Polje za unos COINA U shopu - Shop/Coins Number";
constexpr const char* kListPrice = "Polje za unos COINA U shopu - Shop_NoDiscount";
constexpr const char* kListPriceText = "Polje za unos COINA U shopu - Shop_NoDiscount/Coins Number";
constexpr const char* kBadge = "Bedz - Popust";
constexpr const char* kBadgeText = "Bedz - Popust/Text/Number";
constexpr const char* kBadgeShadow = "Bedz - Popust/Text/Number/Number Shadow";

// Gives null for a number outside the list or an empty reference, and callers hand that null on to
// the card helpers unchecked.
engine::Transform* Card(const ShopManagerFull::Cards& cards, int i) {
  if (i < 0 || i >= static_cast<int>(cards.size())) return nullptr;
  engine::GameObject* card = cards[i].Get();
  return card ? card->transform() : nullptr;
}

template <class T>
const T* Entry(const std::vector<T>& list, int i) {
  // Null means there is no such entry, which happens whenever a list is shorter than the item
  // count, as after a clear. The pointer is good only until the list changes.
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

// Text and shadow are separate because they can differ: a discount reads "-20%" with "20%" as its
// shadow, while a new item has the same word in both. This does not show or hide the badge.
void Badge(engine::Transform* card, const std::string& text, const std::string& shadow) {
  cards::SetText(card, kBadgeText, text, NoRefresh);
  cards::SetText(card, kBadgeShadow, shadow, NoRefresh);
}

}  // namespace

// Hands out references into the shop's own lists and fields, so writing through the result changes
// the shop. Only the count is a copy, taken at the time of the call. A number other than 1 or 2
// means backpacks.
ShopManagerFull::Category ShopManagerFull::Kategorija(int subTab) {
  switch (subTab) {
    case 1:
      // The values must follow the field order of Category. Several neighbours share a type, so
      // two swapped lists would still compile.
      return {"Hats",    BrojItemaShopHats, HatsObjects,    ImenaHats,       CoinsHats, BananaHats,
              PopustHats, ZakljucaniHats,   SveStvariZaOblacenjeHats,        BrojOtkljucanihKapa,
              StariBrojOtkljucanihKapa,     ImaNovihKapa};
    case 2:
      return {"Shirts",     BrojItemaShopShirts, ShirtsObjects,  ImenaShirts, CoinsShirts, BananaShirts,
              PopustShirts, ZakljucaniShirts,    SveStvariZaOblacenjeShirts,  BrojOtkljucanihMajici,
              StariBrojOtkljucanihMajici,        ImaNovihMajica};
    default:
      return {"BackPack",      BrojItemaShopBackPack, BackPacksObjects, ImenaBackPacks, CoinsBackPacks,
              BananaBackPacks, PopustBackPacks,       ZakljucaniBackPacks, SveStvariZaOblacenjeBackPack,
              BrojOtkljucanihRanceva, StariBrojOtkljucanihRanceva, ImaNovihRanceva};
  }
}

void ShopManagerFull::RefresujImenaItema() { StartRoutine(ParsirajImenaItemaIzRadnje()); }

// Waits one frame and not for the price pass, which itself begins with a frame's wait; the lists
// may not be filled when this ends.
engine::Routine ShopManagerFull::PokreniInicijalizacijuShopa() {
  StartRoutine(ParsirajImenaItemaIzRadnje());
  co_await engine::NextFrame{};
}

void ShopManagerFull::PokreniShop() {
  if (!ShopInicijalizovan) StartRoutine(PokreniInicijalizacijuShopa());
}

void ShopManagerFull::PobrisiSveOtkljucanoIzShopa() {
  ZakljucaniHats.clear();
  ZakljucaniShirts.clear();
  ZakljucaniBackPacks.clear();
}

void ShopManagerFull::ReadOldUnlocks() {
  // With nothing stored, item 0 of each category counts as unlocked before, so new marks begin at
  // item 1. A stored "5#4#2" gives 5, 4 and 2.
  StariBrojOtkljucanihItema = PlayerPrefs::GetString(PlayerPrefsKeys::OTKLJUCANI_ITEMI, "0#0#0");
  StariBrojOtkljucanihItemaNiz = engine::Strings::Split(StariBrojOtkljucanihItema, '#');
  // A damaged record reads as nothing unlocked before: the items show as new once.
  std::vector<std::string> parts = StariBrojOtkljucanihItemaNiz;
  // Pads a short record with empty strings, which parse to -1, so the three reads below stay
  // inside the list. Extra fields are dropped.
  parts.resize(3);
  StariBrojOtkljucanihKapa = engine::Strings::ParseIntOr(parts[0], -1);
  StariBrojOtkljucanihMajici = engine::Strings::ParseIntOr(parts[1], -1);
  StariBrojOtkljucanihRanceva = engine::Strings::ParseIntOr(parts[2], -1);
}

// Writes the last unlocked numbers in the order hats, shirts, backpacks, which ReadOldUnlocks
// relies on.
void ShopManagerFull::StoreUnlockRecord() {
  StariBrojOtkljucanihItema = std::to_string(BrojOtkljucanihKapa) + "#" +
                              std::to_string(BrojOtkljucanihMajici) + "#" +
                              std::to_string(BrojOtkljucanihRanceva);
  PlayerPrefs::SetString(PlayerPrefsKeys::OTKLJUCANI_ITEMI, StariBrojOtkljucanihItema);
  PlayerPrefs::Save();
}

// Loads the price list, works out the unlocks from world progress, then applies the rows to the
// cards. It can run again at will, since the lists are emptied before they are refilled.
engine::Routine ShopManagerFull::ParsirajImenaItemaIzRadnje() {
  co_await engine::NextFrame{};
  std::string path = "xmls/Shop/Shop" + LanguageManager::chosenLanguage;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text && LanguageManager::chosenLanguage != "_en") {
    // As the interface texts do, a language without its own list reads the English one.
    engine::Log::Warning("[ShopManagerFull] no price list " + path + ", reading xmls/Shop/Shop_en");
    // The path changes along with the text, so the later messages name the list that was really
    // read.
    path = "xmls/Shop/Shop_en";
    text = engine::Resources::LoadText(path);
  }
  if (!text) {
    engine::Log::Error("[ShopManagerFull] the price list is missing: " + path);
    co_return;
  }
  std::optional<std::vector<ShopRow>> rows = ShopPriceList::Parse(*text, path);
  // Nothing has been cleared yet, so a list that cannot be parsed leaves the earlier names, prices
  // and unlocks in place.
  if (!rows) co_return;
  // The text is moved away only after the parse has read it.
  aset = std::move(*text);
  for (int sub = 1; sub <= 3; ++sub) {
    Category k = Kategorija(sub);
    k.imena.clear();
    k.coins.clear();
    k.banana.clear();
    k.popust.clear();
    k.zakljucani.clear();
  }
  ImenaPowerUps.clear();
  CoinsPowerUps.clear();
  PopustPowerUps.clear();
  const float shares[] = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  // Searches from the last world down, so the furthest unlocked one decides: with worlds 0 to 2
  // open the share is 0.8. With none open the share keeps its value, which is 0 at first.
  for (int w = 4; w >= 0; --w)
    if (StagesParser::unlockedWorlds[w]) {
      ProcenatOtkljucan = shares[w];
      break;
    }
  // Must come before StoreUnlockRecord, which overwrites the same key; read afterwards, the old
  // numbers would equal the new ones and no item would show as new.
  ReadOldUnlocks();
  for (int sub = 1; sub <= 3; ++sub) {
    Category k = Kategorija(sub);
    // Turns a share into the last unlocked item number: 15 hats at 0.7 give 10.5, floored to 10,
    // so the last is 9 and ten hats are open. A share or count of zero gives -1, none.
    k.last = static_cast<int>(std::floor(ProcenatOtkljucan * static_cast<float>(k.count))) - 1;
  }
  // Saved at once, so a second pass with the same worlds open finds old equal to last and marks
  // nothing as new.
  StoreUnlockRecord();
  for (int sub = 1; sub <= 3; ++sub) {
    Category k = Kategorija(sub);
    // Filled before the rows are applied, because ApplyClothingRow indexes this list without a
    // bounds check. It also stands when the row count below does not match.
    for (int i = 0; i < k.count; ++i) k.zakljucani.push_back(i <= k.last ? 1 : 0);
  }
  // The four extra rows are three power-ups and the banana, so 30 clothing items need 34 rows.
  // ApplyRows indexes by position and depends on this check.
  if (static_cast<int>(rows->size()) != BrojItemaShop + 4) {
    engine::Log::Warning("[ShopManagerFull] the price list has " + std::to_string(rows->size()) +
                         " rows, the shop " + std::to_string(BrojItemaShop + 4));
    co_return;
  }
  ApplyRows(*rows);
}

// Rows are matched by position: hats, shirts, backpacks, power-ups, banana. The first damaged row
// ends the pass, and cards handled before it keep their new state.
void ShopManagerFull::ApplyRows(const std::vector<ShopRow>& rows) {
  int row = 0;
  for (int sub = 1; sub <= 3; ++sub) {
    Category k = Kategorija(sub);
    // The row number runs on across categories while the item number restarts: with 15 hats, shirt
    // 0 is row 15.
    for (int i = 0; i < k.count; ++i, ++row)
      if (!ApplyClothingRow(k, i, rows[row])) {
        engine::Log::Error("[ShopManagerFull] price list row " + std::to_string(row) +
                           " is damaged; the rest is not applied");
        return;
      }
  }
  if (!ApplyPowerUps(rows)) return;
  if (!ApplyBanana(rows[BrojItemaShop + 3]))
    engine::Log::Error("[ShopManagerFull] the banana row of the price list is damaged");
}

// False when the row lacks a number it needs: the parse stops there.
bool ShopManagerFull::ApplyClothingRow(Category& k, int i, const ShopRow& row) {
  engine::Transform* card = Card(k.cards, i);
  // The lock state is set before the row is examined, so it is right even when the row is skipped
  // or damaged.
  const bool unlocked = k.zakljucani[i] == 1;
  if (unlocked) {
    cards::Show(card, kLock, false);
    cards::Show(card, kPrice, true);
  } else {
    cards::Show(card, kPrice, false);
    cards::Show(card, kBadge, false);
    cards::Show(card, kLock, true);
    cards::Show(card, kListPrice, false);
  }
  if (row.kategorija != k.kategorija) return true;
  if (!row.coins || !row.banana || !row.popust) return false;
  // The four lists grow together, so one item number finds the name, price, banana price and
  // discount of the same item.
  k.imena.push_back(row.text);
  k.coins.push_back(*row.coins);
  k.banana.push_back(*row.banana);
  k.popust.push_back(*row.popust);
  // New means unlocked since the stored record: with old 5 and last 9, items 6 to 9 are new and
  // item 5 is not.
  const bool isNew = k.old < i && i <= k.last;
  const bool owned = Entry(k.owned, i) && *Entry(k.owned, i) == 1;
  // An owned item has nothing left to sell, so it loses its price and badge, and a new mark is not
  // raised for it.
  if (owned) {
    cards::Show(card, kPrice, false);
    cards::Show(card, kBadge, false);
    cards::Show(card, kListPrice, false);
  } else if (*row.popust == "0") {
    cards::SetText(card, kPriceText, *row.coins, Keep);
    if (isNew) {
      k.imaNovih = true;
      Badge(card, LanguageManager::New, LanguageManager::New);
    } else {
      cards::Show(card, kBadge, false);
    }
  } else {
    if (isNew) {
      k.imaNovih = true;
      Badge(card, LanguageManager::New, LanguageManager::New);
    } else if (unlocked) {
      Badge(card, "-" + *row.popust + "%", *row.popust + "%");
    }
    // A discount is applied to unlocked items only; a locked one keeps its full price in the list.
    if (unlocked) {
      std::optional<float> d = ShopPriceList::Discounted(*row.coins, *row.popust);
      if (!d) return false;
      cards::Show(card, kListPrice, true);
      // The list price's outline is refreshed only where it shows.
      engine::GameObject* holder = k.kategorija == std::string_view("Hats") ? nullptr
                                   : k.kategorija == std::string_view("Shirts")
                                       ? CustomizationShirts.Get()
                                       : CustomizationBackPack.Get();
      // Hats ask the label itself, the others ask the holder of their tab, and a missing holder
      // counts as hidden.
      const bool shown = k.kategorija == std::string_view("Hats")
                             ? cards::Active(card, kListPriceText)
                             : holder && holder->activeInHierarchy();
      cards::SetText(card, kListPriceText, *row.coins, shown ? Keep : NoRefresh);
      // The list now holds the discounted price, which is why RefreshCard has to work back to the
      // full one.
      k.coins.back() = ShopPriceList::PriceText(*d);
      cards::SetText(card, kPriceText, k.coins.back(), Keep);
      cards::Colour(card, kPriceText, PopustBoja);
    }
  }
  cards::SetText(card, "Text/ime", row.text, Fit);
  return true;
}

bool ShopManagerFull::ApplyPowerUps(const std::vector<ShopRow>& rows) {
  for (int p = 0; p < 3; ++p) {
    // Power-up rows follow directly after the last clothing row.
    const ShopRow& row = rows[BrojItemaShop + p];
    if (row.kategorija != "PowerUps") continue;
    if (!row.coins || !row.popust) return false;
    ImenaPowerUps.push_back(row.text);
    CoinsPowerUps.push_back(*row.coins);
    PopustPowerUps.push_back(*row.popust);
    engine::Transform* card = Card(PowerUpsObjects, p);
    if (*row.popust == "0") {
      cards::SetText(card, kPriceText, *row.coins, Keep);
      cards::Show(card, "Popust", false);
    } else {
      std::optional<float> d = ShopPriceList::Discounted(*row.coins, *row.popust);
      if (!d) return false;
      cards::SetText(card, "Popust/Text/Number", "-" + *row.popust + "%", NoRefresh);
      cards::SetText(card, "Popust/Text/Number/Number Shadow", *row.popust + "%", NoRefresh);
      // Replaced before the costs are read below, so the price charged is the discounted one shown
      // on the card.
      CoinsPowerUps.back() = ShopPriceList::PriceText(*d);
      cards::SetText(card, kPriceText, CoinsPowerUps.back(), Keep);
      cards::Colour(card, kPriceText, PopustBoja);
    }
    cards::SetText(card, "Text/ime", row.text, Fit);
  }
  // The order must match the power-up rows: double coins, magnet, shield.
  int* costs[] = {&StagesParser::cost_doublecoins, &StagesParser::cost_magnet, &StagesParser::cost_shield};
  for (int p = 0; p < 3; ++p) {
    const std::string* entry = Entry(CoinsPowerUps, p);
    std::optional<int> price = entry ? ShopPriceList::Coins(*entry) : std::nullopt;
    // Covers both a row that was skipped, leaving too few entries, and a price that is not a
    // number.
    if (!price) return false;
    *costs[p] = *price;
  }
  return true;
}

bool ShopManagerFull::ApplyBanana(const ShopRow& row) {
  if (row.kategorija != "Banana") return true;
  if (!row.coins || !row.popust) return false;
  std::optional<float> d = ShopPriceList::Discounted(*row.coins, *row.popust);
  // All checks come before the first assignment, so a damaged row leaves the earlier banana name
  // and price untouched.
  if (!d) return false;
  ImeBanana = row.text;
  PopustBanana = *row.popust;
  cenaBanana = ShopPriceList::PriceText(*d);
  // The cost is a whole number of coins; the cast drops any fraction.
  StagesParser::bananaCost = static_cast<int>(*d);
  engine::Transform* card = ShopBanana ? ShopBanana->transform() : nullptr;
  // A discount that is not a number reads as 0 and hides the badge, just as no discount does.
  if (engine::Strings::ParseIntOr(PopustBanana, 0) < 1) {
    cards::Show(card, "Popust", false);
  } else {
    cards::Show(card, "Popust", true);
    cards::Colour(card, kPriceText, PopustBoja);
    cards::SetText(card, "Popust/Text/Number", PopustBanana + "%", NoRefresh);
    cards::SetText(card, "Popust/Text/Number/Number Shadow", PopustBanana + "%", NoRefresh);
  }
  cards::SetText(card, kPriceText, cenaBanana, Fit);
  cards::SetText(card, "Text/Banana", ImeBanana, Fit);
  return true;
}

// Redraws the cards from the lists already in memory, without reading the price list. The marks
// come last because RefreshCard can still raise the new flags.
void ShopManagerFull::ProveriStanjeCelogShopa() {
  for (int sub = 1; sub <= 3; ++sub) {
    Category k = Kategorija(sub);
    for (int i = 0; i < k.count; ++i) RefreshCard(k, i);
  }
  UpdateNewMarks();
}

// Does for one card what ApplyClothingRow does, but from the stored lists. Each lookup goes
// through Entry, so it also works while the lists are empty or short.
void ShopManagerFull::RefreshCard(Category& k, int i) {
  engine::Transform* card = Card(k.cards, i);
  const bool unlocked = Entry(k.zakljucani, i) && *Entry(k.zakljucani, i) == 1;
  if (unlocked) {
    cards::Show(card, kLock, false);
  } else {
    cards::Show(card, kPrice, false);
    cards::Show(card, kBadge, false);
  }
  const bool owned = Entry(k.owned, i) && *Entry(k.owned, i) == 1;
  const std::string* price = Entry(k.coins, i);
  const std::string* popust = Entry(k.popust, i);
  if (owned) {
    cards::Show(card, kPrice, false);
    cards::Show(card, kBadge, false);
  } else if (price && popust) {
    // Reached only when price and discount are both loaded; otherwise the card keeps the texts it
    // has.
    const bool isNew = k.old < i && i <= k.last;
    if (isNew) {
      k.imaNovih = true;
      Badge(card, LanguageManager::New, LanguageManager::New);
    }
    if (*popust == "0") {
      cards::SetText(card, kPriceText, *price, Keep);
      if (!isNew) cards::Show(card, kBadge, false);
    } else {
      if (!isNew) Badge(card, "-" + *popust + "%", *popust + "%");
      float entry = 0;
      std::optional<float> q = ShopPriceList::Factor(*popust);
      if (unlocked && q && engine::Strings::TryParseFloat(*price, entry)) {
        cards::Show(card, kListPrice, true);
        // Undoes the discount, as the list holds the reduced price: 80 with a factor of 0.2 gives
        // 80 / 0.8 = 100.
        cards::SetText(card, kListPriceText, ShopPriceList::PriceText(entry / (1 - *q)),
                       card && card->gameObject()->activeInHierarchy() ? Keep : NoRefresh);
        cards::SetText(card, kPriceText, *price, Keep);
        cards::Colour(card, kPriceText, PopustBoja);
      }
    }
  }
  // The name is set for locked and owned items too, as long as one was loaded.
  if (const std::string* name = Entry(k.imena, i)) cards::SetText(card, "Text/ime", *name, Fit);
}

void ShopManagerFull::UpdateNewMarks() {
  engine::Transform* footer = ZidFooter ? ZidFooter->transform() : nullptr;
  cards::Show(footer, "1HatsShopTab/Znak Uzvika telo", ImaNovihKapa);
  cards::Show(footer, "2TShirtsShopTab/Znak Uzvika telo", ImaNovihMajica);
  cards::Show(footer, "3BackPackShopTab/Znak Uzvika telo", ImaNovihRanceva);
  // The customise tab carries a mark when at least one of its three sub-tabs does.
  cards::Show(Custumization ? Custumization->transform() : nullptr, "Znak Uzvika telo",
              ImaNovihKapa || ImaNovihMajica || ImaNovihRanceva);
}

}  // namespace game::shop
