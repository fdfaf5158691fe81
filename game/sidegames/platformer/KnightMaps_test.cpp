// The 24 built-in levels, each loaded into the real game scene and played
// through by a scripted knight that holds right and jumps at gaps, walls and
// spikes: every level is finishable with the kit's jump, without a death.
#include <gtest/gtest.h>

#include <string>

#include "engine/util/ContentFolder.h"
#include "game/sidegames/platformer/MyManager.h"
#include "game/sidegames/platformer/TmxReader.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"

namespace game::sidegames::platformer {
namespace {

using testing::KnightGameScene;

constexpr int kLevels = 24;

// The parameter is the 0-based level, while the map files count from 1: 0 loads map1.tmx.
class KnightMap : public ::testing::TestWithParam<int> {};

TEST_P(KnightMap, LoadsAndAScriptedKnightRunsItToTheGateWithoutDying) {
  KnightGameScene s(GetParam());
  LevelLoader* loader = s.loader();
  ASSERT_TRUE(loader && loader->loaded) << "map" << GetParam() + 1 << ".tmx did not load";
  EXPECT_FALSE(s.h.LogContains("", engine::LogLevel::Error));
  engine::platformer::Character* knight = s.knight();
  ASSERT_NE(knight, nullptr);
  s.h.RunFor(0.6);  // the bounds are in force
  // The gate's x lies four tiles before the right edge: a map 100 wide has it at 96.
  float gate = float(loader->_width - 4);
  int deaths = 0;
  knight->onKill.Add([&] { ++deaths; });
  // The limit grows with the map: a width of 120 allows 120 / 3 + 10 = 50.
  bool done = s.h.RunUntil(
      [&] {
        s.Play();
        return deaths > 0 || knight->transform()->position().x >= gate;
      },
      loader->_width / 3.0 + 10);
  EXPECT_TRUE(done) << "stuck at x " << knight->transform()->position().x;
  // A death also ends the run with done true, so it needs its own check.
  EXPECT_EQ(deaths, 0) << "died at x " << knight->transform()->position().x;
}

INSTANTIATE_TEST_SUITE_P(Levels, KnightMap, ::testing::Range(0, kLevels),
                         [](const auto& info) { return "map" + std::to_string(info.param + 1); });

// Goes to the gate twice, before and after the princess is freed: the first visit may only show
// the tip, the second must finish the level.
TEST(KnightMaps, TheGateFinishesALevelOnlyAfterTheSwordHasFreedThePrincess) {
  KnightGameScene s(0);
  MyManager* my = MyManager::Instance();
  auto* princess = engine::GameObject::Find("Princess(Clone)");
  ASSERT_TRUE(my && princess);
  engine::platformer::Character* knight = s.knight();
  // Half a tile past the gate's x, so the knight stands clearly beyond its edge.
  float gate = float(s.loader()->_width - 4) + 0.5f;
  engine::Vector3 p = princess->transform()->position();
  knight->transform()->SetPosition({gate, p.y, 0});
  s.h.Step(2);
  EXPECT_TRUE(my->gameTip->activeSelf());
  EXPECT_FALSE(my->realCoinBox->activeSelf());
  // Close enough to the princess for the sword; the steps before and after Attack let the move and
  // the blow take effect.
  knight->transform()->SetPosition({p.x - 0.9f, p.y, 0});
  s.h.Step(2);
  my->Attack();
  s.h.Step(3);
  EXPECT_TRUE(my->canFinish);
  knight->transform()->SetPosition({gate, p.y, 0});
  s.h.Step(3);
  EXPECT_TRUE(my->realCoinBox->activeSelf());
  EXPECT_FALSE(knight->gameObject()->activeSelf());
  // Finishing level 0 stores 1 under "level".
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 1);
}

// Reads the map files without building a scene. Each width must exceed the one before, so two
// equal widths fail too.
TEST(KnightMaps, GrowLongerLevelByLevelAndAllReadCleanly) {
  int previous = 0;
  for (int n = 1; n <= kLevels; ++n) {
    std::string name = "map" + std::to_string(n) + ".tmx";
    std::optional<std::string> text =
        engine::ContentFolder::ReadText(LevelLoader::GetFilePath(name));
    ASSERT_TRUE(text) << name;
    // The callback returns true for each tile and places nothing.
    TmxReader reader(LevelLoader::kTileCount, [](const TmxTile&, std::string&) { return true; });
    ASSERT_TRUE(reader.Read(*text)) << name << " " << reader.error();
    EXPECT_EQ(reader.height(), 12) << name;
    EXPECT_GT(reader.width(), previous) << name;
    previous = reader.width();
  }
}

}  // namespace
}  // namespace game::sidegames::platformer
