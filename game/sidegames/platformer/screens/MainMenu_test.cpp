// The knight menu as a player meets it: every level open, the counts, the
// shop with too few or just enough coins, the coin packs and the free coins,
// the loading screen's progress, a level button to the game, and back to
// the hub.
#include "game/sidegames/platformer/screens/MainMenu.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/sidegames/platformer/level/LevelLoader.h"
#include "game/sidegames/platformer/screens/LevelButton.h"

namespace game::sidegames::platformer::screens {
using level::LevelLoader;

namespace {

using engine::PlayerPrefs;

// Sets up each test's menu on its own preference store. The destructor body closes the store
// before the members go, and they go in reverse order, so the harness is torn down while the
// folder still exists.
struct KnightMenuScene {
  engine::testing::TempFolder data;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  engine::testing::InputDriver input{h};

  // The preferences are written before Launch because the menu reads them while its scene wakes;
  // written later, they would show up only after another refresh. The one Step lets the first
  // frame finish before a test looks.
  explicit KnightMenuScene(const std::map<std::string, int>& prefs = {}) {
    PlayerPrefs::Open(data.path());
    for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
    h.RegisterScene("KnightMenu", 0, [](engine::Scene&) { BuildKnightMenu(); });
    h.RegisterScene("KnightGame", 1, [](engine::Scene&) { BuildKnightGame(); });
    // An empty scene is enough for the hub, since the tests only compare the active scene's name.
    h.RegisterScene("MainScene", 2, [](engine::Scene&) {});
    h.Launch();
    h.Step();
  }
  ~KnightMenuScene() { PlayerPrefs::Close(); }

  // Dereferenced without a check, so call it only while the menu scene is the active one.
  MainMenu& menu() const { return *MainMenu::Instance(); }
  // Static, so that the lambdas without captures handed to RunUntil can call it.
  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  // False covers both an object that isn't found and one hidden by itself or by a parent, so a
  // panel counts as shown only when its whole chain is active.
  static bool Shown(const char* path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    return o && o->activeInHierarchy();
  }
  static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t->text(); }
  // The result says whether the button was found, not whether the tap did anything; the Step lets
  // the tap's effects land before the next check.
  bool Click(const std::string& path) {
    bool found = input.ClickButton(path);
    h.Step();
    return found;
  }
};

TEST(KnightMenu, EveryStartOpensLevelsOneToTwentyFourWhateverLevelWasStored) {
  // -1 stands for no stored level at all, 3 for a partly played game and 24 for a value past the
  // last index.
  for (int stored : {-1, 3, 24}) {
    std::map<std::string, int> prefs;
    if (stored >= 0) prefs["level"] = stored;
    KnightMenuScene s(prefs);
    // Levels count from 0, so 23 opens all 24 buttons.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 23) << stored;
    MainMenu& m = s.menu();
    // An assertion rather than an expectation, because the loop below indexes 24 entries.
    ASSERT_EQ(m.buttonImage.size(), 24u);
    for (int j = 0; j < 24; ++j) {
      EXPECT_EQ(m.buttonImage[j]->sprite(), m.buttonSprite[j]) << j;
      EXPECT_TRUE(m.buttonImage[j]->raycastTarget()) << j;
      EXPECT_EQ(m.buttonImage[j]->GetComponent<LevelButton>()->levelIndex, j);
    }
    EXPECT_EQ(KnightMenuScene::Text(m.coinText), "0");
    EXPECT_EQ(KnightMenuScene::Text(m.gemText), "0");
    EXPECT_EQ(KnightMenuScene::Text(m.shurikenText), "0");
  }
}

TEST(KnightMenu, LockedButtonsShowTheLockAndATapOnOneDoesNothing) {
  KnightMenuScene s;
  // Stored after the scene has woken, since waking overwrites the level with 23; UnlockLevel then
  // redraws the buttons from the new value.
  PlayerPrefs::SetInt("level", 4);
  s.menu().UnlockLevel();
  MainMenu& m = s.menu();
  // The stored level is itself open: with 4, buttons 0 to 4 keep their own sprites and 5 is the
  // first to show the lock.
  EXPECT_EQ(m.buttonImage[4]->sprite(), m.buttonSprite[4]);
  EXPECT_EQ(m.buttonImage[5]->sprite(), m.lockedSprite);
  EXPECT_FALSE(m.buttonImage[23]->raycastTarget());
  ASSERT_TRUE(s.Click("Menu/MainPanel/Play"));
  // The object names count from 1, so Level8 is index 7, beyond the open 4. Click still returns
  // true because the button exists.
  ASSERT_TRUE(s.Click("Menu/LevelSelector/Level8"));
  // Five frames give a wrongly started load the time to show itself.
  s.h.Step(5);
  EXPECT_EQ(KnightMenuScene::Active(), "KnightMenu");
  EXPECT_FALSE(KnightMenuScene::Shown("Menu/LoadingScreen"));
}

// Each price is tried with exactly enough coins and with one too few. A refusal must leave the
// coins and goods alone and swap the shop for the free-coins panel.
TEST(KnightMenu, TheShopSellsStarsAndAGemForCoinsOrOffersFreeCoinsInstead) {
  struct Case {
    int coins, index;
    int wantCoins, wantStars, wantGems;
    bool refused;
  };
  // 300 coins buy 10 stars and leave 0, while 299 stay 299 and are refused; a gem has the same
  // edge at 500 and 499.
  for (Case c : {Case{300, 0, 0, 10, 0, false}, Case{299, 0, 299, 0, 0, true},
                 Case{500, 1, 0, 0, 1, false}, Case{499, 1, 499, 0, 0, true}}) {
    // A new scene and store for each case, so the goods bought in one don't carry over to the
    // next.
    KnightMenuScene s({{"coin", c.coins}});
    ASSERT_TRUE(s.Click("Menu/MainPanel/Shop"));
    ASSERT_TRUE(s.Click(c.index == 0 ? "Menu/ShopPanel/BuyStars" : "Menu/ShopPanel/BuyGem"));
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), c.wantCoins) << c.coins;
    EXPECT_EQ(PlayerPrefs::GetInt("shuriken"), c.wantStars) << c.coins;
    EXPECT_EQ(PlayerPrefs::GetInt("gem"), c.wantGems) << c.coins;
    EXPECT_EQ(KnightMenuScene::Text(s.menu().coinText), std::to_string(c.wantCoins));
    EXPECT_EQ(KnightMenuScene::Shown("Menu/ShopPanel"), !c.refused) << c.coins;
    EXPECT_EQ(KnightMenuScene::Shown("Menu/BonusCoin"), c.refused) << c.coins;
  }
}

