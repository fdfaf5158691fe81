// The restaurant's menus: the main menu's buttons, the career map's locks,
// pages and hand-over keys, the add-on shop, the coin packs and the way in.
#include "game/sidegames/restaurant/menus/RestaurantMenuScenes.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"
#include "game/sidegames/restaurant/menus/CareerLevelSetup.h"
#include "game/sidegames/restaurant/menus/CareerMapManager.h"
#include "game/sidegames/restaurant/menus/FLEntryLoader.h"
#include "game/sidegames/restaurant/testing/RestaurantScreens.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using testing::RestaurantScreens;

// A page holds eight levels, so the page comes from the level number: level 8 gives 7 / 8 + 1 =
// page 1, level 9 gives page 2. Null when the object or its CareerLevelSetup is not there.
CareerLevelSetup* Card(int level) {
  auto* obj = GameObject::Find("Pages/Page" + std::to_string((level - 1) / 8 + 1) + "/Level" + std::to_string(level));
  return obj ? obj->GetComponent<CareerLevelSetup>() : nullptr;
}

// Reads the card without a null check, so a caller must have asserted that the card exists, as the
// loop over the 24 levels does.
bool Pulsing(int level) { return Card(level)->GetComponent<HeartBeatAnimationEffect>()->enabled(); }

// The pages hang on one strip that moves as a whole: page n is in view when the strip's local x is
// -20 * (n - 1), so page 3 means -40.
float PagesX() { return GameObject::Find("Pages")->transform()->localPosition().x; }

// A tap writes the mode at once, while the scene follows only after the delay, so both moments are
// checked separately.
TEST(RestaurantMainMenu, EachButtonOpensItsSceneASecondLaterAndTheMenuNeverOpensFrozen) {
  struct Case {
    const char* button;
    const char* scene;
    const char* mode;  // "" when the button leaves it alone
  } cases[] = {{"Button-01", "Game-dine", "FREEPLAY"},
               {"Button-02", "LevelSelection-dine", "CAREER"},
               {"Button-03", "Shop-dine", ""},
               {"Button-04", "BuyCoinPack-dine", ""}};
  for (const Case& c : cases) {
    RestaurantScreens s({{"PlayerMoney", 320}});
    // A marker value, so that a button which leaves the mode alone can be told from one that
    // writes it.
    PlayerPrefs::SetString("gameMode", "unset");
    // Frozen before the scene opens, as after a paused round. The delayed scene change runs on
    // game time, so without the menu's reset to 1 the tap would lead nowhere.
    s.h.SetTimeScale(0);
    s.Open("Menu-dine");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(RestaurantScreens::Label("PlayerMoney"), "Coins: $320");
    s.Tap(c.button);
    // An empty mode starts with the terminating zero, so the marker is expected to survive.
    EXPECT_EQ(PlayerPrefs::GetString("gameMode"), *c.mode ? c.mode : "unset") << c.button;
    // 0.9 and then another 0.2 seconds put the checks on either side of the one-second delay.
    s.h.RunFor(0.9);
    EXPECT_EQ(RestaurantScreens::Scene(), "Menu-dine") << c.button;
    s.h.RunFor(0.2);
    EXPECT_EQ(RestaurantScreens::Scene(), c.scene) << c.button;
  }
}

