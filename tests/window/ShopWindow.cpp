// The shop's road in a real window, English and Chinese: the same script as
// the headless one, its taps pushed as SDL's own mouse events, a screenshot
// of each step. The game as shipped, offline, in a fresh data folder. Run by
// scripts/window_tests.sh shop under Xvfb; SHOP_SHOTS names the folder for
// the screenshots (one folder per language).
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/WatchVideoProperties.h"
#include "game/shop/testing/ShopRoadPlayer.h"
#include "game/testing/LabelOverflow.h"
#include "game/testing/RoadPlayer.h"
#include "tests/window/WindowHands.h"

namespace {

using engine::Settings;
using game::frame::StagesParser;

class ShopWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(ShopWindow, OfflineAHatIsEarnedBoughtAndWornByMouseClicks) {
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "no display server (run scripts/window_tests.sh shop)";
  const std::string language = GetParam();
  engine::testing::TempFolder data;
  Settings::Set("dataDir", (data / "data").string());
  Settings::Set("remoteContentBase", "");  // as shipped: no server
  engine::Application::Reset();
  StagesParser::currentMoney = 0;
  game::shop::WatchVideoProperties::odgledanVideo = false;

  std::filesystem::path shots;
  if (const char* root = std::getenv("SHOP_SHOTS")) {
    shots = std::filesystem::path(root) / language.substr(1);
    std::filesystem::create_directories(shots);
  }
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    engine::Screen::SetResolution(1280, 720);
    engine::SdlFrontEnd window(
        {.window = true, .vsync = false, .softwareRenderer = true, .audio = false});
    ASSERT_TRUE(window.Open()) << SDL_GetError();
    tests::window::WindowHands hands(h, window);
    game::testing::RoadPlayer road(hands);
    int shot = 0;
    road.onScreen = [&](const std::string& screen) {
      hands.Draw();
      char name[16];
      std::snprintf(name, sizeof name, "%02d-", ++shot);
      if (!shots.empty()) window.SaveScreenshot((shots / (name + screen + ".png")).string());
      for (const auto& o : game::testing::MeasureLabels())
        ADD_FAILURE() << screen << ": " << o.Describe();
    };
    ASSERT_TRUE(road.AgreeToPrivacy());
    game::shop::testing::ShopRoadPlayer shop(road, language);
    EXPECT_TRUE(shop.Run()) << shop.failure;
    EXPECT_EQ(StagesParser::currentMoney, StagesParser::watchVideoReward - 300);
    EXPECT_FALSE(hands.closed());
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
  }
  engine::PlayerPrefs::Close();
  Settings::Reset();
  engine::Application::Reset();
  // What a new process starts without.
  Game::Routing::RouterManager::s_hasEnteredMain = false;
  StagesParser::currentMoney = 0;
  StagesParser::svekupovineGlava.clear();
  game::shop::ShopManagerFull::AktivanSesir = -1;
  game::frame::LanguageManager::chosenLanguage = "_en";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopWindow, ::testing::Values("_en", "_ch"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
