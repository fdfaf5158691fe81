// The knight platformer in a real window: the menu from the hub's castle to
// the first level by mouse clicks, then the knight steered by SDL's own key
// events and by the on-screen arrow and jump button under the mouse; and the
// castle's road in the game as shipped, English and Chinese, the same script
// as the headless one (the first five levels, their enemies, planks, chests,
// TNT, checkpoint and reload question) with its taps pushed as SDL's mouse
// events. With
// screenshots. Run by scripts/window_tests.sh knight (the menu and the
// controls; KNIGHT_SHOTS names their folder) and castle (the road;
// CASTLE_SHOTS, one folder per language under it) under Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/platformer/Character.h"
#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/platformer/level/LevelManager.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/platformer/testing/CastleRoadPlayer.h"
#include "game/testing/RoadPlayer.h"
#include "tests/window/WindowHands.h"

namespace {

namespace platformer = game::sidegames::platformer;

struct KnightWindow {
  engine::testing::TempFolder data;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  engine::SdlFrontEnd window{tests::window::PlayThroughWindow()};
  tests::window::WindowHands hands{h, window};
  const char* shots = std::getenv("KNIGHT_SHOTS");

  KnightWindow() {
    engine::PlayerPrefs::Open(data.path());
    platformer::state::KnightState::Current().SelectLevel(0);
    h.RegisterScene("KnightMenu", 0, [](engine::Scene&) { platformer::BuildKnightMenu(); });
    h.RegisterScene("KnightGame", 1, [](engine::Scene&) { platformer::BuildKnightGame(); });
    if (shots) std::filesystem::create_directories(shots);
  }
  ~KnightWindow() {
    if (::testing::Test::HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
    engine::PlayerPrefs::Close();
  }

  void Shot(const std::string& name) {
    hands.Draw();
    if (shots) window.SaveScreenshot((std::filesystem::path(shots) / (name + ".png")).string());
  }
  bool Click(const std::string& path) {
    auto at = engine::testing::InputDriver::ScreenCenterOf(engine::GameObject::Find(path));
    if (!at) return false;
    hands.Tap(*at);
    return true;
  }
  bool Press(const std::string& path) {
    auto at = engine::testing::InputDriver::ScreenCenterOf(engine::GameObject::Find(path));
    if (!at) return false;
    hands.Press(*at);
    return true;
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window.window());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    hands.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) hands.Step();
  }
  engine::Vector3 Knight() const {
    return platformer::level::LevelManager::Instance()->_player->transform()->position();
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST(KnightWindow, TheMenuOpensTheFirstLevelAndKeysAndOnScreenButtonsSteerTheKnight) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display server (run scripts/window_tests.sh knight)";
  KnightWindow g;
  ASSERT_TRUE(g.window.Open()) << SDL_GetError();
  g.h.Launch();
  g.Frames(2);
  g.Shot("knight-menu");
  ASSERT_TRUE(g.Click("Menu/MainPanel/Play"));
  g.Frames(2);
  g.Shot("knight-menu-levels");
  ASSERT_TRUE(g.Click("Menu/LevelSelector/Level1"));
  for (int i = 0; i < 100 && KnightWindow::Active() != "KnightGame"; ++i) g.hands.Step();
  ASSERT_EQ(KnightWindow::Active(), "KnightGame");
  g.Frames(60);  // the fade-in, and the knight has landed

  // Keys: right walks, space jumps.
  engine::Vector3 start = g.Knight();
  g.Key(SDLK_RIGHT, true);
  g.Frames(25);
  g.Key(SDLK_SPACE, true);
  g.Frames(6);
  EXPECT_GT(g.Knight().y, start.y + 0.8f);
  g.Shot("knight-keys-jump");
  g.Key(SDLK_SPACE, false);
  g.Frames(30);
  g.Key(SDLK_RIGHT, false);
  g.Frames(10);
  engine::Vector3 byKeys = g.Knight();
  EXPECT_GT(byKeys.x, start.x + 2);

  // The mouse as a finger: the right arrow held, then the jump button.
  ASSERT_TRUE(g.Press("HUD/TouchControls/RightButton"));
  g.Frames(25);
  g.hands.Release();
  g.Frames(5);
  EXPECT_GT(g.Knight().x, byKeys.x + 1.5f);
  float ground = g.Knight().y;
  ASSERT_TRUE(g.Click("HUD/TouchControls/JumpButton"));
  // A tap lets go at once: the short jump's top.
  float top = ground;
  for (int i = 0; i < 15; ++i) {
    g.hands.Step();
    if (g.Knight().y > top) {
      top = g.Knight().y;
      if (i == 4) g.Shot("knight-buttons-jump");
    }
  }
  EXPECT_GT(top, ground + 0.5f);
  g.Frames(60);
  EXPECT_FALSE(platformer::level::LevelManager::Instance()->_player->isDead);
  EXPECT_FALSE(g.hands.closed());
}

class CastleRoadWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(CastleRoadWindow, FromTheHubThroughTheFirstFiveLevelsAndBackByMouseClicks) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display server (run scripts/window_tests.sh knight)";
  const std::string language = GetParam();
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", (data / "data").string());
  engine::Application::Reset();
  platformer::state::KnightState::Current().Reset();
  tests::window::NumberedShots shots("CASTLE_SHOTS", language);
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
      hands.Draw();
      shots.Take(window, screen);
    };
    ASSERT_TRUE(road.AgreeToPrivacy());
    game::frame::LanguageManager::chosenLanguage = language;
    game::frame::LanguageManager::RefreshTexts();
    platformer::testing::CastleRoadPlayer castle(road);
    EXPECT_TRUE(castle.Run()) << castle.failure;
    EXPECT_EQ(castle.Unmet(), "");
    EXPECT_FALSE(hands.closed());
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
  }
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
  engine::Application::Reset();
  platformer::state::KnightState::Current().Reset();
  Game::Routing::RouterManager::s_hasEnteredMain = false;
  // The full registration hands the knight game the quiz's objects.
  game::sidegames::platformer::KnightExtensions::addShooter = nullptr;
  game::sidegames::platformer::KnightExtensions::buildGameScene = nullptr;
  game::frame::LanguageManager::chosenLanguage = "_en";
}

INSTANTIATE_TEST_SUITE_P(Languages, CastleRoadWindow, ::testing::Values("_en", "_ch"),
                         [](const auto& info) { return std::string(info.param).substr(1); });

}  // namespace