// The stored progress is the number of the last level done. 7 still opens page 1 because level 8
// is next, 8 turns to page 2 for level 9, and 24 has no next level, so the map falls back to page
// 1 and no card pulses.
TEST(RestaurantCareerMap, OpensOnThePageOfTheNextLevelWithTheLaterOnesLocked) {
  struct Case {
    int progress;  // -1: never stored
    int page;
    int pulsing;   // 0: none
  } cases[] = {{-1, 1, 1}, {7, 1, 8}, {8, 2, 9}, {16, 3, 17}, {24, 1, 0}};
  for (const Case& c : cases) {
    RestaurantScreens s;
    // -1 skips the write, so that case covers a player without the key, who must look like one
    // with progress 0.
    if (c.progress >= 0) PlayerPrefs::SetInt("userLevelAdvance", c.progress);
    s.Open("LevelSelection-dine");
    s.h.RunFor(0.3);
    const int advance = std::max(c.progress, 0);
    EXPECT_EQ(CareerMapManager::userLevelAdvance, advance);
    EXPECT_NEAR(PagesX(), -20.0f * float(c.page - 1), 1e-3f) << c.progress;
    for (int level = 1; level <= 24; ++level) {
      CareerLevelSetup* card = Card(level);
      ASSERT_TRUE(card) << level;
      // One level beyond the progress is open: with 7 done, 8 can be played and 9 is locked.
      const bool locked = level > advance + 1;
      EXPECT_EQ(RestaurantScreens::Label(("Pages/Page" + std::to_string((level - 1) / 8 + 1) + "/Level" +
                                          std::to_string(level) + "/Caption").c_str()),
                locked ? "Locked" : std::to_string(level));
      // The collider is what makes a card tappable, so a locked card must have it off and not just
      // look locked.
      EXPECT_EQ(card->GetComponent<engine::Collider>()->enabled(), !locked) << level;
      EXPECT_EQ(card->padlock->activeSelf(), locked) << "a lock shows its padlock, level " << level;
      EXPECT_EQ(card->GetComponent<engine::SpriteRenderer>()->material().color.a, locked ? 0.5f : 1.0f);
      EXPECT_EQ(Pulsing(level), level == c.pulsing) << c.progress << " level " << level;
    }
  }
}

// Walks from page 1 to 3 and back to 2, with a tap beyond either end that must leave the page as
// it is.
TEST(RestaurantCareerMap, TheArrowsSlideOnePageAndStopAtTheEnds) {
  RestaurantScreens s;
  s.Open("LevelSelection-dine");
  auto* map = GameObject::Find("CareerMapManager")->GetComponent<CareerMapManager>();
  s.Tap("ArrowPrev");
  s.h.RunFor(0.5);
  EXPECT_EQ(map->currentHolderIndex, 1);
  EXPECT_EQ(PagesX(), 0);
  for (int page = 2; page <= 3; ++page) {
    s.Tap("ArrowNext");
    // Taps are shut off while the strip slides. Otherwise a second tap could start another slide
    // from a half-way position.
    EXPECT_FALSE(map->canTap);
    s.h.RunFor(0.5);
    EXPECT_TRUE(map->canTap);
    EXPECT_EQ(map->currentHolderIndex, page);
    EXPECT_NEAR(PagesX(), -20.0f * float(page - 1), 1e-3f);
  }
  s.Tap("ArrowNext");
  s.h.RunFor(0.5);
  EXPECT_EQ(map->currentHolderIndex, 3);
  // Back from page 3 to page 2, which shows that the refused tap at the end left the arrows
  // working.
  s.Tap("ArrowPrev");
  s.h.RunFor(0.5);
  EXPECT_NEAR(PagesX(), -20.0f, 1e-3f);
}

