// The shop's price list, unlocks and item cards, and the wardrobe.
#include "game/shop/ShopManagerFull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/shop/ShopMoney.h"
#include "game/shop/ShopPriceList.h"
#include "game/shop/testing/ShopStage.h"

namespace game::shop {
namespace {

using engine::PlayerPrefs;
using frame::StagesParser;
using testing::ShopStage;

// Tests price parsing, unlocks, item cards and the wardrobe by opening the shop on a ShopStage and
// reading back its cards, model, statics and stored strings. A stage is given its price list and
// any stored values before Open, because opening the shop is what reads them. StagesParser and
// ShopManagerFull keep static state that outlives a stage, so tests set the unlocked worlds they
// depend on and put back some of the values they change.
void OnlyWorlds(std::initializer_list<int> worlds) {
  StagesParser::unlockedWorlds.fill(false);
  for (int w : worlds) StagesParser::unlockedWorlds[w] = true;
}

// The sum equals the number of unlocked items because the flags are 0 or 1, with 1 for unlocked.
int Unlocked(const std::vector<int>& flags) {
  int n = 0;
  for (int f : flags) n += f;
  return n;
}

// The digits are put behind "0." to form the share taken off: "25" takes 0.25 of 200 and leaves
// 150, while "05" takes 0.05 and leaves 190. Half of 225 keeps its fraction as "112.5".
TEST(ShopPriceList, DiscountDigitsFollowTheDecimalPointAndPricesKeepTheirFraction) {
  struct Case {
    const char *coins, *digits, *text;
  };
  for (const Case& c : std::vector<Case>{{"200", "25", "150"},
                                         {"200", "5", "100"},  // 0.5, not 0.05
                                         {"200", "05", "190"},
                                         {"200", "0", "200"},
                                         {"225", "5", "112.5"}}) {
    std::optional<float> d = ShopPriceList::Discounted(c.coins, c.digits);
    // Stops the test on an empty result, as the next line dereferences it.
    ASSERT_TRUE(d) << c.coins << " " << c.digits;
    EXPECT_EQ(ShopPriceList::PriceText(*d), c.text);
  }
  // A price discounted to a millionth of a coin is written without an
  // exponent, so it still reads back as whole coins.
  const std::string tiny = ShopPriceList::PriceText(*ShopPriceList::Discounted("2", "999999200"));
  // Taking 0.9999992 off 2 coins leaves about 0.0000016, small enough for common float formatting
  // to switch to an exponent, which Coins refuses.
  EXPECT_EQ(tiny.find('e'), std::string::npos) << tiny;
  EXPECT_EQ(tiny.rfind("0.00000", 0), 0u) << tiny;
  EXPECT_EQ(ShopPriceList::Coins(tiny), 0) << tiny;
  // A bad price or a signed discount gives an empty result, not a price of 0.
  EXPECT_FALSE(ShopPriceList::Discounted("abc", "5"));
  EXPECT_FALSE(ShopPriceList::Discounted("200", "-5"));
  // The fraction is cut off, so a purchase at "112.5" takes 112 coins.
  EXPECT_EQ(ShopPriceList::Coins("112.5"), 112);
  // The largest price accepted; 10000000, one more, is among the refused ones below.
  EXPECT_EQ(ShopPriceList::Coins("9999999"), ShopPriceList::kMaxCoins);
  // Only decimal digits are prices, and only those whose whole coins fit.
  for (const char* bad : {"12 coins", "1.5e30", "1e3", "-5", "+5", " 5", "5.", ".5", "5.x",
                          "10000000", "4294967396", "nan", "inf", ""}) {
    // 4294967396 is 2 to the 32nd plus 100, so a reader that wrapped at 32 bits would take it for
    // a price of 100.
    EXPECT_FALSE(ShopPriceList::Coins(bad)) << bad;
    EXPECT_FALSE(ShopPriceList::Discounted(bad, "25")) << bad;
  }
  EXPECT_FALSE(ShopPriceList::Parse("<shop><i>", "x"));
}

// The record holds the index of the last unlocked item per category, one less than the count: 12
// of 20 hats give 11, 15 of 25 backpacks give 14, and nothing unlocked gives -1.
TEST(ShopUnlocks, TheShareOfEachCategoryFollowsTheFurthestWorld) {
  struct Case {
    std::vector<int> worlds;
    ShopStage::Counts counts;
    const char* record;
    int unlockedHats;
  };
  for (const Case& c : std::vector<Case>{{{}, {3, 3, 3}, "-1#-1#-1", 0},
                                         {{0}, {20, 20, 25}, "11#11#14", 12},
                                         {{2}, {5, 5, 5}, "3#3#3", 4},
                                         {{0, 1, 2, 3, 4}, {3, 3, 3}, "2#2#2", 3}}) {
    // Clears the worlds of the previous case before this one's are set.
    OnlyWorlds({});
    for (int w : c.worlds) StagesParser::unlockedWorlds[w] = true;
    ShopStage stage;
    stage.PriceList(ShopStage::Rows(c.counts));
    ShopManagerFull& shop = stage.Open(c.counts);
    EXPECT_EQ(PlayerPrefs::GetString("OtkljucaniItemi"), c.record);
    EXPECT_EQ(Unlocked(shop.ZakljucaniHats), c.unlockedHats);
    EXPECT_EQ(shop.ImenaHats.size(), static_cast<std::size_t>(c.counts.hats));
  }
}

// Unlocks come from the number of cards and need no matching list, so they and the record are
// still updated. Names and prices are filled only when the row count fits: 65 items and four more
// rows make 69.
TEST(ShopUnlocks, AListOfTheWrongLengthOnlyUpdatesTheUnlocksAndTheRecord) {
  OnlyWorlds({0});
  ShopStage stage;
  stage.PriceList(ShopStage::Rows({20, 20, 26}));  // 70 rows for 69
  ShopManagerFull& shop = stage.Open({20, 20, 25});
  EXPECT_EQ(PlayerPrefs::GetString("OtkljucaniItemi"), "11#11#14");
  EXPECT_EQ(Unlocked(shop.ZakljucaniBackPacks), 15);
  EXPECT_TRUE(shop.ImenaHats.empty());
  EXPECT_TRUE(shop.CoinsPowerUps.empty());
  EXPECT_EQ(StagesParser::cost_magnet, 100) << "the store's prices stand";
}

// Opens a shop with discounted, undiscounted and locked items side by side and checks what the
// cards show against the stored price texts.
TEST(ShopCards, DiscountedItemsShowTheReducedPriceAndLockedOnesKeepTheirListPrice) {
  OnlyWorlds({1});  // 0.7: two of three unlocked
  ShopStage stage;
  // Two of three hats are unlocked, so the last index is 1 and equals the record. No hat counts as
  // new, which leaves the badge free to show the discount.
  PlayerPrefs::SetString("OtkljucaniItemi", "1#1#1");  // nothing new
  stage.PriceList(ShopStage::Rows({3, 3, 1}, {{"200", "0"}, {"200", "25"}, {"200", "25"}},
                                  {{"200", "5"}, {"300", "05"}}));
  ShopManagerFull& shop = stage.Open({3, 3, 1});
  constexpr const char* price = "Polje za unos COINA U shopu - Shop/Coins Number";
  constexpr const char* list = "Polje za unos COINA U shopu - Shop_NoDiscount";

  engine::Transform* hat = stage.Card(1, 1);
  // 200 less a quarter.
  EXPECT_EQ(ShopStage::Text(hat, price), "150");
  EXPECT_EQ(ShopStage::Colour(hat, price), ShopManagerFull::PopustBoja);
  EXPECT_TRUE(ShopStage::Shown(hat, list));
  EXPECT_EQ(ShopStage::Text(hat, std::string(list) + "/Coins Number"), "200");
  EXPECT_EQ(ShopStage::Text(hat, "Bedz - Popust/Text/Number"), "-25%");
  // The shadow text goes without the minus sign.
  EXPECT_EQ(ShopStage::Text(hat, "Bedz - Popust/Text/Number/Number Shadow"), "25%");
  EXPECT_EQ(ShopStage::Text(hat, "Text/ime"), "Hats 1");
  // Hats 1 and 2 have the same row, 200 with "25", but hat 2 is locked and stays at 200.
  EXPECT_EQ(shop.CoinsHats, (std::vector<std::string>{"200", "150", "200"}));

  EXPECT_FALSE(ShopStage::Shown(stage.Card(1, 0), "Bedz - Popust")) << "no discount, no badge";
  engine::Transform* locked = stage.Card(1, 2);
  EXPECT_TRUE(ShopStage::Shown(locked, "Zakkljucano"));
  for (const char* hidden : {"Polje za unos COINA U shopu - Shop", list, "Bedz - Popust"})
    EXPECT_FALSE(ShopStage::Shown(locked, hidden)) << hidden;

  EXPECT_EQ(ShopStage::Text(stage.Card(2, 0), price), "100");
  EXPECT_EQ(ShopStage::Text(stage.Card(2, 0), "Bedz - Popust/Text/Number"), "-5%");
  // 300 less 0.05 of it, which is 15.
  EXPECT_EQ(shop.CoinsShirts[1], "285");
  // The share is rounded down: 0.7 of one is 0, while 0.7 of three is 2.1 and unlocks two.
  EXPECT_TRUE(ShopStage::Shown(stage.Card(3, 0), "Zakkljucano")) << "0.7 of one backpack is none";

  EXPECT_EQ(StagesParser::cost_doublecoins, 250);
  EXPECT_EQ(StagesParser::cost_shield, 500);
  EXPECT_EQ(StagesParser::bananaCost, 2000);
  EXPECT_FALSE(ShopStage::Shown(shop.ShopBanana->transform(), "Popust"));
  EXPECT_EQ(ShopStage::Text(shop.ShopBanana->transform(), price), "2000");
}

// World 0 unlocks six of ten hats, so the last index goes from the recorded 3 to 5 and hats 4 and
// 5 are new. Three of five shirts and two of four backpacks match their records of 2 and 1, so
// nothing is new there.
TEST(ShopCards, ItemsUnlockedSinceTheLastVisitAreNewUntilTheirSubTabOpens) {
  OnlyWorlds({0});
  ShopStage stage;
  PlayerPrefs::SetString("OtkljucaniItemi", "3#2#1");
  stage.PriceList(ShopStage::Rows({10, 5, 4}));
  ShopManagerFull& shop = stage.Open({10, 5, 4});
  // The new record is written while the shop opens, before the player has looked at the new hats.
  EXPECT_EQ(PlayerPrefs::GetString("OtkljucaniItemi"), "5#2#1") << "stored at once";
  for (int hat : {4, 5})
    EXPECT_EQ(ShopStage::Text(stage.Card(1, hat), "Bedz - Popust/Text/Number"), frame::LanguageManager::New);
  EXPECT_FALSE(ShopStage::Shown(stage.Card(1, 3), "Bedz - Popust"));
  EXPECT_TRUE(shop.ImaNovihKapa);
  EXPECT_FALSE(shop.ImaNovihMajica);

  // Brings the exclamation marks up to date: one on the hats sub-tab, and one on the customisation
  // tab because a sub-tab below it has news.
  shop.ProveriStanjeCelogShopa();
  engine::Transform* footer = shop.ZidFooter->transform();
  EXPECT_TRUE(ShopStage::Shown(footer, "1HatsShopTab/Znak Uzvika telo"));
  EXPECT_FALSE(ShopStage::Shown(footer, "2TShirtsShopTab/Znak Uzvika telo"));
  EXPECT_TRUE(ShopStage::Shown(shop.Custumization->transform(), "Znak Uzvika telo"));
}

// Two kinds of damage: a list that is not well formed is dropped whole, before unlocks are
// recorded, while a bad row in a readable list ends the parse at that row.
TEST(ShopCards, AParseStopsAtTheFirstDamagedRowKeepingWhatCameBefore) {
  OnlyWorlds({4});
  {
    ShopStage stage;
    stage.PriceList("<i kategorija=\"Hats\"");
    stage.Open();
    EXPECT_TRUE(stage.h.LogContains("the price list xmls/Shop/Shop_en does not read"));
    EXPECT_FALSE(PlayerPrefs::HasKey("OtkljucaniItemi"));
  }
  ShopStage stage;
  frame::LanguageManager::chosenLanguage = "_de";  // no list of its own: the English one
  stage.PriceList(ShopStage::Rows({3, 3, 3}, {{"200", "0"}, {"two hundred", "25"}}));
  ShopManagerFull& shop = stage.Open();
  // The unlocks are recorded although the rows after the damage are lost.
  EXPECT_EQ(PlayerPrefs::GetString("OtkljucaniItemi"), "2#2#2");
  // The damaged row's name is kept, so two names stand although only row 0 was read in full.
  EXPECT_EQ(shop.ImenaHats.size(), 2u);
  EXPECT_EQ(ShopStage::Text(stage.Card(1, 0), "Text/ime"), "Hats 0");
  EXPECT_TRUE(shop.ImenaShirts.empty());
  EXPECT_TRUE(stage.h.LogContains("price list row 1 is damaged"));
  EXPECT_TRUE(stage.h.LogContains("no price list xmls/Shop/Shop_de, reading xmls/Shop/Shop_en"));
  // The language is static, so it is put back for the tests that follow.
  frame::LanguageManager::chosenLanguage = "_en";
}

// ---- wardrobe ----

TEST(ShopWardrobe, TheModelIsDressedFromTheStoredOutfit) {
  OnlyWorlds({4});
  {
    // First visit with no stored outfit: the store's fields say nothing is worn, ears and hair are
    // on, and no key is created.
    ShopStage stage;
    stage.PriceList(ShopStage::Rows({15, 3, 6}));
    stage.Open({15, 3, 6});
    EXPECT_EQ(StagesParser::glava, -1);
    EXPECT_EQ(StagesParser::ledja, -1);
    EXPECT_TRUE(StagesParser::imaUsi && StagesParser::imaKosu);
    EXPECT_FALSE(PlayerPrefs::HasKey("AktivniItemi")) << "nothing is written";
  }
  ShopStage stage;
  // Hat 3, no shirt, backpack 0. Backpack 0 also shows that index 0 is an item and not "none".
  PlayerPrefs::SetString("AktivniItemi", "3#-1#0");
  stage.earsAndHair = true;
  stage.PriceList(ShopStage::Rows({15, 3, 6}));
  stage.Open({15, 3, 6});
  EXPECT_TRUE(ShopStage::HatShown(3));
  EXPECT_TRUE(ShopStage::BackpackShown(0));
  EXPECT_TRUE(ShopStage::Model("VaziduZivivaz/Kosa")->gameObject()->activeSelf()) << "hat 3 keeps the hair";
  EXPECT_FALSE(ShopStage::Model("VaziduZivivaz/custom_Majica")->gameObject()->activeSelf());
  EXPECT_EQ(StagesParser::glava, 3);
  EXPECT_EQ(StagesParser::majica, -1);
  EXPECT_EQ(StagesParser::ledja, 0);
}

// The store's ears and hair follow the worn hat, whatever the hat count;
// the ears are written only when dressing switched them.
TEST(ShopWardrobe, DressingAtStartTellsTheStoreTheEarsOnlyWhenTheyAreSwitched) {
  struct Case {
    const char* why;
    int hats, hat;
    bool earsAndHair, earsBefore, storeEarsBefore;
    bool storeEars, storeHair;
  };
  OnlyWorlds({4});
  for (const Case& c : std::vector<Case>{
           {"a hat past the fifteenth keeps ears and hair", 20, 16, false, false, false, true, true},
           {"and with the customisation its ears", 20, 16, true, false, false, true, false},
           {"ears already shown: no switch, nothing written", 3, 2, false, true, false, false, true},
           {"a hat that hides them switches them off", 15, 10, true, true, true, false, false}}) {
    ShopStage stage;
    stage.earsAndHair = c.earsAndHair;
    PlayerPrefs::SetString("AktivniItemi", std::to_string(c.hat) + "#-1#-1");
    // Set before Open, as dressing compares the hat's entry with this flag to decide whether the
    // ears switch.
    ShopManagerFull::ImaUsi = c.earsBefore;
    StagesParser::imaUsi = c.storeEarsBefore;
    // Starts as false so that the cases expecting true prove the hair was written, even where the
    // ears were not.
    StagesParser::imaKosu = false;
    stage.PriceList(ShopStage::Rows({c.hats, 3, 3}));
    stage.Open({c.hats, 3, 3});
    EXPECT_TRUE(ShopStage::HatShown(c.hat)) << c.why;
    EXPECT_EQ(StagesParser::glava, c.hat) << c.why;
    // In the third case ImaUsi is already true and hat 2 keeps the ears, so there is no switch and
    // the store's false remains.
    EXPECT_EQ(StagesParser::imaUsi, c.storeEars) << c.why;
    EXPECT_EQ(StagesParser::imaKosu, c.storeHair) << c.why;
    // The ears table has at least 15 entries and grows with the hats: 3 hats give 15 entries and
    // 20 give 20, which keeps hat 16 in range.
    EXPECT_EQ(stage.shop().UsiHats.size(), static_cast<std::size_t>(std::max(15, c.hats))) << c.why;
  }
  // ImaUsi is static and would otherwise carry the last case's value into later tests.
  ShopManagerFull::ImaUsi = false;
}

TEST(ShopWardrobe, OwnedFlagsNeedTheirClosingHash) {
  struct Case {
    const char* flags;
    std::vector<int> owned;
  };
  // In "1#0#1" the final 1 has no "#" behind it and is dropped, so hat 2 is not owned. An empty
  // string still gives three flags, one per card, all 0.
  for (const Case& c : std::vector<Case>{{"1#0#1", {1, 0, 0}}, {"1#0#1#", {1, 0, 1}}, {"", {0, 0, 0}}}) {
    StagesParser::svekupovineGlava = c.flags;
    ShopStage stage;
    stage.PriceList(ShopStage::Rows({}));
    stage.Open();
    EXPECT_EQ(ShopManagerFull::SveStvariZaOblacenjeHats, c.owned) << c.flags;
    EXPECT_EQ(ShopStage::Shown(stage.Card(1, 2), "Stikla"), c.owned[2] == 1) << c.flags;
  }
  StagesParser::svekupovineGlava.clear();
}

// Walks one button through states 4, 1, 0 and 2, pressing it in the first three.
TEST(ShopWardrobe, TheBuyButtonBuysWithExactlyEnoughCoinsAndRefusesLockedOrTooDearItems) {
  OnlyWorlds({1});  // hats 0 and 1 unlocked
  ShopStage stage;
  stage.PriceList(ShopStage::Rows({}, {{"300", "0"}, {"500", "0"}}));
  ShopManagerFull& shop = stage.Open();
  // Starts at -1, so that the 0 expected later can come only from the listener.
  int announced = -1;
  ShopMoney::Changed.Add(&shop, [&](int coins) { announced = coins; });
  ShopManagerFull::AktivanCustomizationTab = 1;
  // KupiItem takes the item from AktivanItemSesir and the action from BuyButtonState, so both are
  // set here, as a selection in the shop has to do.
  auto select = [&](int hat) {
    ShopManagerFull::AktivanItemSesir = hat;
    shop.ProveraTrenutnogItema(hat);
  };

  StagesParser::currentMoney = 400;
  select(2);
  EXPECT_EQ(ShopManagerFull::BuyButtonState, 4) << "locked";
  shop.KupiItem();
  select(1);
  EXPECT_EQ(ShopManagerFull::BuyButtonState, 1) << "500 > 400";
  shop.KupiItem();
  // Neither the locked nor the too dear hat took coins or wrote an owned flag.
  EXPECT_EQ(StagesParser::currentMoney, 400);
  EXPECT_FALSE(PlayerPrefs::HasKey("UserSveKupovineHats"));

  // The coins are set before the selection because the button's state is worked out from them at
  // that moment; 300 against 300 is enough.
  StagesParser::currentMoney = 300;
  select(0);
  EXPECT_EQ(ShopManagerFull::BuyButtonState, 0);
  EXPECT_TRUE(ShopManagerFull::PreviewState);
  shop.KupiItem();
  EXPECT_EQ(StagesParser::currentMoney, 0);
  EXPECT_EQ(announced, 0);
  // The default of -1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("UserSveKupovineHats"), "1#0#0#");
  EXPECT_EQ(StagesParser::svekupovineGlava, "1#0#0#");
  EXPECT_EQ(StagesParser::ServerUpdate, 1);
  // Buying judges the hat again: owned but not worn, so the next press would equip it.
  EXPECT_EQ(ShopManagerFull::BuyButtonState, 2);
  EXPECT_EQ(shop.ButtonShop->GetComponent<engine::TextMesh>()->text, frame::LanguageManager::Equip);
  EXPECT_TRUE(ShopStage::Shown(stage.Card(1, 0), "Stikla"));
  EXPECT_FALSE(ShopStage::Shown(stage.Card(1, 0), "Polje za unos COINA U shopu - Shop"));
  EXPECT_EQ(ShopStage::Text(shop.CoinsNumber->transform(), "Coins Number"), "0");
}

TEST(ShopWardrobe, AHatThatHidesEarsAndHairShowsThemAgainWhenTakenOff) {
  OnlyWorlds({4});
  // Fifteen flags with the closing "#"; the single 1 is at index 10, the hat that hides ears and
  // hair.
  StagesParser::svekupovineGlava = "0#0#0#0#0#0#0#0#0#0#1#0#0#0#0#";
  ShopStage stage;
  stage.earsAndHair = true;
  stage.PriceList(ShopStage::Rows({15, 3, 3}));
  ShopManagerFull& shop = stage.Open({15, 3, 3});
  ShopManagerFull::AktivanCustomizationTab = 1;
  ShopManagerFull::AktivanItemSesir = 10;
  // The ears are hidden only on a change from true to false; with false here, putting on the hat
  // would leave their node alone.
  ShopManagerFull::ImaUsi = true;  // as the wardrobe last left them
  shop.ProveraTrenutnogItema(10);
  ASSERT_EQ(ShopManagerFull::BuyButtonState, 2);
  // State 2 puts the hat on and moves the button to 3, so the same call further down takes it off.
  shop.KupiItem();  // put on
  EXPECT_TRUE(ShopStage::HatShown(10));
  EXPECT_FALSE(ShopStage::Model("VaziduZivivaz/Usi")->gameObject()->activeSelf());
  EXPECT_FALSE(ShopStage::Model("VaziduZivivaz/Kosa")->gameObject()->activeSelf());
  EXPECT_FALSE(StagesParser::imaUsi || StagesParser::imaKosu);
  EXPECT_EQ(PlayerPrefs::GetString("AktivniItemi"), "10#-1#-1");
  EXPECT_EQ(ShopManagerFull::BuyButtonState, 3);
  shop.KupiItem();  // take off
  EXPECT_FALSE(ShopStage::HatShown(10));
  EXPECT_TRUE(ShopStage::Model("VaziduZivivaz/Usi")->gameObject()->activeSelf());
  EXPECT_TRUE(ShopStage::Model("VaziduZivivaz/Kosa")->gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("AktivniItemi"), "-1#-1#-1");
  StagesParser::svekupovineGlava.clear();
}

// Covers the two ways out of a preview: OcistiPreview returns to the worn outfit, OcistiMajmuna
// drops the worn outfit too.
TEST(ShopWardrobe, APreviewIsUndoneOnCloseAndClearAllLeavesTheModelBare) {
  OnlyWorlds({4});
  PlayerPrefs::Close();
  ShopStage stage;
  // Hat 2 and shirt 1 are worn, with no backpack.
  PlayerPrefs::SetString("AktivniItemi", "2#1#-1");
  stage.PriceList(ShopStage::Rows({8, 3, 3}));
  ShopManagerFull& shop = stage.Open({8, 3, 3});
  ShopManagerFull::AktivanCustomizationTab = 1;
  ShopManagerFull::AktivanItemSesir = 5;
  shop.PreviewItem();
  EXPECT_TRUE(ShopStage::HatShown(5));
  // The worn hat is hidden during the preview, yet stays the worn one in the store.
  EXPECT_FALSE(ShopStage::HatShown(2));
  EXPECT_EQ(StagesParser::glava, 2) << "a preview leaves the outfit";
  shop.OcistiPreview();
  EXPECT_FALSE(ShopStage::HatShown(5));
  EXPECT_TRUE(ShopStage::HatShown(2));
  EXPECT_EQ(shop.PreviewSesir, -1);

  // Previews hat 5 again over worn hat 2, so that clearing has both a previewed and a worn hat to
  // remove.
  shop.PreviewItem();
  shop.OcistiMajmuna();
  for (int hat : {2, 5}) EXPECT_FALSE(ShopStage::HatShown(hat));
  EXPECT_FALSE(ShopStage::Model("VaziduZivivaz/custom_Majica")->gameObject()->activeSelf());
  // Clearing writes the empty outfit to storage itself, so the next opening starts bare as well.
  EXPECT_EQ(PlayerPrefs::GetString("AktivniItemi"), "-1#-1#-1");
  EXPECT_EQ(ShopManagerFull::AktivanSesir, -1);
  EXPECT_EQ(StagesParser::majica, -1);
}

}  // namespace
}  // namespace game::shop
