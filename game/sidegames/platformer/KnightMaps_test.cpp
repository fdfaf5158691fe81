// The 24 built-in levels, each loaded into the real game scene and played
// through by a scripted knight that holds right and jumps at gaps, walls and
// spikes: every level is finishable with the kit's jump, without a death.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/platformer/KillOnTouch.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/testing/Harness.h"
#include "engine/util/ContentFolder.h"
#include "game/sidegames/platformer/LevelLoader.h"
#include "game/sidegames/platformer/LevelManager.h"
#include "game/sidegames/platformer/MainMenu.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/sidegames/platformer/TmxReader.h"

namespace game::sidegames::platformer {
namespace {

namespace kit = engine::platformer;
using engine::Physics2D;
using engine::QueryTriggers;
using engine::Vector2;

constexpr int kLevels = 24;
constexpr int kFloorMask = (1 << kit::kGroundLayer) | (1 << kit::kOneWayLayer);

// What the player sees just ahead of the knight's feet.
bool ObstacleAhead(const kit::Character& k) {
  engine::Vector3 p = k.transform()->position();
  float front = p.x + 0.4f, feet = p.y - 0.75f;
  bool gap = !Physics2D::Raycast({front + 0.5f, feet + 0.1f}, {0, -1}, 2.5f, kFloorMask,
                                 QueryTriggers::Ignore);
  auto wall = Physics2D::Raycast({front, feet + 0.3f}, {1, 0}, 0.6f, 1 << kit::kGroundLayer,
                                 QueryTriggers::Ignore);
  bool spikes = false;
  for (engine::Collider2D* c : Physics2D::OverlapBoxAll({front + 0.9f, feet + 0.3f}, {1.2f, 0.5f}, 0,
                                                        Physics2D::AllLayers, QueryTriggers::Collide))
    spikes = spikes || c->GetComponent<kit::KillOnTouch>() != nullptr;
  return gap || (wall && wall.normal.x < -0.9f) || spikes;
}

class KnightMap : public ::testing::TestWithParam<int> {};

TEST_P(KnightMap, LoadsAndAScriptedKnightRunsItToTheGateWithoutDying) {
  engine::testing::Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  MainMenu::selectedLevel = GetParam();
  h.RegisterScene("KnightGame", 0, [](engine::Scene&) { BuildKnightGame(); });
  h.RegisterScene("KnightMenu", 1, [](engine::Scene&) {});
  h.Launch();
  h.Step(3);
  auto* loader = engine::FindObjectOfType<LevelLoader>();
  ASSERT_TRUE(loader && loader->loaded) << "map" << GetParam() + 1 << ".tmx did not load";
  EXPECT_FALSE(h.LogContains("", engine::LogLevel::Error));
  kit::Character* knight = LevelManager::Instance()->_player.Get();
  ASSERT_NE(knight, nullptr);
  h.RunFor(0.6);  // the bounds are in force
  float gate = float(loader->_width - 4);
  int deaths = 0;
  knight->onKill.Add([&] { ++deaths; });
  knight->RunStart();
  bool done = h.RunUntil(
      [&] {
        knight->SetHorizontalMove(1);
        if (knight->controller()->isGrounded() && ObstacleAhead(*knight)) knight->JumpStart();
        return deaths > 0 || knight->transform()->position().x >= gate;
      },
      loader->_width / 3.0 + 10);
  EXPECT_TRUE(done) << "stuck at x " << knight->transform()->position().x;
  EXPECT_EQ(deaths, 0) << "died at x " << knight->transform()->position().x;
}

INSTANTIATE_TEST_SUITE_P(Levels, KnightMap, ::testing::Range(0, kLevels),
                         [](const auto& info) { return "map" + std::to_string(info.param + 1); });

TEST(KnightMaps, GrowLongerLevelByLevelAndAllReadCleanly) {
  int previous = 0;
  for (int n = 1; n <= kLevels; ++n) {
    std::string name = "map" + std::to_string(n) + ".tmx";
    std::optional<std::string> text =
        engine::ContentFolder::ReadText(LevelLoader::GetFilePath(name));
    ASSERT_TRUE(text) << name;
    long tiles = 0;
    TmxReader reader(LevelLoader::kTileCount, [&](const TmxTile&, std::string&) { return ++tiles > 0; });
    ASSERT_TRUE(reader.Read(*text)) << name << " " << reader.error();
    EXPECT_EQ(reader.height(), 12) << name;
    EXPECT_GT(reader.width(), previous) << name;
    previous = reader.width();
  }
}

}  // namespace
}  // namespace game::sidegames::platformer
