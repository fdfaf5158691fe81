/*
 * Checks the walk's arithmetic on literal points and waypoint lists, and a chest reward's grant
 * against the static power-up counts and the stored preference. The walk cases need no scene or
 * setup. The reward case launches a harness, sets the shared counts itself and clears them at its
 * end.
 */
#include "game/maps/levelmap/MonkeyWalk.h"

#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/levelmap/ChestReward.h"

namespace game::maps {
namespace {

using frame::StagesParser;

TEST(MonkeyWalk, EachStepTurnsToOneOfEightDirections) {
  // The axis and diagonal targets cover all eight indices, and the zero step covers the -1 answer.
  struct Case {
    engine::Vector2 target;
    int dir;
  } cases[] = {{{1, 0}, 7},  {{1, -1}, 0}, {{0, -1}, 1}, {{-1, -1}, 2}, {{-1, 0}, 3},
               {{-1, 1}, 4}, {{0, 1}, 5},  {{1, 1}, 6},  {{0, 0}, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(MonkeyWalk::FindAngleDir({0, 0}, c.target), c.dir) << c.target.x << "," << c.target.y;
}

TEST(MonkeyWalk, TheWalkReachesTheTappedLevelUnlessAnActiveTvStopsIt) {
  // The 3 in "tvtv3" is the TV's number, which tvStop reports; its waypoint index is 2.
  std::vector<std::string> names = {"1", "2", "tvtv3", "3", "4"};
  std::vector<bool> active = {true, true, true, true, true};
  auto route = MonkeyWalk::Plan(names, active, 0, 4, false);
  EXPECT_EQ(route.visited, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(route.tvStop, 3);
  // Declined or watched TVs let the monkey walk on to the level.
  route = MonkeyWalk::Plan(names, active, 0, 4, true);
  EXPECT_EQ(route.visited, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(route.tvStop, -1);
  // Walking backwards over the same list, a switched-off TV is an ordinary waypoint.
  active[2] = false;
  EXPECT_EQ(MonkeyWalk::Plan(names, active, 4, 0, false).visited,
            (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST(MonkeyWalk, TheSpeedIsTheSameDistancePerSecondAtAnyFrameRate) {
  // A gap of 10 steps 0.167 at 60 frames a second and 0.333 at 30, so both come to 10 units a
  // second.
  float at60 = MonkeyWalk::Speed(0, 10, 1.0f / 60) * 60;
  float at30 = MonkeyWalk::Speed(0, 10, 1.0f / 30) * 30;
  EXPECT_NEAR(at60, at30, 1e-4);
  // Near levels walk at the least step.
  EXPECT_NEAR(MonkeyWalk::Speed(3, 4, 1.0f / 60), 0.065f, 1e-6);
}

TEST(ChestReward, TheRewardIsGrantedOnceAndStored) {
  frame::testing::FixtureCatalog catalog;
  engine::testing::Harness h;
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  h.Launch();
  StagesParser::powerup_magnets = 2;
  StagesParser::powerup_doublecoins = 1;
  StagesParser::powerup_shields = 5;
  ChestReward reward;
  reward.Choose(1);
  EXPECT_EQ(reward.reward1Type, 2);
  EXPECT_EQ(reward.reward2Type, 1);
  reward.Grant();
  // The second call must add nothing: the two chosen counts rise by one, not by two.
  reward.Grant();
  EXPECT_EQ(StagesParser::powerup_doublecoins, 2);
  EXPECT_EQ(StagesParser::powerup_magnets, 3);
  EXPECT_EQ(StagesParser::powerup_shields, 5);
  // The stored order is double coins, magnets, shields.
  EXPECT_EQ(engine::PlayerPrefs::GetString("PowerUps"), "2#3#5");
  reward.Choose(4);
  EXPECT_EQ(reward.reward3Type, 3);
  // The counts are static and would otherwise carry over into later tests.
  StagesParser::powerup_magnets = StagesParser::powerup_doublecoins = StagesParser::powerup_shields = 0;
  engine::PlayerPrefs::Close();
  engine::Application::Reset();
}

}  // namespace
}  // namespace game::maps
