// The level's objects in a small level: throwing stars from their pool of
// ten, the TNT's hits and ticks, the enemies' bites and stomps, broken boxes,
// moving platforms and the bridges a switch drops.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platformer/GameManager.h"
#include "game/sidegames/platformer/objects/Attacker.h"
#include "game/sidegames/platformer/objects/LevelObjectTemplates.h"
#include "game/sidegames/platformer/objects/MyPathMoverment.h"
#include "game/sidegames/platformer/objects/SpecialBlock.h"
#include "game/sidegames/platformer/objects/Victim.h"
#include "game/sidegames/platformer/testing/KnightRules.h"

namespace game::sidegames::platformer::objects {
using state::KnightWallet;
namespace {

using testing::KnightRules;

engine::GameObject* Placed(const char* name, engine::Vector3 at) {
  RegisterLevelObjectTemplates();
  engine::GameObject* o = engine::Templates::Instantiate(name);
  o->transform()->SetPosition(at);
  return o;
}

Victim* VictimAt(engine::Vector3 at, VictimType type) {
  auto* o = engine::GameObject::Create("Victim");
  o->transform()->SetPosition(at);
  o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* v = o->AddComponent<Victim>();
  v->victimType = type;
  return v;
}

TEST(ThrowingStars, EachCostsOneAndAnEleventhInFlightIsRefusedWithItsLineAndFree) {
  KnightRules s;
  auto* shoot = s.Shooter();
  ASSERT_NE(shoot, nullptr);
  for (int i = 0; i < 11; ++i) shoot->ShootOnce();
  EXPECT_EQ(KnightRules::InFlight(s.pools->pooledBullet), 10);
  EXPECT_EQ(KnightWallet::Stars(), 90);
  EXPECT_EQ(KnightRules::Pref("shuriken"), 90);
  EXPECT_TRUE(s.h.LogContains("[CharacterShoot] GetObjectFromPoolList returned null!",
                              engine::LogLevel::Error));
  s.h.RunFor(1.5);  // off screen: back in the pool
  EXPECT_EQ(KnightRules::InFlight(s.pools->pooledBullet), 0);
  shoot->ShootOnce();
  EXPECT_EQ(KnightRules::InFlight(s.pools->pooledBullet), 1);
  EXPECT_EQ(KnightWallet::Stars(), 89);
}

TEST(ThrowingStars, WithNoneLeftNothingFliesAndTheLastOneDoes) {
  KnightRules s;
  engine::PlayerPrefs::SetInt("shuriken", 1);
  s.Shooter()->ShootOnce();
  s.Shooter()->ShootOnce();
  EXPECT_EQ(KnightWallet::Stars(), 0);
  EXPECT_EQ(KnightRules::InFlight(s.pools->pooledBullet), 1);
}

TEST(ThrowingStars, AStarBreaksTheBoxItMeetsAndPassesWhatCannotBeHit) {
  KnightRules s;
  engine::Vector3 at = s.knight()->transform()->position();
  auto* plain = engine::GameObject::Create("Plain");
  plain->transform()->SetPosition({at.x + 2, at.y + 0.5f, 0});
  plain->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  Victim* box = VictimAt({at.x + 4, at.y + 0.5f, 0}, VictimType::woodBox);
  s.Shooter()->SetHorizontalAim(1);
  s.Shooter()->ShootOnce();
  s.h.RunFor(0.5);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(KnightRules::InFlight(s.pools->pooledBullet), 0);  // spent on the box
  EXPECT_EQ(KnightRules::InFlight(s.pools->pooledWoodPar), 1);
  EXPECT_EQ(KnightRules::InFlight(s.pools->pooledGem), 1);
}

// The shipped barrel: three sword hits light its fuse (two do not), its
// fifth tick clears the enemies on screen, and then it is gone.
TEST(Tnt, ThreeHitsLightTheFuseAndTheFifthTickClearsTheScreen) {
  KnightRules s;
  Victim* tnt = Placed(kTntTemplate, {1.2f, 0.45f, 0})->GetComponent<Victim>();
  engine::GameObject* near = Placed(kEnemyTemplate, {6, 0.45f, 0});
  engine::GameObject* far = Placed(kEnemyTemplate, {30, 0.45f, 0});
  s.h.Step();
  auto swing = [&] {
    s.my->Attack();
    s.h.RunFor(0.5);  // past the sword's cooldown
  };
  swing();
  swing();
  s.h.RunFor(3);
  EXPECT_EQ(tnt->count, 0) << "two hits light nothing";
  swing();
  EXPECT_EQ(tnt->count1, 3);
  s.h.RunFor(1.6);
  EXPECT_EQ(tnt->count, 4);
  EXPECT_TRUE(near->activeSelf());
  s.h.RunFor(0.5);
  EXPECT_EQ(tnt->count, 5);
  EXPECT_FALSE(near->activeSelf());
  EXPECT_TRUE(far->activeSelf());
  s.h.RunFor(0.5);
  EXPECT_FALSE(tnt->gameObject()->activeSelf());
}

// The shipped enemy bites a knight walking into it, a heart a bite: the third
// ends the game with heart 0 still shown.
TEST(Enemies, EachBiteTakesAHeartAndTheThirdEndsTheGame) {
  KnightRules s;
  Placed(kEnemyTemplate, {4, 0.45f, 0});
  s.h.Step();
  for (int bite = 1; bite <= 3; ++bite) {
    s.knight()->transform()->SetPosition({3.6f, 0.75f, 0});  // into its jaws
    s.h.Step(2);
    EXPECT_EQ(s.my->life, 3 - bite);
    s.knight()->transform()->SetPosition({0, 0.75f, 0});
    s.h.Step(2);
  }
  EXPECT_FALSE(KnightRules::Shown(s.ui->lifeHeart[2]));
  EXPECT_FALSE(KnightRules::Shown(s.ui->lifeHeart[1]));
  EXPECT_TRUE(KnightRules::Shown(s.ui->lifeHeart[0]));
  EXPECT_TRUE(s.my->isGameOver);
}

// Landing on an enemy stomps it without a bite, and a fallen enemy bites no
// more; a knight standing still takes one bite, not one a frame.
TEST(Enemies, ALandingStompsAnEnemyAndAFallenOneBitesNoMore) {
  KnightRules s;
  engine::GameObject* stomped = Placed(kEnemyTemplate, {4, 0.45f, 0});
  Placed(kEnemyTemplate, {-4, 0.45f, 0});
  s.h.Step();
  s.knight()->transform()->SetPosition({4, 3, 0});
  ASSERT_TRUE(s.h.RunUntil(
      [&] { return !stomped->GetComponentInChildren<Attacker>(true)->enabled(); }, 1.5));
  s.h.Step(5);
  EXPECT_EQ(s.my->life, 3);
  s.knight()->transform()->SetPosition({3.8f, 0.75f, 0});
  s.h.Step(3);
  EXPECT_EQ(s.my->life, 3);
  s.knight()->transform()->SetPosition({-3.6f, 0.75f, 0});
  s.h.RunFor(1);
  EXPECT_EQ(s.my->life, 2);
}

// A platform's travel after `seconds` at `fps` frames a second.
float PlatformTravel(double fps, double seconds, double timeScale = 1) {
  engine::testing::Harness h{{.frameDelta = 1 / fps, .fixedDelta = 0.02}};
  state::KnightState::Current().SelectLevel(0);
  h.RegisterScene("Platforms", 0, [](engine::Scene&) {
    engine::GameObject::Create("Platform")->AddComponent<MyPathMoverment>();
  });
  h.Launch();
  h.SetTimeScale(timeScale);
  h.RunFor(seconds);
  return engine::GameObject::Find("Platform")->transform()->position().x;
}

TEST(MyPathMoverment, TravelsTheSameAtAnyFrameRateTurnsEveryFiveSecondsAndRestsWhilePaused) {
  float slow = PlatformTravel(30, 4), fast = PlatformTravel(120, 4);
  EXPECT_NEAR(slow, 4 * MyPathMoverment::kSpeed, 0.1f);
  EXPECT_NEAR(fast, slow, 0.1f);
  EXPECT_NEAR(PlatformTravel(60, 7), 3 * MyPathMoverment::kSpeed, 0.1f);  // 5 s out, 2 s back
  EXPECT_EQ(PlatformTravel(60, 2, 0), 0);
}

TEST(SpecialBlock, ASwitchSwingsTheBridgesDownUntilAllSnapFlat) {
  KnightRules s;
  auto block = [](const char* name, Objectype type) {
    auto* o = engine::GameObject::Create(name);
    o->AddComponent<engine::BoxCollider2D>();
    auto* b = o->AddComponent<SpecialBlock>();
    b->type = type;
    return b;
  };
  SpecialBlock* right = block("Right", Objectype::fallRightBridge);
  SpecialBlock* road = block("Road", Objectype::rotatingroad);
  s.h.Step();
  EXPECT_NEAR(right->Angle(), 90, 0.01f);
  VictimAt({20, 1, 0}, VictimType::switcher)->Destroy();
  EXPECT_TRUE(right->startFall);
  s.h.RunFor(1);
  EXPECT_NEAR(right->Angle(), 90 - SpecialBlock::kBridgeTurn, 1);
  s.h.RunFor(2.1);
  EXPECT_FALSE(right->startFall);
  EXPECT_EQ(right->Angle(), 0);
  EXPECT_NEAR(road->Angle(), 360 - SpecialBlock::kRoadTurn * (3.1f - 3.0f), 1);  // snapped at 3 s
}

}  // namespace
}  // namespace game::sidegames::platformer::objects