// The round learns about its level only through these stored keys, so their names and meanings
// must match what the round reads.
TEST(RestaurantCareerMap, ALevelCardStoresItsHandOverAndStartsTheRound) {
  // Progress 3 makes level 4 the last open card. The third product key is planted to show what
  // happens to leftovers.
  RestaurantScreens s({{"userLevelAdvance", 3}, {"careerProduct_2", 9}});
  s.Open("LevelSelection-dine");
  CareerLevelSetup* card = Card(4);
  // Values set by hand on the card, so the test proves that the card's own fields are handed over,
  // whatever the built-in table says.
  card->levelPrize = 220;
  card->careerGoalBallance = 900;
  card->careerAvailableTime = 200;
  card->canUseCandy = false;
  card->availableProducts = {2, 5};
  s.Tap("Pages/Page1/Level4");
  s.h.RunFor(0.3);
  EXPECT_EQ(RestaurantScreens::Scene(), "Game-dine");
  EXPECT_EQ(PlayerPrefs::GetString("gameMode"), "CAREER");
  EXPECT_EQ(PlayerPrefs::GetInt("careerLevelID"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("careerPrize"), 220);
  EXPECT_EQ(PlayerPrefs::GetInt("careerGoalBallance"), 900);
  EXPECT_EQ(PlayerPrefs::GetInt("careerAvailableTime"), 200);
  // This key holds the number of products, not a product: {2, 5} stores 2 here and the numbers
  // themselves under careerProduct_0 and careerProduct_1. The count is what keeps a reader away
  // from older entries.
  EXPECT_EQ(PlayerPrefs::GetInt("availableProducts"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("careerProduct_0"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("careerProduct_1"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("careerProduct_2"), 9);  // left from an earlier level, unread
  // The default of 7 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("canUseCandy", 7), 0);
}

// Without progress only level 1 is open, so level 2 is the nearest locked card.
TEST(RestaurantCareerMap, ALockedCardCannotBeTappedAndBackGoesToTheMenu) {
  RestaurantScreens s;
  s.Open("LevelSelection-dine");
  s.Tap("Pages/Page1/Level2");
  s.h.RunFor(0.5);
  EXPECT_EQ(RestaurantScreens::Scene(), "LevelSelection-dine");
  // The scene alone could hide a half-done tap; the absent key shows that no hand-over was written
  // either.
  EXPECT_FALSE(PlayerPrefs::HasKey("careerLevelID"));
  s.Tap("BackButton");
  s.h.RunFor(1.1);
  EXPECT_EQ(RestaurantScreens::Scene(), "Menu-dine");
}

// Product numbers count from 1, and the built-in menu has four products. Goals must rise strictly,
// so two neighbouring levels with the same goal fail.
TEST(RestaurantCareerMap, TheBuiltInLevelsAskMoreAsTheyGoAndUseOnlyKnownProducts) {
  const auto levels = RestaurantMenuScenes::CareerLevels();
  ASSERT_EQ(levels.size(), 24u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].id, int(i) + 1);
    EXPECT_FALSE(levels[i].products.empty());
    for (int p : levels[i].products) EXPECT_TRUE(p >= 1 && p <= 4) << levels[i].id;
    if (i > 0) EXPECT_GT(levels[i].goal, levels[i - 1].goal);
  }
}

// 450 coins lie between the two prices: 500 is refused, 300 is accepted and leaves 150.
TEST(RestaurantShop, BuyingAnAddOnSpendsItsPriceAndAfterTheReloadItIsGreenAndClosed) {
  RestaurantScreens s({{"PlayerMoney", 450}});
  s.Open("Shop-dine");
  EXPECT_EQ(RestaurantScreens::Label("PlayerMoney"), "Coins: 450");
  EXPECT_EQ(RestaurantScreens::Label("shopItem-2/PriceTag"), "$300");
  s.Tap("shopItem-3");  // 500: too dear
  // Longer than the reload delay, so a purchase wrongly accepted would have had time to show.
  s.h.RunFor(1.1);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 450);
  s.Tap("shopItem-2");
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 150);
  EXPECT_EQ(PlayerPrefs::GetInt("shopItem-2"), 1);
  s.h.RunFor(1.1);
  // Looked up after the wait, since the reload builds the shop's objects anew and an earlier
  // pointer would be stale.
  auto* item = GameObject::Find("shopItem-2");
  ASSERT_TRUE(item);
  EXPECT_EQ(RestaurantScreens::Label("PlayerMoney"), "Coins: 150");
  EXPECT_EQ(item->GetComponent<engine::SpriteRenderer>()->material().color, (engine::Color{0, 1, 0, 1}));
  EXPECT_FALSE(item->GetComponent<engine::Collider>()->enabled());
  // The add-on that was not bought stays tappable.
  EXPECT_TRUE(GameObject::Find("shopItem-1")->GetComponent<engine::Collider>()->enabled());
}

