#include "game/GameRegistration.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

TEST(GameRegistration, FirstSceneLeadsToTheHub) {
  engine::testing::Harness h;
  game::RegisterAll();
  EXPECT_TRUE(engine::SceneManager::IsRegistered("_PrepareManagersScene"));
  h.Launch();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_PrepareManagersScene");
  ASSERT_TRUE(
      h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainScene"; }, 1.0));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
}
