// The main road in a real window: the same play-through as the headless one,
// its taps pushed as SDL's own mouse events into the window, and a
// screenshot of each screen it reaches. Run by scripts/window_tests.sh main-road
// under Xvfb; MAIN_ROAD_SHOTS names the folder for the screenshots.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/store/StagesParser.h"
#include "game/testing/RoadPlayer.h"
#include "tests/support/LaunchServers.h"
#include "tests/window/WindowHands.h"

namespace {

using engine::Settings;

TEST(MainRoadWindow, TheRoadIsPlayedWithMouseClicksInAWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display server (run scripts/window_tests.sh main-road)";
  engine::testing::TempFolder data;
  game::testing::LaunchServers servers(data.path());
  servers.ApplySettings();
  Settings::Set("dataDir", (data / "data").string());
  Settings::Set("deviceId", "RAW-ANDROID-ID-window");
  Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
  engine::Application::Reset();

  const char* shots = std::getenv("MAIN_ROAD_SHOTS");
  if (shots) std::filesystem::create_directories(shots);
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    // Fits a 1920x1080 display unscaled: window pixels are screen pixels.
    engine::Screen::SetResolution(1280, 720);
    engine::SdlFrontEnd window(tests::window::PlayThroughWindow());
    ASSERT_TRUE(window.Open()) << SDL_GetError();
    tests::window::WindowHands hands(h, window);
    game::testing::RoadPlayer road(hands);
    std::vector<std::string> taken;
    road.onScreen = [&](const std::string& screen) {
      taken.push_back(screen);
      hands.Draw();
      if (shots) window.SaveScreenshot((std::filesystem::path(shots) / (screen + ".png")).string());
    };

    ASSERT_TRUE(road.AgreeToPrivacy());
    ASSERT_TRUE(road.OpenIslandsFromHub());
    ASSERT_TRUE(road.OpenIsland(0));
    ASSERT_TRUE(road.PlayMapLevel(1));
    for (int sub = 1; sub <= 3; ++sub) {
      ASSERT_TRUE(road.PlaySubLevel(sub)) << sub;
      ASSERT_TRUE(road.PlayLesson("lesson-" + std::to_string(sub))) << sub;
      ASSERT_TRUE(road.NextFromPopup()) << sub;
    }
    ASSERT_TRUE(road.WaitForScene("_Mapa 1 Banana"));
    road.onScreen("island-map-after");
    EXPECT_FALSE(hands.closed());
    EXPECT_EQ(game::frame::StagesParser::allLevels[0], "1#3#0");
    EXPECT_EQ(game::testing::RoadPlayer::CardStars(1), 3);
    EXPECT_TRUE(engine::Application::hasWindowFrontEnd());
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
  }
  engine::PlayerPrefs::Close();
  Settings::Reset();
  engine::Application::Reset();
}

}  // namespace
