// The restaurant's road in a real window, English and Chinese: the same
// script as the headless one (RestaurantRoad), its taps and drags pushed as
// SDL's own mouse events, a screenshot of each step. The game as shipped,
// offline, in a fresh data folder; the language chosen in the hub's
// settings. Run by scripts/window_tests.sh restaurant under Xvfb;
// RESTAURANT_SHOTS names the folder for the screenshots (one per language).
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
#include "game/frame/text/LanguageManager.h"
#include "game/shop/testing/ShopRoadPlayer.h"
#include "game/sidegames/restaurant/testing/RestaurantRoadPlayer.h"
#include "game/testing/LabelOverflow.h"
#include "game/testing/RoadPlayer.h"
#include "tests/window/WindowHands.h"

namespace {

using engine::Settings;

class RestaurantWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(RestaurantWindow, FromTheHubALevelWonAndLostAndAnAddOnBoughtByMouse) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display server (run scripts/window_tests.sh restaurant)";
  const std::string language = GetParam();
  engine::testing::TempFolder data;
  Settings::Set("dataDir", (data / "data").string());
  Settings::Set("remoteContentBase", "");  // as shipped: no server
  engine::Application::Reset();

  tests::window::NumberedShots shots("RESTAURANT_SHOTS", language);
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    engine::Screen::SetResolution(1280, 720);
    engine::SdlFrontEnd window(tests::window::PlayThroughWindow());
    ASSERT_TRUE(window.Open()) << SDL_GetError();
    tests::window::WindowHands hands(h, window);
    game::testing::RoadPlayer road(hands);
    road.onScreen = [&](const std::string& screen) {
      if (screen.rfind("restaurant-", 0) != 0) return;  // the hub's settings on the way
      hands.Draw();
      shots.Take(window, screen.substr(11));
      for (const auto& o : game::testing::MeasureLabels()) ADD_FAILURE() << screen << ": " << o.Describe();
    };
    ASSERT_TRUE(road.AgreeToPrivacy());
    game::shop::testing::ShopRoadPlayer settings(road, language);
    ASSERT_TRUE(settings.ChooseLanguage()) << settings.failure;
    game::sidegames::restaurant::testing::RestaurantRoadPlayer dine(road);
    EXPECT_TRUE(dine.Run()) << dine.failure;
    EXPECT_FALSE(hands.closed());
    if (HasFailure())
      for (const auto& e : engine::Log::Recent())
        if (e.level != engine::LogLevel::Info) std::cerr << "LOG " << e.text << "\n";
  }
  engine::PlayerPrefs::Close();
  Settings::Reset();
  engine::Application::Reset();
  // What a new process starts without.
  Game::Routing::RouterManager::s_hasEnteredMain = false;
  game::frame::LanguageManager::chosenLanguage = "_en";
}

INSTANTIATE_TEST_SUITE_P(Languages, RestaurantWindow, ::testing::Values("_en", "_ch"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