TEST(RestaurantShop, ASecondTapBeforeTheReloadChargesNothing) {
  RestaurantScreens s({{"PlayerMoney", 1000}});
  s.Open("Shop-dine");
  s.Tap("shopItem-2");
  s.h.RunFor(0.5);  // the pulse is over, the reload a half second away
  // The pulse has set canTap again by now, so only the collider switched off by the purchase stops
  // this tap. A second charge would leave 400 instead of 700.
  s.Tap("shopItem-2");
  s.h.RunFor(1.1);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 700);
  EXPECT_EQ(RestaurantScreens::Label("PlayerMoney"), "Coins: 700");
}

// The coins line in either language, and again when the language changes.
TEST(RestaurantCoinsCaption, FollowsTheChosenLanguage) {
  struct Case {
    const char* scene;
    const char* zh;
    const char* en;
  };
  // The main menu puts a dollar sign before the amount; the shop and the coin packs show the bare
  // number.
  for (const Case& c : {Case{"Menu-dine", "金币：$450", "Coins: $450"}, Case{"Shop-dine", "金币：450", "Coins: 450"},
                        Case{"BuyCoinPack-dine", "金币：450", "Coins: 450"}}) {
    SCOPED_TRACE(c.scene);
    // Set before the scene opens, so the first caption is already built in Chinese.
    frame::LanguageManager::chosenLanguage = "_ch";
    RestaurantScreens s({{"PlayerMoney", 450}});
    s.Open(c.scene);
    EXPECT_EQ(RestaurantScreens::Label("PlayerMoney"), c.zh);
    frame::LanguageManager::chosenLanguage = "_en";
    // The scene stays open, so the caption has to change through this event and not through a
    // reload.
    frame::LanguageManager::LanguageChanged.Invoke();
    EXPECT_EQ(RestaurantScreens::Label("PlayerMoney"), c.en);
  }
}

// The biggest pack gives 1500 coins, so three purchases from an empty purse make 4500. The pack
// can be bought again, unlike an add-on.
TEST(RestaurantCoinPacks, EachPackAddsTheCoinsOfItsNameAndThreeTapsOnTheBiggestAdd4500) {
  RestaurantScreens s;
  s.Open("BuyCoinPack-dine");
  EXPECT_EQ(RestaurantScreens::Label("coinPack-1/Name"), "250 Coins");
  EXPECT_EQ(RestaurantScreens::Label("coinPack-1/Price"), "Buy for $0.99");
  for (int i = 0; i < 3; ++i) {
    s.Tap("coinPack-3");
    // Lets each purchase run out before the next tap.
    s.h.RunFor(1.6);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 4500);
  EXPECT_EQ(RestaurantScreens::Label("PlayerMoney"), "Coins: 4500");
  s.Tap("BackButton");
  s.h.RunFor(1.1);
  EXPECT_EQ(RestaurantScreens::Scene(), "Menu-dine");
}

TEST(RestaurantEntry, OpensTheMenuAndReportsAnEmptyOrUnknownScene) {
  RestaurantScreens s;
  s.Open("DineEntry");
  s.h.Step();
  EXPECT_EQ(RestaurantScreens::Scene(), "Menu-dine");
  for (const char* name : {"", "Nowhere-dine"}) {
    // Clears the messages of the case before, so that they cannot satisfy this one's check.
    engine::Log::Clear();
    auto* loader = GameObject::Create("Loader");
    // Kept inactive until the scene name is set, so the loader does not start with its default
    // name.
    loader->SetActive(false);
    loader->AddComponent<Zepkit::Ferolan::FLEntryLoader>()->ferolanMenuSceneName = name;
    loader->SetActive(true);
    s.h.Step(2);
    // A failed load must leave the open menu in place.
    EXPECT_EQ(RestaurantScreens::Scene(), "Menu-dine");
    EXPECT_TRUE(s.h.LogContains(*name ? "[FLEntryLoader] 加载场景失败: Nowhere-dine. Exception: "
                                      : "[FLEntryLoader] 场景名为空，无法加载 Ferolan 场景。",
                                engine::LogLevel::Error))
        << name;
  }
}

}  // namespace
}  // namespace game::sidegames::restaurant
