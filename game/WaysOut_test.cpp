// The back key on every registered scene leads somewhere a child expects: the
// real game and content, past the consent, then each scene opened in turn and
// the back key pressed on it.
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineFind.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/stories/picturebook/PicStory.h"
#include "game/testing/BonusGateRoad.h"
#include "game/testing/FirstTenMinutes.h"
#include "game/testing/RoadPlayer.h"
#include "tests/support/LaunchServers.h"

namespace {

using engine::Settings;

constexpr const char* kQuits = "(the app closes)";

// Where back leads from the screens a child reaches; any other registered
// scene must at least lead away.
const std::map<std::string, std::string> kExpected = {
    {"MainScene", kQuits},
    {"All Maps", "MainScene"},
    {"All Maps Common", "MainScene"},
    {"_Mapa 1 Banana", "All Maps"},
    {"LevelSelection", "_Mapa 1 Banana"},
    {"MathGame", "LevelSelection"},
    {"KnightMenu", "MainScene"},
    {"KnightGame", "KnightMenu"},
    {"VideoScreen", "MainScene"},
    {"MainMenu", "MainScene"},
    {"MainMenuFull", "MainScene"},
    {"MainMenuSimple", "MainScene"},
    {"Menu-dine", "All Maps Common"},
    {"LevelSelection-dine", "Menu-dine"},
    {"Shop-dine", "Menu-dine"},
    {"Game-dine", "Game-dine"},  // the back key pauses the round; its panel leads out
};
// Screens that move on by themselves: the start-up, the runner's loader.
const std::set<std::string> kPassing = {"_PrepareManagersScene", "LoadingScene", "DineEntry"};

class WaysOut : public ::testing::Test {
 protected:
  void SetUp() override {
    servers.ApplySettings();
    Settings::Set("dataDir", (data / "data").string());
    Settings::Set("deviceId", "RAW-ANDROID-ID-back");
    Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
    engine::Application::Reset();
    game::RegisterAll();
    h.Launch();
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
  }
  ~WaysOut() override {
    engine::PlayerPrefs::Close();
    // What a new process starts without.
    Game::Routing::RouterManager::s_hasEnteredMain = false;
    game::frame::StagesParser::allLevels.fill("");
    game::frame::StagesParser::StarsPoNivoima.fill(-1);
    game::maps::KameraMovement::makniPopup = 0;
    game::testing::BonusGateRoad::ForgetTheRoad();
    Settings::Reset();
    engine::Application::Reset();
  }

