// The 24 built-in levels, each loaded into the real game scene and played
// through by a scripted knight that holds right, jumps at gaps, walls and
// spikes and swings at enemies: every level is finishable with the kit's jump
// and sword, without a death or a bite;
// and the objects a level places, its switch laying its bridge across a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/util/ContentFolder.h"
#include "game/sidegames/platformer/level/KnightLevels.h"
#include "game/sidegames/platformer/level/TmxReader.h"
#include "game/sidegames/platformer/objects/MyPathMoverment.h"
#include "game/sidegames/platformer/objects/SpecialBlock.h"
#include "game/sidegames/platformer/objects/Victim.h"
#include "game/sidegames/platformer/state/MyManager.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"

namespace game::sidegames::platformer::level {
using objects::MyPathMoverment;
using objects::Objectype;
using objects::SpecialBlock;
using objects::Victim;
using objects::VictimType;
using state::MyManager;

namespace {

using testing::KnightGameScene;

// Also the upper bound of the parameter range, so the tests run with 0 to 23 and load map1 to
// map24.
constexpr int kLevels = 24;

class KnightMap : public ::testing::TestWithParam<int> {};

TEST_P(KnightMap, LoadsAndAScriptedKnightRunsItToTheGateWithoutDying) {
  KnightGameScene s(GetParam());
  LevelLoader* loader = s.loader();
  ASSERT_TRUE(loader && loader->loaded) << "map" << GetParam() + 1 << ".tmx did not load";
  EXPECT_FALSE(s.h.LogContains("", engine::LogLevel::Error));
  engine::platformer::Character* knight = s.knight();
  ASSERT_NE(knight, nullptr);
  // Kills are counted from here on, once the scene has settled.
  s.h.RunFor(0.6);  // the bounds are in force
  // Four units short of the map's right edge; the gate test below relies on the same distance.
  float gate = float(loader->_width - 4);
  int deaths = 0;
  knight->onKill.Add([&] { ++deaths; });
  bool done = s.h.RunUntil(
      [&] {
        s.Play();
        // A death ends the run early, so the messages below can name the spot where it happened
        // instead of where the time ran out.
        return deaths > 0 || knight->transform()->position().x >= gate;
      },
      loader->_width / 3.0 + 10);
  EXPECT_TRUE(done) << "stuck at x " << knight->transform()->position().x;
  EXPECT_EQ(deaths, 0) << "died at x " << knight->transform()->position().x;
  // Stricter than the death count: the knight can lose a life's worth of health and still reach
  // the gate.
  EXPECT_EQ(MyManager::Instance()->life, 3)
      << "bitten before x " << knight->transform()->position().x;
}

INSTANTIATE_TEST_SUITE_P(Levels, KnightMap, ::testing::Range(0, kLevels),
                         [](const auto& info) { return "map" + std::to_string(info.param + 1); });

TEST(KnightMaps, TheGateFinishesALevelOnlyAfterTheSwordHasFreedThePrincess) {
  KnightGameScene s(0);
  MyManager* my = MyManager::Instance();
  auto* princess = engine::GameObject::Find("Princess(Clone)");
  ASSERT_TRUE(my && princess);
  engine::platformer::Character* knight = s.knight();
  // Half a unit past the gate line, so the knight is placed clearly inside it.
  float gate = float(s.loader()->_width - 4) + 0.5f;
  engine::Vector3 p = princess->transform()->position();
  knight->transform()->SetPosition({gate, p.y, 0});
  s.h.Step(2);
  // With the princess still captive the gate shows its tip and does not open the result box.
  EXPECT_TRUE(my->gameTip->activeSelf());
  EXPECT_FALSE(my->realCoinBox->activeSelf());
  // Just to her left, within the sword's reach. Attack is then called directly, so the test does
  // not depend on the input layer.
  knight->transform()->SetPosition({p.x - 0.9f, p.y, 0});
  s.h.Step(2);
  my->Attack();
  s.h.Step(3);
  EXPECT_TRUE(my->canFinish);
  knight->transform()->SetPosition({gate, p.y, 0});
  s.h.Step(3);
  EXPECT_TRUE(my->realCoinBox->activeSelf());
  // Finishing takes the knight off the scene and stores progress: 1 after the first level, whose
  // index is 0.
  EXPECT_FALSE(knight->gameObject()->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 1);
}

TEST(KnightMaps, ALevelPlacesItsObjectsAndItsSwitchDropsTheBridgeAcrossTheGap) {
  KnightGameScene s(12);
  // Index 12 is the thirteenth level. The row is copied, since the list returned here is gone at
  // the end of the statement.
  const KnightLevel level = LoadKnightLevels()[12];
  std::map<VictimType, int> victims;
  // A type with no victims reads as 0 from the map, so an empty list in the table matches too.
  for (Victim* v : engine::FindObjectsOfType<Victim>()) ++victims[v->victimType];
  EXPECT_EQ(victims[VictimType::Enemy], int(level.enemies.size()));
  EXPECT_EQ(victims[VictimType::woodBox], int(level.woodBoxes.size()));
  EXPECT_EQ(victims[VictimType::TNT], int(level.tnt.size()));
  // Asserted, because the code below takes the first switch without checking that there is one.
  ASSERT_EQ(victims[VictimType::switcher], 1);
  EXPECT_EQ(int(engine::FindObjectsOfType<MyPathMoverment>().size()),
            int(level.movingPlatforms.size()));
  std::map<Objectype, int> blocks;
  for (SpecialBlock* b : engine::FindObjectsOfType<SpecialBlock>()) ++blocks[b->type];
  EXPECT_EQ(blocks[Objectype::tinySmallBlock], int(level.crumbleBlocks.size()));
  ASSERT_EQ(blocks[Objectype::fallRightBridge], 1);

  // The bridge stands at the gap's edge; the sword on the switch lays it across.
  auto* bridge = engine::GameObject::Find("Bridge(Clone)");
  ASSERT_TRUE(bridge);
  // Upright before the switch is struck; the wait below ends when the angle has come down to 0.
  EXPECT_NEAR(bridge->transform()->eulerAngles().z, 90, 0.01);
  engine::platformer::Character* knight = s.knight();
  engine::Vector3 lever = level.switches[0];
  knight->transform()->SetPosition({lever.x - 0.9f, lever.y + 0.3f, 0});
  s.h.Step(3);
  MyManager::Instance()->Attack();
  // The bridge falls over time, so the test polls for up to 5 s instead of checking right after
  // the blow.
  ASSERT_TRUE(
      s.h.RunUntil([&] { return std::abs(bridge->transform()->eulerAngles().z) < 0.01; }, 5));
  // The stored point is the bridge's near end, so the middle is half a length further: at x 40
  // with length 6 it is 43.
  engine::Vector3 mid{level.bridges[0].at.x + level.bridges[0].length / 2, level.bridges[0].at.y};
  // Set down a little above the bridge and left to drop, so that the collision holds him up and
  // not the placement.
  knight->transform()->SetPosition({mid.x, mid.y + 1, 0});
  s.h.RunFor(1);
  EXPECT_NEAR(knight->transform()->position().y, mid.y + 0.75f, 0.1f) << "stands on the bridge";
  EXPECT_FALSE(knight->isDead);
}

TEST(KnightMaps, GrowLongerLevelByLevelAndAllReadCleanly) {
  int previous = 0;
  for (int n = 1; n <= kLevels; ++n) {
    std::string name = "map" + std::to_string(n) + ".tmx";
    std::optional<std::string> text =
        engine::ContentFolder::ReadText(LevelLoader::GetFilePath(name));
    ASSERT_TRUE(text) << name;
    // The callback accepts each tile, so this checks the map text and its size without building
    // any objects.
    TmxReader reader(LevelLoader::kTileCount, [](const TmxTile&, std::string&) { return true; });
    ASSERT_TRUE(reader.Read(*text)) << name << " " << reader.error();
    EXPECT_EQ(reader.height(), 12) << name;
    // Strictly longer than the map before; starting from 0, the first needs a width of at least 1.
    EXPECT_GT(reader.width(), previous) << name;
    previous = reader.width();
  }
}

}  // namespace
}  // namespace game::sidegames::platformer::level
