#include "game/GameRegistration.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

TEST(GameRegistration, FirstSceneLeadsToTheHub) {
  engine::testing::TempFolder data;  // the start-up writes the sound switches
  engine::Settings::Set("dataDir", data.path().string());
  engine::testing::Harness h;
  game::RegisterAll();
  EXPECT_TRUE(engine::SceneManager::IsRegistered("_PrepareManagersScene"));
  h.Launch();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_PrepareManagersScene");
  ASSERT_TRUE(
      h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainScene"; }, 1.0));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
}
