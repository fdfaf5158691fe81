// The hub's settings tabs and language list, and its shop, drawn offscreen
// by the window front end, as a player sees them. With
// HUB_PANELS_SCREENSHOT_DIR (HUB_SHOP_SCREENSHOT_DIR) set the frames are also
// saved there (scripts/hub_panels_screenshot.sh writes docs/hub-settings.png
// and docs/hub-languages.png, scripts/hub_shop_screenshot.sh
// docs/hub-shop-wardrobe.png, docs/hub-shop-powerups.png and
// docs/hub-shop-coins.png; with HUB_DAILY_SCREENSHOT_DIR the daily panel's
// docs/hub-daily-<language>.png and docs/hub-daily-gift-<language>.png).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/maps/MainScene.h"
#include "game/maps/rewards/CalendarTime.h"
#include "game/maps/testing/MapsStage.h"

namespace game::maps {
namespace {

// The hub in a fresh data folder, drawn by the window front end.
class HubPicture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::Set("dataDir", data.path().string()); }
  void TearDown() override {
    stage.reset();
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  // False when SDL cannot start here.
  bool OpenHub() {
    stage.emplace();
    if (!stage->Launch()) return false;
    input.emplace(stage->h);
    stage->h.LoadScene("MainScene");
    stage->h.RunFor(0.5);
    return true;
  }
  static engine::Vector2 ScreenPoint(std::string_view path) {
    auto p = engine::Camera::main()->WorldToScreenPoint(engine::GameObject::Find(path)->transform()->position());
    return {p.x, p.y};
  }
  void Tap(std::string_view path) { input->Tap(ScreenPoint(path)); }
  void RunFor(double seconds) { stage->h.RunFor(seconds); }
  static std::string Text(std::string_view path) {
    return engine::GameObject::Find(path)->GetComponent<engine::TextMesh>()->text;
  }

  engine::testing::TempFolder data;
  std::optional<testing::MapsStage> stage;
  std::optional<engine::testing::InputDriver> input;
};

class HubPanelsPicture : public HubPicture {};
class HubShopPicture : public HubPicture {};

TEST_F(HubPanelsPicture, TheSettingsTabsAndTheLanguageListAreDrawnReadably) {
  if (!OpenHub()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  auto shoot = [&](const char* file) { stage->Shoot("HUB_PANELS_SCREENSHOT_DIR", file); };
  Tap("ButtonSettings");
  RunFor(1.2);
  shoot("hub-settings.png");
  Tap("Settings i Language Scena/Settings Tabs/1 Language");
  RunFor(1.2);
  // Two swipes up the flags, four flags each, bring German into view.
  const std::string flags = "Settings i Language Scena/Language Tabs/";
  const float fourFlags = 4.0f * static_cast<float>(engine::Screen::width() / 14);
  for (int swipe = 0; swipe < 2; ++swipe) {
    const auto from = ScreenPoint(flags + "4");
    input->Drag(from, {from.x, from.y + fourFlags}, 20, 20);
    RunFor(1.0);
  }
  Tap(flags + "11");
  RunFor(0.2);
  shoot("hub-languages.png");
}

TEST_F(HubShopPicture, TheWardrobeAndThePowerUpsShowTheirPrices) {
  frame::StagesParser::unlockedWorlds.fill(false);
  frame::StagesParser::unlockedWorlds[1] = true;  // two of three items of each kind
  frame::StagesParser::currentMoney = 650;
  engine::PlayerPrefs::SetString("OtkljucaniItemi", "1#1#1");  // seen before: no "New" badges
  if (!OpenHub()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  auto shoot = [&](const char* file) { stage->Shoot("HUB_SHOP_SCREENSHOT_DIR", file); };
  Tap("Custumization");
  RunFor(1.0);
  const std::string hats = "Shop/3 Customize/Customize Tabovi/1Hats/";
  EXPECT_EQ(Text(hats + "Hats 1/Text/ime"), "Red Cap");
  EXPECT_EQ(Text(hats + "Hats 2/Polje za unos COINA U shopu - Shop/Coins Number"), "300");
  EXPECT_EQ(Text(hats + "Hats 2/Bedz - Popust/Text/Number"), "-25%");
  EXPECT_NE(engine::GameObject::Find(hats + "Hats 3/Zakkljucano"), nullptr) << "locked";
  Tap(hats + "Hats 2");  // centred and tried on
  RunFor(1.0);
  EXPECT_NE(engine::GameObject::Find("MonkeyHolder/VaziduZivivaz/ROOT/Hip/Spine/Chest/Neck/Head/1/Hat"), nullptr);
  shoot("hub-shop-wardrobe.png");
  RunFor(0.6);  // the tab lock after the wardrobe
  Tap("Shop/ButtonPowerUps");
  RunFor(1.0);
  EXPECT_EQ(Text("Shop/4 Power-Ups/Power-Ups Tabovi/Shop POWERUP Magnet/Text/ime"), "Magnet");
  shoot("hub-shop-powerups.png");
}

TEST_F(HubShopPicture, TheCoinsTabShowsTheVideoCardAndTheCoinsOwned) {
  frame::StagesParser::currentMoney = 650;
  if (!OpenHub()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  Tap("FreeCoins");
  RunFor(1.0);
  EXPECT_EQ(Text("Shop/1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo/Text/Watch Video"), "Watch Video");
  stage->Shoot("HUB_SHOP_SCREENSHOT_DIR", "hub-shop-coins.png");
}

// Day 6 of the series: its tile stands in the light; collected, the box shows
// the power-up it gives and how many, in both languages.
TEST_F(HubPicture, TheDailyPanelLightsTodayAndTheBoxShowsItsGift) {
  for (const char* language : {"_en", "_ch"}) {
    SCOPED_TRACE(language);
    engine::PlayerPrefs::SetString("VremeQuit", CalendarTime::Now().PlusSeconds(-86400).ToText());
    engine::PlayerPrefs::SetInt("LevelReward", 5);
    if (!OpenHub()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    engine::Camera::main()->GetComponent<MainScene>()->PromeniZastavu(MainScene::FlagNumber(language));
    RunFor(1.0);
    const std::string suffix = std::string(language).substr(1) + ".png";
    stage->Shoot("HUB_DAILY_SCREENSHOT_DIR", "hub-daily-" + suffix);
    Tap("DailyReward/ButtonCollect");
    RunFor(1.0);
    EXPECT_EQ(engine::GameObject::Find("DailyReward/Day 6 - Magic Box/Amount"), nullptr);
    stage->Shoot("HUB_DAILY_SCREENSHOT_DIR", "hub-daily-gift-" + suffix);
    stage.reset();
    engine::PlayerPrefs::Close();
  }
  frame::LanguageManager::chosenLanguage = "_en";
}

}  // namespace
}  // namespace game::maps