  engine::testing::TempFolder data;
  game::testing::LaunchServers servers{data.path()};
  engine::testing::Harness h;
  game::testing::HarnessHands hands{h};
  game::testing::RoadPlayer road{hands};
  engine::testing::InputDriver input{h};
};

TEST_F(WaysOut, EveryRegisteredSceneHasAWayBack) {
  {
    ASSERT_TRUE(road.AgreeToPrivacy());
    for (const std::string& scene : engine::SceneManager::RegisteredNames()) {
      if (kPassing.contains(scene)) continue;
      SCOPED_TRACE(scene);
      h.LoadScene(scene);
      h.RunFor(1.5);
      ASSERT_EQ(road.Active(), scene) << "left by itself";
      engine::Application::Reset();
      input.BackKey();
      h.RunUntil([&] { return road.Active() != scene || engine::Application::isQuitting(); }, 4.0);
      const std::string reached = engine::Application::isQuitting() ? kQuits : road.Active();
      if (auto it = kExpected.find(scene); it != kExpected.end())
        EXPECT_EQ(reached, it->second);
      else
        EXPECT_NE(reached, scene) << "the back key left the child here";
    }
  }
}

// A book read to its end lands on the first island's map, whose levels take
// taps at once.
TEST_F(WaysOut, AfterABookTheLevelMapTakesTaps) {
  ASSERT_TRUE(road.AgreeToPrivacy());
  Game::Routing::RouterManager::Instance().Navigate("PicStory");
  ASSERT_TRUE(road.WaitForScene("PicStory"));
  auto* reader = engine::FindObjectOfType<PicBook::PicStory>(false);
  ASSERT_NE(reader, nullptr);
  for (int i = 0; i < 20 && road.Active() == "PicStory"; ++i) {
    reader->NextPage();
    h.RunFor(0.2);
  }
  ASSERT_TRUE(road.WaitForScene("_Mapa 1 Banana"));
  EXPECT_TRUE(road.PlayMapLevel(1));
  EXPECT_TRUE(road.WaitForScene("LevelSelection"));
}

// The buttons a child taps answer with their sound: the result's next arrow
// clicks, the hub monkey speaks; a language flag answers with its check mark
// alone.
TEST_F(WaysOut, FlagsTheResultArrowAndTheMonkeySound) {
  auto& audio = h.engine().Service<engine::AudioSystem>();
  auto played = [&](const std::string& source) {
    const auto& plays = audio.plays();
    return std::any_of(plays.begin(), plays.end(), [&](const auto& p) { return p.source == source; });
  };
  ASSERT_TRUE(road.AgreeToPrivacy());
  ASSERT_TRUE(road.Tap("ButtonSettings"));
  road.RunFor(0.8);
  ASSERT_TRUE(road.Tap("Settings i Language Scena/Settings Tabs/1 Language"));
  road.RunFor(0.8);
  audio.ClearPlays();
  ASSERT_TRUE(road.Tap("Settings i Language Scena/Language Tabs/1"));
  EXPECT_FALSE(played("Button_OpenLevel")) << "the flag";
  input.BackKey();
  road.RunFor(0.8);
  input.BackKey();
  road.RunFor(0.8);
  audio.ClearPlays();
  ASSERT_TRUE(road.Tap("ZozedorIdediva_LP"));
  road.RunFor(0.2);
  EXPECT_TRUE(played("VoiceJump1")) << "the monkey";

  ASSERT_TRUE(road.OpenIslandsFromHub() && road.OpenIsland(0) && road.PlayMapLevel(1));
  ASSERT_TRUE(road.PlaySubLevel(1) && road.PlayLesson("lesson"));
  audio.ClearPlays();
  ASSERT_TRUE(road.NextFromPopup());
  road.RunFor(0.1);
  EXPECT_TRUE(played("Button_OpenLevel")) << "the result's arrow";
}

// The first ten minutes as a child plays them, headless, in either language
// and with the developer's console armed: no screen on the way is left
// without a way out and every lesson's guide line is heard (the window run
// takes the screenshots).
class FirstTenMinutesHeadless : public WaysOut,
                                public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
 protected:
  void SetUp() override {
    Settings::Set("developerMode", std::get<1>(GetParam()));
    WaysOut::SetUp();
  }
};

TEST_P(FirstTenMinutesHeadless, LeaveNoScreenWithoutAWayOut) {
  game::testing::FirstTenMinutes play(road, [&] { input.BackKey(); }, std::get<0>(GetParam()));
  EXPECT_TRUE(play.Run());
  EXPECT_EQ(play.gateFailure, "");
  EXPECT_TRUE(play.trapped.empty()) << play.trapped.front();
  for (const std::string& o : play.overflowing) ADD_FAILURE() << "text overflows: " << o;
  for (const std::string& g : road.unheardGuides) ADD_FAILURE() << "guide not heard: " << g;
  EXPECT_EQ(play.waysOut.size(), 8u);
  EXPECT_EQ(engine::PlayerPrefs::GetString("AllLevels").substr(0, 5), "1#3#0")
      << "the declined reset kept level 1's stars";
  EXPECT_EQ(engine::PlayerPrefs::GetString("BonusLevel").substr(0, 2), "1#")
      << "the first gate's chest is taken";
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstTenMinutesHeadless,
                         ::testing::Combine(::testing::Values("_en", "_ch"), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) + 1) +
                                  (std::get<1>(info.param) ? "_developerMode" : "");
                         });

}  // namespace
