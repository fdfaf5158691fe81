#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/store/Set.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/MapScenes.h"
#include "game/maps/levelmap/KameraMovement.h"

namespace game::maps {
namespace {

using frame::StagesParser;

TEST(IslandLevelWalk, TheMonkeyWalksToTheTappedOpenLevelAndOpensItsPopup) {
  engine::testing::Harness h;
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  maps::Register();
  h.Launch();
  StagesParser::SetsInGame.assign(6, frame::Set(20));
  for (auto& set : StagesParser::SetsInGame) set.stagesOnSet = 20;
  StagesParser::StarsPoNivoima.fill(-1);
  for (int k = 0; k < 6; ++k) StagesParser::StarsPoNivoima[k] = 1;
  h.LoadScene("_Mapa 1 Banana");
  h.RunFor(0.1);
  auto* map = engine::Query::FirstComponent<KameraMovement>();
  ASSERT_NE(map, nullptr);
  map->LevelTapped("Level9");  // locked
  h.RunFor(0.5);
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_FALSE(map->majmunceSeMrda);

  engine::testing::InputDriver input(h, engine::testing::InputDriver::Pointer::Mouse);
  ASSERT_TRUE(input.ClickButton("LevelsWorld0/Level4"));
  EXPECT_TRUE(h.RunUntil([&] { return KameraMovement::makniPopup == 1; }, 10.0));
  engine::Vector3 monkey = engine::GameObject::Find("HolderMajmun")->transform()->position();
  engine::Vector3 point = engine::GameObject::Find("IzmedjneTacke")->transform()->Find("4")->position();
  EXPECT_LT((monkey - point).sqrMagnitude(), 1e-6f);
  EXPECT_EQ(map->monkeyCurrentLevelIndex, KameraMovement::GetMapLevelIndex(4));
  EXPECT_EQ(StagesParser::currStageIndex, 3);
  EXPECT_EQ(StagesParser::currentLevel, 4);
  // With the popup open a second level tap does not walk.
  map->LevelTapped("Level2");
  h.RunFor(0.5);
  EXPECT_FALSE(map->majmunceSeMrda);
  EXPECT_EQ(map->monkeyCurrentLevelIndex, KameraMovement::GetMapLevelIndex(4));

  // The back key closes the popup, then leaves for the world map.
  input.BackKey();
  h.Step(2);
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_Mapa 1 Banana");
  input.BackKey();
  EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "All Maps"; }, 2.0));

  KameraMovement::makniPopup = 0;
  StagesParser::SetsInGame.clear();
  StagesParser::StarsPoNivoima.fill(-1);
  StagesParser::currStageIndex = 0;
  StagesParser::currentLevel = 1;
  StagesParser::nivoZaUcitavanje = 0;
}

}  // namespace
}  // namespace game::maps
