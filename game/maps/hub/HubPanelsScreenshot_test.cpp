// The hub's settings tabs and language list, and its shop, drawn offscreen
// by the window front end, as a player sees them. With
// HUB_PANELS_SCREENSHOT_DIR (HUB_SHOP_SCREENSHOT_DIR) set the frames are also
// saved there (scripts/hub_panels_screenshot.sh writes docs/hub-settings.png
// and docs/hub-languages.png, scripts/hub_shop_screenshot.sh
// docs/hub-shop-wardrobe.png and docs/hub-shop-powerups.png).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/MainScene.h"
#include "game/maps/testing/MapsStage.h"

namespace game::maps {
namespace {

void Tap(engine::testing::InputDriver& input, std::string_view path) {
  auto p = engine::Camera::main()->WorldToScreenPoint(engine::GameObject::Find(path)->transform()->position());
  input.Tap({p.x, p.y});
}

TEST(HubPanelsPicture, TheSettingsTabsAndTheLanguageListAreDrawnReadably) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  {
    testing::MapsStage stage;
    if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    engine::testing::Harness& h = stage.h;
    engine::testing::InputDriver input(h);
    h.LoadScene("MainScene");
    h.RunFor(0.5);
    auto shoot = [&](const char* file) { stage.Shoot("HUB_PANELS_SCREENSHOT_DIR", file); };
    Tap(input, "ButtonSettings");
    h.RunFor(1.2);
    shoot("hub-settings.png");
    Tap(input, "Settings i Language Scena/Settings Tabs/1 Language");
    h.RunFor(1.2);
    Tap(input, "Settings i Language Scena/Language Tabs/11");
    h.RunFor(0.2);
    shoot("hub-languages.png");
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}

std::string Text(std::string_view path) {
  return engine::GameObject::Find(path)->GetComponent<engine::TextMesh>()->text;
}

TEST(HubShopPicture, TheWardrobeAndThePowerUpsShowTheirPrices) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  frame::StagesParser::unlockedWorlds.fill(false);
  frame::StagesParser::unlockedWorlds[1] = true;  // two of three items of each kind
  frame::StagesParser::currentMoney = 650;
  engine::PlayerPrefs::SetString("OtkljucaniItemi", "1#1#1");  // seen before: no "New" badges
  {
    testing::MapsStage stage;
    if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    engine::testing::Harness& h = stage.h;
    engine::testing::InputDriver input(h);
    h.LoadScene("MainScene");
    h.RunFor(0.5);
    auto shoot = [&](const char* file) { stage.Shoot("HUB_SHOP_SCREENSHOT_DIR", file); };
    Tap(input, "Custumization");
    h.RunFor(1.0);
    const std::string hats = "Shop/3 Customize/Customize Tabovi/1Hats/";
    EXPECT_EQ(Text(hats + "Hats 1/Text/ime"), "Red Cap");
    EXPECT_EQ(Text(hats + "Hats 2/Polje za unos COINA U shopu - Shop/Coins Number"), "300");
    EXPECT_EQ(Text(hats + "Hats 2/Bedz - Popust/Text/Number"), "-25%");
    EXPECT_NE(engine::GameObject::Find(hats + "Hats 3/Zakkljucano"), nullptr) << "locked";
    Tap(input, hats + "Hats 2");  // centred and tried on
    h.RunFor(1.0);
    EXPECT_NE(engine::GameObject::Find("MonkeyHolder/VaziduZivivaz/ROOT/Hip/Spine/Chest/Neck/Head/1/Hat"), nullptr);
    shoot("hub-shop-wardrobe.png");
    h.RunFor(0.6);  // the tab lock after the wardrobe
    Tap(input, "Shop/ButtonPowerUps");
    h.RunFor(1.0);
    EXPECT_EQ(Text("Shop/4 Power-Ups/Shop POWERUP Magnet/Text/ime"), "Magnet");
    shoot("hub-shop-powerups.png");
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::maps
