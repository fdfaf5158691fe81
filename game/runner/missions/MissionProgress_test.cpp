// A run's mission progress: counters, reached goals, the distance bonus and
// the one completion, on the run HUD strip.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/missions/testing/MissionFixture.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/testing/CounterProbe.h"

namespace game::runner::missions {
namespace {

using level::LevelFactory;
using testing::MissionFixture;
using testing::MissionRow;
using testing::Targets;
using Event = void (MissionManager::*)(int);

// A label that is unset or whose object is gone counts as not green, and its colour is not read.
bool IsGreen(const MissionManager::Label& label) {
  return label && label->color == engine::Color::green();
}

// The spawn settings that a reached goal may clear. They are statics shared by all cases, so the
// test sets each to 1 before every activation.
std::array<int*, 5> SpawnStates() {
  return {&LevelFactory::leteceGorile, &LevelFactory::kopljeGorile, &LevelFactory::crveniDijamant,
          &LevelFactory::plaviDijamant, &LevelFactory::zeleniDijamant};
}

// Ties one target field to its event, label and spawn setting. The label is held by the address of
// the manager's static, because the label itself is only known after the activation.
struct KindCase {
  const char* name;
  int Targets::*target;
  Event event;
  MissionManager::Label* label;
  int* spawnState;  // cleared when reached; null: the builder is left alone
};

// Runs the same steps for eleven kinds with a target of 10: 4 leaves the goal open, 10 reaches it,
// and 12 must not count it a second time.
TEST(MissionProgress, EachEventCountsOnItsLabelAndReachesItsGoalOnce) {
  const KindCase cases[] = {
      {"baboons", &Targets::baboons, &MissionManager::BaboonEvent, &MissionManager::baboonsText,
       nullptr},
      {"fly baboons", &Targets::fly_baboons, &MissionManager::Fly_BaboonEvent,
       &MissionManager::fly_baboonsText, nullptr},
      {"boomerang", &Targets::boomerang_baboons, &MissionManager::Boomerang_BaboonEvent,
       &MissionManager::boomerang_baboonsText, nullptr},
      {"gorillas", &Targets::gorilla, &MissionManager::GorillaEvent, &MissionManager::gorillaText,
       nullptr},
      {"fly gorillas", &Targets::fly_gorilla, &MissionManager::Fly_GorillaEvent,
       &MissionManager::fly_gorillaText, &LevelFactory::leteceGorile},
      {"spear gorillas", &Targets::koplje_gorilla, &MissionManager::Koplje_GorillaEvent,
       &MissionManager::koplje_gorillaText, &LevelFactory::kopljeGorile},
      {"diamonds", &Targets::diamonds, &MissionManager::DiamondEvent, &MissionManager::diamondsText,
       nullptr},
      {"barrels", &Targets::barrels, &MissionManager::BarrelEvent, &MissionManager::barrelsText,
       nullptr},
      {"red", &Targets::red_diamonds, &MissionManager::RedDiamondEvent,
       &MissionManager::redDiamondsText, &LevelFactory::crveniDijamant},
      {"blue", &Targets::blue_diamonds, &MissionManager::BlueDiamondEvent,
       &MissionManager::blueDiamondsText, &LevelFactory::plaviDijamant},
      {"green", &Targets::green_diamonds, &MissionManager::GreenDiamondEvent,
       &MissionManager::greenDiamondsText, &LevelFactory::zeleniDijamant},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each kind, so that quest counts and completions do not carry over.
    MissionFixture f;
    Targets t;
    t.*c.target = 10;
    t.coins = 500;  // a second goal keeps the level going
    f.Load({MissionRow(t)});
    f.BuildRunHud();
    for (int* state : SpawnStates()) *state = 1;
    MissionManager::OdrediMisiju(0, false);
    MissionManager* m = MissionManager::Instance();
    ASSERT_TRUE(m);
    EXPECT_EQ((*c.label)->text, "0/10");
    (m->*c.event)(4);
    EXPECT_EQ((*c.label)->text, "4/10");
    EXPECT_FALSE(IsGreen(*c.label));
    (m->*c.event)(10);
    (m->*c.event)(12);  // beyond the target the count still shows
    EXPECT_EQ((*c.label)->text, "12/10");
    EXPECT_TRUE(IsGreen(*c.label));
    // Two goals were set and two events met the target of 10, yet only one goal is taken off.
    EXPECT_EQ(MissionManager::NumberOfQuests, 1);
    // Only the case's own setting may drop to 0. For a null spawnState no pointer matches, so all
    // five must still be 1.
    for (int* state : SpawnStates()) EXPECT_EQ(*state, state == c.spawnState ? 0 : 1);
    EXPECT_EQ(f.finished, 0);
  }
}

// The coin label shows "57" and not "57/60", since the target has a text of its own beside it.
// Both turn green at 60.
TEST(MissionProgress, CoinsShowTheCountAloneAndTurnTheTargetGreenToo) {
  MissionFixture f;
  f.Load({MissionRow({.coins = 60, .barrels = 3})});
  f.BuildRunHud();
  MissionManager::OdrediMisiju(0, false);
  MissionManager* m = MissionManager::Instance();
  m->CoinEvent(57);
  EXPECT_EQ(MissionManager::coinsText->text, "57");
  // The target text is a sibling of the coin label, so it is looked up through their common
  // parent.
  auto* target = MissionManager::coinsText->transform()->parent()->Find("Target Number");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->gameObject()->GetComponent<engine::TextMesh>()->text, "60");
  m->CoinEvent(60);
  EXPECT_TRUE(IsGreen(MissionManager::coinsText));
  EXPECT_EQ(target->gameObject()->GetComponent<engine::TextMesh>()->color, engine::Color::green());
  // An event of a kind the level does not ask for changes nothing.
  m->BaboonEvent(99);
  // One goal is left, the barrels: the coins are done, and the baboon event found no target to
  // meet.
  EXPECT_EQ(MissionManager::NumberOfQuests, 1);
}

// The run's coins come through one door: the count, the coin mission and
// the HUD, and one event each time; the run manager's own CoinAdded too.
TEST(MissionProgress, TheRunsCoinDoorTellsTheCoinMissionAndTheHud) {
  // Follows 57 coins and two doubled ones through the run manager: 57 + 2 + 2 = 61, which passes
  // the target of 60. The mission label and the HUD text must agree after each part.
  MissionFixture f;
  f.Load({MissionRow({.coins = 60})});
  f.BuildRunHud();
  auto* hud = engine::GameObject::Create("CoinsGamePlayText")->AddComponent<engine::TextMesh>();
  MissionManager::OdrediMisiju(0, false);
  run::Manage::coinsCollected = 0;  // a manager without its HUD keeps the count it found
  // Has to exist before the first coins are added, or it would miss that event.
  run::testing::CounterProbe probe;
  run::Manage::AddCoins(57);
  EXPECT_EQ(MissionManager::coinsText->text, "57");
  EXPECT_EQ(hud->text, "57");
  auto* manage = run::Manage::Instance();
  manage->PowerUp_doubleCoins = true;
  manage->CoinAdded();
  manage->CoinAdded();
  // The probe holds the amount of each event, not the running total; with doubling on, one coin
  // arrives as 2.
  EXPECT_EQ(probe.coins, (std::vector<int>{57, 2, 2}));
  EXPECT_EQ(run::Manage::coinsCollected, 61);
  EXPECT_EQ(MissionManager::coinsText->text, "61");
  EXPECT_TRUE(IsGreen(MissionManager::coinsText));
  EXPECT_EQ(hud->text, "61");
}

// Both goals fall without a frame in between. The first leaves one quest open, the second brings
// the count to 0 and must run the finishing steps exactly once.
TEST(MissionProgress, TheLastGoalsInOneFrameCompleteTheLevelOnce) {
  MissionFixture f;
  f.Load({MissionRow({.baboons = 2, .barrels = 1})});
  f.BuildRunHud();
  MissionManager::OdrediMisiju(0, false);
  MissionManager* m = MissionManager::Instance();
  m->BaboonEvent(2);
  EXPECT_EQ(MissionManager::NumberOfQuests, 1);
  EXPECT_FALSE(MissionManager::missionsComplete);
  m->BarrelEvent(1);
  EXPECT_EQ(MissionManager::NumberOfQuests, 0);
  EXPECT_TRUE(MissionManager::missionsComplete);
  EXPECT_TRUE(MissionManager::postavioFinish);
  // All three codes must arrive, once each and in this order.
  EXPECT_EQ(f.powerUps->codes, (std::vector<int>{-1, -2, -3}));
  EXPECT_EQ(f.invincible, 1);
  EXPECT_EQ(f.pauseOff, 1);
  EXPECT_EQ(f.finished, 1);
  // Later events only count on their labels.
  m->BaboonEvent(3);
  m->BarrelEvent(2);
  EXPECT_EQ(MissionManager::baboonsText->text, "3/2");
  EXPECT_EQ(MissionManager::NumberOfQuests, 0);
  EXPECT_EQ(f.finished, 1);
  EXPECT_EQ(f.powerUps->codes.size(), 3u);
  // A new activation may complete again.
  MissionManager::OdrediMisiju(0, false);
  // The activation clears the flag. If it stayed set, the next run would start as already
  // completed.
  EXPECT_FALSE(MissionManager::missionsComplete);
}

// A multiple of ten pays when it is first reached: 7 pays nothing, 10 pays 10, the repeated 10 and
// 13 pay nothing more, and 20 brings the total to 20. The coin goal of 999 stays open, so the
// level does not complete during the test.
TEST(MissionProgress, DistancePaysTenPointsAtEachNewMultipleOfTen) {
  MissionFixture f;
  f.Load({MissionRow({.coins = 999, .distance = 35})});
  f.BuildRunHud();
  MissionManager::OdrediMisiju(0, false);
  MissionManager* m = MissionManager::Instance();
  struct Step {
    float d;
    int points;
    const char* shown;
  } steps[] = {{0, 0, "0"},    {7, 0, "7"},    {10, 10, "10"}, {10, 10, "10"},
               {13, 10, "13"}, {20, 20, "20"}, {30, 30, "30"}};
  for (const Step& s : steps) {
    m->DistanceEvent(s.d);
    EXPECT_EQ(run::Manage::points, s.points) << s.d;
    EXPECT_EQ(MissionManager::distanceText->text, s.shown) << s.d;
  }
  // Seven events but only three payments, at 10, 20 and 30, so the points display is refreshed
  // three times.
  EXPECT_EQ(f.pointsShown, 3);
  EXPECT_FALSE(IsGreen(MissionManager::distanceText));
  // 35 reaches the goal without being a multiple of ten.
  m->DistanceEvent(35);
  EXPECT_TRUE(IsGreen(MissionManager::distanceText));
  EXPECT_EQ(MissionManager::NumberOfQuests, 1);
  // Past the goal the distance still pays, here the fourth ten, but the goal is not counted again.
  m->DistanceEvent(40);
  EXPECT_EQ(MissionManager::NumberOfQuests, 1);
  EXPECT_EQ(run::Manage::points, 40);
}

// The strip has labels for three missions, so the fourth kind, red diamonds, gets none. Its goal
// must still count, clear its spawn setting and complete the level.
TEST(MissionProgress, AFourthMissionCountsWithoutALabel) {
  MissionFixture f;
  f.Load({MissionRow({.baboons = 1, .gorilla = 1, .coins = 1, .red_diamonds = 2})});
  f.BuildRunHud();
  LevelFactory::crveniDijamant = 1;
  MissionManager::OdrediMisiju(0, false);
  EXPECT_EQ(MissionManager::NumberOfQuests, 4);
  EXPECT_FALSE(MissionManager::redDiamondsText);
  MissionManager* m = MissionManager::Instance();
  m->BaboonEvent(1);
  m->GorillaEvent(1);
  m->CoinEvent(1);
  // Three of four goals are met. The level must wait for the one that has no label.
  EXPECT_EQ(f.finished, 0);
  m->RedDiamondEvent(2);
  EXPECT_EQ(LevelFactory::crveniDijamant, 0);
  EXPECT_EQ(f.finished, 1);
}

// Checks two limits of the counting: it outlives the labels of the run scene, and it stops once
// the map popup has activated a level.
TEST(MissionProgress, OnlyARunsActivationCountsAndGoneLabelsAreLeftAlone) {
  MissionFixture f;
  f.Load({MissionRow({.barrels = 1})});
  f.BuildRunHud();
  MissionManager::OdrediMisiju(0, false);
  MissionManager* m = MissionManager::Instance();
  m->BarrelEvent(0);
  // The run scene goes; its labels read as gone, and a later event of the
  // same activation still reaches the goal without touching them.
  f.h.LoadScene("Other");
  ASSERT_EQ(MissionManager::Instance(), m);  // the manager survives
  EXPECT_FALSE(MissionManager::barrelsText);
  m->BarrelEvent(1);
  EXPECT_EQ(f.finished, 1);

  // The map popup's activation sets the same state but counts no run.
  MissionManager::OdrediMisiju(0, true);
  m->BarrelEvent(5);
  m->DistanceEvent(10);
  // The quest was set up again by the activation, and the 5 barrels, well past the target of 1,
  // did not take it off. The distance of 10 would have paid ten points in a run.
  EXPECT_EQ(MissionManager::NumberOfQuests, 1);
  EXPECT_EQ(f.finished, 1);
  EXPECT_EQ(run::Manage::points, 0);
}

}  // namespace
}  // namespace game::runner::missions
