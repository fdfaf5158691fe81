// The run HUD's mission strip as OdrediIkonice fills it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/missions/testing/MissionFixture.h"

namespace game::runner::missions {
namespace {

using level::LevelFactory;
using testing::MissionFixture;
using testing::MissionRow;
using testing::Targets;

// Looked up anew on each call, so no test keeps a pointer into another test's scene. The run HUD
// must be built first, as the result of the find is used directly.
engine::Transform* Strip() {
  return engine::GameObject::Find("_GameManager/Gameplay Scena Interface/_TopMissions")
      ->transform();
}

engine::Vector3 At(const char* anchor) { return Strip()->Find(anchor)->localPosition(); }

// Compares each axis apart and adds the anchor's name, so a failure tells which slot is off and on
// which axis.
void ExpectAt(const char* anchor, engine::Vector3 p) {
  engine::Vector3 a = At(anchor);
  EXPECT_FLOAT_EQ(a.x, p.x) << anchor;
  EXPECT_FLOAT_EQ(a.y, p.y) << anchor;
  EXPECT_FLOAT_EQ(a.z, p.z) << anchor;
}

// The slot anchor an object now hangs under, "" when none.
std::string SlotOf(const std::string& name) {
  // The path asks for a direct child of the anchor, so an icon still waiting under "MissionIcons"
  // gives "".
  for (const char* anchor : {"Mission1", "Mission2", "Mission3"})
    if (Strip()->Find(std::string(anchor) + "/" + name)) return anchor;
  return "";
}

// Loads a single row, which is why the level index is 0. The HUD has to stand before OdrediMisiju
// runs, because that call fills it; false selects the run rather than the map.
struct HudFixture : MissionFixture {
  void Run(const Targets& t) {
    Load({MissionRow(t)});
    BuildRunHud();
    MissionManager::OdrediMisiju(0, false);
  }
};

// A lone mission sits at x 7, and the two unused anchors stay at y 7, off the strip's line.
TEST(MissionHud, OneBarrelMissionTakesTheMiddleOfTheStrip) {
  HudFixture f;
  f.Run({.barrels = 5});
  EXPECT_EQ(SlotOf("Bure"), "Mission1");
  EXPECT_EQ(SlotOf("TextField Mission1"), "Mission1");
  EXPECT_TRUE(Strip()->Find("Mission1/Bure")->gameObject()->activeSelf());
  engine::Transform* field = Strip()->Find("Mission1/TextField Mission1");
  EXPECT_TRUE(field->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(field->localPosition().z, -0.1f);
  EXPECT_EQ(MissionManager::barrelsText->text, "0/5");
  EXPECT_TRUE(MissionManager::barrelsTextEffects);
  ExpectAt("Mission1", {7, 0, 0});
  ExpectAt("Mission2", {0, 7, 0});
  ExpectAt("Mission3", {0, 7, 0});
}

// Gorilla is kind 4 and distance kind 9, so gorilla comes first. The anchors lie 3 to each side of
// the middle: 7 - 3 = 4.5 + -0.5 is not used, the values are simply 4.5 and 10.5, whose mean is
// 7.5.
TEST(MissionHud, TwoMissionsShareTheStrip) {
  HudFixture f;
  f.Run({.gorilla = 4, .distance = 120});
  EXPECT_EQ(SlotOf("Gorila"), "Mission1");
  EXPECT_EQ(SlotOf("Distance"), "Mission2");
  EXPECT_EQ(SlotOf("TextFieldSplit Mission2"), "Mission2");
  EXPECT_EQ(MissionManager::distanceText->text, "0");
  ExpectAt("Mission1", {4.5f, 0, 0});
  ExpectAt("Mission2", {10.5f, 0, 0});
  ExpectAt("Mission3", {0, 7, 0});
}

// Kinds 2, 8 and 13 fill the slots in that order, 6 units apart. The expected quotas equal 7
// divided by the target: 7 / 2 = 3.5 for the flying baboons and 7 / 1 = 7 for the green diamond.
TEST(MissionHud, ThreeMissionsTakeTheirSlotsInKindOrderWithTheirQuotas) {
  HudFixture f;
  f.Run({.fly_baboons = 2, .coins = 150, .green_diamonds = 1});
  EXPECT_EQ(SlotOf("Babun Leteci"), "Mission1");
  EXPECT_EQ(SlotOf("Coin"), "Mission2");
  EXPECT_EQ(SlotOf("Zeleni Dijamant"), "Mission3");
  engine::Transform* split = Strip()->Find("Mission2/TextFieldSplit Mission2");
  ASSERT_TRUE(split);
  auto label = [&](const char* name) {
    return split->GetChild(0)->Find(name)->gameObject()->GetComponent<engine::TextMesh>();
  };
  EXPECT_EQ(label("Target Number")->text, "150");
  EXPECT_EQ(label("Current Number")->text, "0");
  // The manager's coin label must be the count and not the target, since progress overwrites its
  // text.
  EXPECT_EQ(MissionManager::coinsText.Get(), label("Current Number"));
  EXPECT_EQ(MissionManager::fly_baboonsText->text, "0/2");
  EXPECT_EQ(MissionManager::greenDiamondsText->text, "0/1");
  EXPECT_FLOAT_EQ(LevelFactory::leteciBabuni_Kvota, 3.5f);
  EXPECT_FLOAT_EQ(LevelFactory::leteciBabuni_Kvota_locked, 3.5f);
  EXPECT_FLOAT_EQ(LevelFactory::zeleniDijamant_Kvota, 7.0f);
  EXPECT_FLOAT_EQ(LevelFactory::zeleniDijamant_Kvota_locked, 7.0f);
  ExpectAt("Mission1", {1, 0, 0});
  ExpectAt("Mission2", {7, 0, 0});
  ExpectAt("Mission3", {13, 0, 0});
  // Icons of kinds the level does not ask for stay hidden.
  EXPECT_FALSE(Strip()->Find("MissionIcons/Babun")->gameObject()->activeSelf());
}

// Kinds 1, 3 and 6 use up the three slots, so red diamonds, kind 11, get no icon and no label.
// Their quota is still set, 7 / 4 = 1.75, because the mission still has to be reachable.
TEST(MissionHud, AFourthMissionGetsNoSlotButItsQuota) {
  HudFixture f;
  f.Run({.baboons = 3, .boomerang_baboons = 3, .koplje_gorilla = 2, .red_diamonds = 4});
  EXPECT_EQ(SlotOf("Babun"), "Mission1");
  EXPECT_EQ(SlotOf("Babun Boomerang"), "Mission2");
  EXPECT_EQ(SlotOf("Gorila Sa Kopljem"), "Mission3");
  EXPECT_FALSE(Strip()->Find("MissionIcons/Crveni Dijamant")->gameObject()->activeSelf());
  EXPECT_FALSE(MissionManager::redDiamondsText);
  EXPECT_FLOAT_EQ(LevelFactory::boomerangBabuni_Kvota, 7.0f / 3.0f);
  EXPECT_FLOAT_EQ(LevelFactory::kopljeGorile_Kvota_locked, 3.5f);
  EXPECT_FLOAT_EQ(LevelFactory::crveniDijamant_Kvota, 1.75f);
  ExpectAt("Mission1", {1, 0, 0});
  ExpectAt("Mission3", {13, 0, 0});
}

// Points are the 3-star mark and not a mission kind, so this row asks for no missions at all.
TEST(MissionHud, NoMissionLeavesTheStripAsBuilt) {
  HudFixture f;
  f.Run({.points = 500});
  ExpectAt("Mission1", {0, 7, 0});
  for (auto* icon : Strip()->Find("MissionIcons")->children())
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << icon->name();
}

// Uses the base fixture and never builds the HUD. The label stays null, yet a count of 2 against a
// target of 2 must still reach the mission and finish the run once.
TEST(MissionHud, AMissingStripIsLoggedAndTheRunGoesOn) {
  MissionFixture f;
  f.Load({MissionRow({.barrels = 2})});
  MissionManager::OdrediMisiju(0, false);
  EXPECT_TRUE(f.h.LogContains("no mission strip", engine::LogLevel::Error));
  EXPECT_FALSE(MissionManager::barrelsText);
  MissionManager::Instance()->BarrelEvent(2);
  EXPECT_EQ(f.finished, 1);
}

}  // namespace
}  // namespace game::runner::missions
