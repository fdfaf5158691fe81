// A child's first ten minutes in a real window, from a fresh data folder:
// the scripted play-through with SDL's own mouse events and back key, once
// with English chosen and once with Chinese, in developer mode, a screenshot
// of each screen.
// Run by scripts/window_tests.sh first-ten-minutes under Xvfb;
// FIRST_TEN_MINUTES_SHOTS names the folder (a subfolder per language).
#include <SDL.h>
#include <gtest/gtest.h>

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
#include "game/maps/levelmap/KameraMovement.h"
#include "game/testing/BonusGateRoad.h"
#include "game/testing/FirstTenMinutes.h"
#include "tests/support/LaunchServers.h"
#include "tests/window/WindowHands.h"

namespace {

using engine::Settings;

class FirstTenMinutesWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstTenMinutesWindow, NoScreenIsLeftWithoutAWayOut) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display server (run scripts/window_tests.sh first-ten-minutes)";
  const std::string language = GetParam();
  engine::testing::TempFolder data;
  game::testing::LaunchServers servers(data.path());
  servers.ApplySettings();
  Settings::Set("dataDir", (data / "data").string());
  Settings::Set("deviceId", "RAW-ANDROID-ID-ten-minutes");
  Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
  // With the developer's console armed: it must leave every tap to the game.
  Settings::Set("developerMode", true);
  engine::Application::Reset();

  tests::window::NumberedShots shots("FIRST_TEN_MINUTES_SHOTS", language);
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    engine::Screen::SetResolution(1280, 720);
    engine::SdlFrontEnd window(tests::window::PlayThroughWindow());
    ASSERT_TRUE(window.Open()) << SDL_GetError();
    tests::window::WindowHands hands(h, window);
    game::testing::RoadPlayer road(hands);
    auto take = [&](const std::string& screen) {
      hands.Draw();
      shots.Take(window, screen);
    };
    game::testing::FirstTenMinutes play(road, [&] { hands.BackKey(); }, language);
    play.onScreen = take;
    EXPECT_TRUE(play.Run());
    for (const std::string& t : play.trapped) ADD_FAILURE() << t;
    for (const std::string& o : play.overflowing) ADD_FAILURE() << "text overflows: " << o;
    for (const std::string& g : road.unheardGuides) ADD_FAILURE() << "guide not heard: " << g;
    EXPECT_EQ(play.waysOut.size(), 8u);
    EXPECT_FALSE(hands.closed());
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
  }
  engine::PlayerPrefs::Close();
  Settings::Reset();
  engine::Application::Reset();
  // What a new process starts without.
  Game::Routing::RouterManager::s_hasEnteredMain = false;
  game::frame::StagesParser::allLevels.fill("");
  game::frame::StagesParser::StarsPoNivoima.fill(-1);
  game::maps::KameraMovement::makniPopup = 0;
  game::testing::BonusGateRoad::ForgetTheRoad();
  game::frame::LanguageManager::chosenLanguage = "_en";
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstTenMinutesWindow, ::testing::Values("_en", "_ch"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