TEST(KnightMenu, CoinPacksAddAtOnceAndTheFreeCoinsLeadBackToTheShop) {
  KnightMenuScene s({{"coin", 5}});
  ASSERT_TRUE(s.Click("Menu/MainPanel/Shop"));
  ASSERT_TRUE(s.Click("Menu/ShopPanel/CoinPacks"));
  EXPECT_FALSE(KnightMenuScene::Shown("Menu/ShopPanel"));
  int coins = 5;
  // The total is carried along: 5, then 1005, 3005, 6005 and 11005.
  for (int pack : {1000, 2000, 3000, 5000}) {
    ASSERT_TRUE(s.Click("Menu/BuyCoinsPanel/Pack" + std::to_string(pack)));
    coins += pack;
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), coins);
  }
  MainMenu& m = s.menu();
  // The same total appears on three labels, so a refresh that misses one of them is caught.
  for (auto* label : {&m.coinText, &m.coinTextIAP, &m.bonusCoinText})
    EXPECT_EQ(KnightMenuScene::Text(*label), std::to_string(coins));
  ASSERT_TRUE(s.Click("Menu/BuyCoinsPanel/BackToShop"));
  EXPECT_TRUE(KnightMenuScene::Shown("Menu/ShopPanel"));

  // Free coins: 50 at once, and the shop comes back over the free-coins panel.
  m.SetFalse(m.shopPanel.Get());
  // The shop was hidden just before, so finding it shown at the end proves that the reward brought
  // it back.
  ASSERT_TRUE(s.Click("Menu/MainPanel/FreeCoins"));
  ASSERT_TRUE(s.Click("Menu/BonusCoin/FreeCoins"));
  // The 50 is AdsControl's default MoneyEarnEachTimeShow, which takes 11005 to 11055.
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), coins + 50);
  EXPECT_EQ(KnightMenuScene::Text(m.coinText), std::to_string(coins + 50));
  EXPECT_TRUE(KnightMenuScene::Shown("Menu/ShopPanel"));
  EXPECT_FALSE(KnightMenuScene::Shown("Menu/BonusCoin"));
  EXPECT_TRUE(s.h.LogContains("show reward video for free coin"));
}

