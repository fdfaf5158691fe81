/*
 * Works in two stages that share the reward slots. Choose clears the slots and fills them by
 * world, or through IspitajItem for the fourth chest, without changing what the player owns. Grant
 * then adds the slots to the player's totals, stores them and empties the slots. DajMuItem runs
 * inside Grant and relies on the item name and index that IspitajItem left behind.
 */
#include "game/maps/levelmap/ChestReward.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Strings.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/ShopManagerFull.h"

namespace game::maps {

using frame::StagesParser;

namespace {
constexpr int kMagnets = 1, kDoubleCoins = 2, kShields = 3;
}

// BuildRewardIcons creates its hidden icons along these same paths, so the folder names hold for
// both.
std::string ChestReward::IconOf(int type) {
  const std::string tabs = "ShopHolder/Shop/4 Power-Ups/Power-Ups Tabovi/";
  switch (type) {
    case kMagnets: return tabs + "Shop POWERUP Magnet/Plavi Bedz/Magnet Icon";
    case kDoubleCoins: return tabs + "Shop POWERUP Double Coins/Plavi Bedz/Double Coins Icon";
    case kShields: return tabs + "Shop POWERUP Shield/Plavi Bedz/Shield Icon";
    default: return "";
  }
}

void ChestReward::Choose(int world, int bonusId) {
  int m = StagesParser::powerup_magnets, c = StagesParser::powerup_doublecoins,
      s = StagesParser::powerup_shields;
  // Clearing everything first keeps an earlier choice from leaking into this one when the object
  // is reused.
  reward1Type = reward2Type = reward3Type = 0;
  kolicinaReward1 = kolicinaReward2 = kolicinaReward3 = 0;
  cetvrtiKovcegNagrada.clear();
  indexNagradeZaCetvrtiKovceg = -1;
  if (bonusId == 4) {
    IspitajItem();
  } else if (world <= 0) {
    // The kind owned least.
    int kind = c < m ? kDoubleCoins : kMagnets;
    // Both comparisons are strict, so ties go to magnets first, then double coins. With 3 magnets,
    // 2 double coins and 1 shield, double coins beat magnets and shields then beat double coins.
    if (s < (kind == kDoubleCoins ? c : m)) kind = kShields;
    reward1Type = kind;
    kolicinaReward1 = 1;
  } else if (world <= 2) {
    // Picks the two kinds owned least by leaving out the largest. With 3 magnets, 1 double coins
    // and 2 shields, the slots get double coins and shields.
    if (c < m) {
      reward1Type = kDoubleCoins;
      reward2Type = s < m ? kShields : kMagnets;
    } else {
      reward1Type = kMagnets;
      reward2Type = c < s ? kDoubleCoins : kShields;
    }
    kolicinaReward1 = kolicinaReward2 = 1;
  } else {
    reward1Type = kMagnets;
    reward2Type = kDoubleCoins;
    reward3Type = kShields;
    kolicinaReward1 = kolicinaReward2 = kolicinaReward3 = 1;
  }
}

// Searches hats, then shirts, then backpacks, and stops at the first flag "0". It only notes the
// kind and index; the item is marked as owned in DajMuItem.
void ChestReward::IspitajItem() {
  struct Kind {
    std::string* owned;
    int unlocked;
    const char* name;
  } kinds[] = {{&StagesParser::svekupovineGlava, shop::ShopManagerFull::BrojOtkljucanihKapa, "Glava"},
               {&StagesParser::svekupovineMajica, shop::ShopManagerFull::BrojOtkljucanihMajici, "Majica"},
               {&StagesParser::svekupovineLedja, shop::ShopManagerFull::BrojOtkljucanihRanceva, "Ledja"}};
  for (const Kind& kind : kinds) {
    auto flags = engine::Strings::Split(*kind.owned, '#');
    // The unlocked number is itself included, so 3 checks indexes 0 to 3. The cap at the last flag
    // keeps the loop inside a shorter list, and items beyond the unlocked ones are never offered.
    int last = std::min(kind.unlocked, static_cast<int>(flags.size()) - 1);
    for (int i = 0; i <= last; ++i)
      if (flags[i] == "0") {
        reward1Type = 4;
        kolicinaReward1 = 1;
        cetvrtiKovcegNagrada = kind.name;
        indexNagradeZaCetvrtiKovceg = i;
        return;
      }
  }
  // Everything owned: two of each power-up instead.
  cetvrtiKovcegNagrada = "PowerUps";
  reward1Type = kMagnets;
  reward2Type = kDoubleCoins;
  reward3Type = kShields;
  kolicinaReward1 = kolicinaReward2 = kolicinaReward3 = 2;
}

// Marks the chosen item as owned in the parsed flags, the shop's own list and the stored
// preferences, so that the three agree.
void ChestReward::DajMuItem() {
  struct Kind {
    const char* name;
    std::string* owned;
    std::vector<int>* shopOwned;
    const char* key;
  } kinds[] = {{"Glava", &StagesParser::svekupovineGlava, &shop::ShopManagerFull::SveStvariZaOblacenjeHats,
                "UserSveKupovineHats"},
               {"Majica", &StagesParser::svekupovineMajica, &shop::ShopManagerFull::SveStvariZaOblacenjeShirts,
                "UserSveKupovineShirts"},
               {"Ledja", &StagesParser::svekupovineLedja, &shop::ShopManagerFull::SveStvariZaOblacenjeBackPack,
                "UserSveKupovineBackPacks"}};
  int i = indexNagradeZaCetvrtiKovceg;
  for (const Kind& kind : kinds) {
    if (cetvrtiKovcegNagrada != kind.name) continue;
    auto flags = engine::Strings::Split(*kind.owned, '#');
    // An index outside the list leaves all three untouched.
    if (i < 0 || i >= static_cast<int>(flags.size())) break;
    flags[i] = "1";
    std::string joined;
    // Rebuilds the list with '#' only between entries: "0#0#1" with index 1 becomes "0#1#1".
    for (std::size_t k = 0; k < flags.size(); ++k) joined += (k ? "#" : "") + flags[k];
    *kind.owned = joined;
    if (i < static_cast<int>(kind.shopOwned->size())) (*kind.shopOwned)[i] = 1;
    engine::PlayerPrefs::SetString(kind.key, joined);
  }
  // Comes after the flags are updated, and only if a shop object exists.
  if (auto* shop = shop::ShopManagerFull::ShopObject.Get()) shop->ProveriStanjeCelogShopa();
  engine::PlayerPrefs::Save();
  indexNagradeZaCetvrtiKovceg = -1;
}

// Kinds 0 and 4 match nothing here, which lets Grant pass all three slots without checking them.
void ChestReward::Add(int type, int amount) {
  if (type == kMagnets) StagesParser::powerup_magnets += amount;
  if (type == kDoubleCoins) StagesParser::powerup_doublecoins += amount;
  if (type == kShields) StagesParser::powerup_shields += amount;
}

void ChestReward::Grant() {
  // The item and the power-ups of one chest are one commit.
  engine::KeyValueStore::Batch oneCommit(engine::PlayerPrefs::Store());
  if (reward1Type == 4) DajMuItem();
  Add(reward1Type, kolicinaReward1);
  Add(reward2Type, kolicinaReward2);
  Add(reward3Type, kolicinaReward3);
  // The stored order is double coins, magnets, shields, unlike the slot numbers. With 5 double
  // coins, 2 magnets and 1 shield it writes "5#2#1".
  engine::PlayerPrefs::SetString("PowerUps", std::to_string(StagesParser::powerup_doublecoins) +
                                                 "#" + std::to_string(StagesParser::powerup_magnets) +
                                                 "#" + std::to_string(StagesParser::powerup_shields));
  engine::PlayerPrefs::Save();
  // Emptied so a second collect (button and back key) grants nothing more.
  reward1Type = reward2Type = reward3Type = 0;
  kolicinaReward1 = kolicinaReward2 = kolicinaReward3 = 0;
  cetvrtiKovcegNagrada.clear();
}

}  // namespace game::maps
