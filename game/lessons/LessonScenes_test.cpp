/*
 * Drives the registered scenes through a harness as a player would, by back key and by tap, and
 * checks which scene is active afterwards. Both tests point the data folder at a temporary one
 * before the harness starts and close PlayerPrefs before that folder goes.
 */
#include "game/lessons/LessonScenes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/store/StagesParser.h"

namespace {

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

TEST(LessonScenes, BackKeyWalksFromTheLessonToTheHubThroughTheRegisteredScenes) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  {
    // The inner block ends the harness before the settings are reset and the temporary folder is
    // removed.
    engine::testing::Harness h;
    game::RegisterAll();
    for (const char* name :
         {"MathGame", "LevelSelection", "All Maps", "All Maps Common", "_Mapa 1 Banana",
          "_Mapa 6 Ice", "LoadingScene", "_Tutorial Level", "_Bonus Level Clouds"})
      EXPECT_TRUE(engine::SceneManager::IsRegistered(name)) << name;
    h.Launch();
    h.LoadScene("MainScene");
    h.LoadScene("MathGame");
    ASSERT_NE(game::frame::LoadingDoor::Instance(), nullptr);
    engine::testing::InputDriver input(h);
    // Static state that picks the level map: with 0 the way back from the level selection leads to
    // _Mapa 1 Banana.
    game::frame::StagesParser::currSetIndex = 0;

    input.BackKey();
    h.RunFor(0.6);
    EXPECT_EQ(Active(), "MathGame");  // the door is closing
    // Together with the 0.6 s above this bounds the change of scene: later than 0.6 s, at most
    // about 1.1 s after the key.
    ASSERT_TRUE(h.RunUntil([] { return Active() == "LevelSelection"; }, 0.5));
    // Each back press leads one level up: level map, world map (behind the
    // island map's 1.1 s door), hub.
    for (const char* next : {"_Mapa 1 Banana", "All Maps", "MainScene"}) {
      input.BackKey();
      ASSERT_TRUE(h.RunUntil([next] { return Active() == next; }, 2.0)) << next;
    }
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}

TEST(LessonScenes, TheWayBackSitsInACornerAndATapInTheMiddleOfTheBoardStays) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    h.LoadScene("MathGame");
    h.Step();
    engine::testing::InputDriver input(h);
    game::frame::StagesParser::currSetIndex = 0;
    input.Tap({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
    // Long enough for the door to close and the scene to change, had the tap hit the way back.
    h.RunFor(2.0);
    EXPECT_EQ(Active(), "MathGame");
    const auto corner = engine::testing::InputDriver::ScreenCenterOf(
        engine::GameObject::Find("Main Camera/ButtonBack"));
    // Without a screen position there is nothing to tap, so the test stops here.
    ASSERT_TRUE(corner);
    EXPECT_LT(corner->x, engine::Screen::width() * 0.1f);
    EXPECT_LT(corner->y, engine::Screen::height() * 0.15f);  // from the bottom
    input.Tap(*corner);
    EXPECT_TRUE(h.RunUntil([] { return Active() == "LevelSelection"; }, 2.0));
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}

}  // namespace