// Loading counts as complete at 0.9, so the bar shows progress divided by 0.9, held at 1.
TEST(KnightMenu, TheLoadingBarShowsTheLoadsShareOfItsNinetyPerCent) {
  KnightMenuScene s;
  struct Case {
    float progress, slider;
    const char* label;
  };
  // 0.45 / 0.9 gives 0.5 and 50%; 0.3 / 0.9 gives a third, labelled 33%; 1 / 0.9 would be about
  // 1.11 and has to stop at 100%.
  for (Case c : {Case{0, 0, "0%"}, Case{0.45f, 0.5f, "50%"}, Case{0.3f, 1 / 3.0f, "33%"},
                 Case{0.9f, 1, "100%"}, Case{1, 1, "100%"}}) {
    s.menu().ShowProgress(c.progress);
    // Compared with a tolerance because the division is done in floating point.
    EXPECT_NEAR(s.menu().slider->value(), c.slider, 1e-5) << c.progress;
    EXPECT_EQ(KnightMenuScene::Text(s.menu().progressText), c.label) << c.progress;
  }
}

TEST(KnightMenu, LevelButtonSixLoadsTheGameOnItsMapThroughTheLoadingScreen) {
  KnightMenuScene s;
  // KnightState outlives the scenes, so a level left by an earlier test could otherwise pass for
  // the one picked here.
  state::KnightState::Current().SelectLevel(0);
  ASSERT_TRUE(s.Click("Menu/MainPanel/Play"));
  EXPECT_TRUE(KnightMenuScene::Shown("Menu/LevelSelector"));
  EXPECT_FALSE(KnightMenuScene::Shown("Menu/MainPanel"));
  // Uses the input driver directly, without the extra Step of Click, so the selection is checked
  // before another frame runs.
  ASSERT_TRUE(s.input.ClickButton("Menu/LevelSelector/Level6"));
  EXPECT_EQ(state::KnightState::Current().selectedLevel(), 5);
  ASSERT_TRUE(s.h.RunUntil([] { return KnightMenuScene::Active() == "KnightGame"; }, 2));
  // The new scene gets a few frames to start before its loader is looked up.
  s.h.Step(3);
  auto* loader = engine::FindObjectOfType<LevelLoader>();
  ASSERT_TRUE(loader);
  // Index 5 becomes map6.tmx, as the map files count from 1.
  EXPECT_EQ(loader->levelname, "map6.tmx");
  // Puts the shared selection back to the first level for the tests that follow.
  state::KnightState::Current().SelectLevel(0);
}

TEST(KnightMenu, TheBackKeyAndTheBackButtonLeadToTheHub) {
  // One pass for the key and one for the button, each from a fresh menu, because the first pass
  // ends in the hub.
  for (bool key : {true, false}) {
    KnightMenuScene s;
    if (key)
      s.input.BackKey();
    else
      ASSERT_TRUE(s.input.ClickButton("Menu/ButtonBack"));
    ASSERT_TRUE(s.h.RunUntil([] { return KnightMenuScene::Active() == "MainScene"; }, 1)) << key;
  }
}

// The address is the "moreGamesUrl" setting; only an https one is opened.
TEST(KnightMenu, MoreGamesOpensItsHttpsSettingAndStaysHiddenOtherwise) {
  struct Case {
    const char* url;
    bool shown;
  };
  // The empty setting, plain http and a foreign scheme must all be refused; only the https address
  // passes the prefix check in KnightState::moreGamesUrl.
  for (Case c :
       {Case{"", false}, Case{"http://apps.example.org/publisher", false},
        Case{"javascript:alert(1)", false}, Case{"https://apps.example.org/publisher", true}}) {
    SCOPED_TRACE(c.url);
    // The list of opened addresses is shared by the whole process, so it is cleared before each
    // case.
    engine::Application::Reset();
    // Set before the scene is built, since the button's visibility is checked without any later
    // refresh.
    engine::Settings::Set("moreGamesUrl", c.url);
    KnightMenuScene s;
    EXPECT_EQ(KnightMenuScene::Shown("Menu/MainPanel/MoreGames"), c.shown);
    // Called directly even when the button is hidden, so the method itself has to refuse a bad
    // address.
    s.menu().MoreGames();
    std::vector<std::string> opened = engine::Application::openedUrls();
    EXPECT_EQ(opened, c.shown ? std::vector<std::string>{c.url} : std::vector<std::string>{});
  }
  // Settings outlive the scene, so the last address must not leak into other tests.
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::sidegames::platformer::screens
