// The kit's character on its controller in small levels stepped at 50 Hz:
// standing, gaps, one-way platforms, spikes, slopes, walls and the timing
// windows that make jumps feel fair.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/platformer/GameManager.h"
#include "engine/platformer/testing/KitScene.h"

namespace engine::platformer {
namespace {

using testing::KitScene;

// The character's position is its centre, 0.75 above its feet, so standing on ground at 0 reads as
// y 0.75.
TEST(Character, FallsOntoTheGroundAndStandsOnIt) {
  KitScene s;
  s.Ground(-5, 5, 0);
  Character* c = s.Hero({0, 3});
  s.h.RunFor(1.5);
  EXPECT_NEAR(KitScene::At(c).y, 0.75f, 0.01f);
  EXPECT_TRUE(KitScene::Grounded(c));
  // Exactly zero: landing has to clear the fall speed, not just stop the movement.
  EXPECT_EQ(c->controller()->velocity.y, 0);
}

// The same run is made twice, so the fall without a jump proves that the gap from x 0 to 2.5 is
// real.
TEST(Character, RunsAcrossAGapWithAJumpAndFallsInWithout) {
  for (bool jump : {true, false}) {
    KitScene s;
    s.Ground(-6, 0, 0);
    s.Ground(2.5f, 12, 0);
    Character* c = s.Hero({-4, 0.75f});
    s.h.Step(5);
    c->RunStart();
    c->SetHorizontalMove(1);
    // The body reaches 0.4 to each side, so at x -0.9 its front is at -0.5, still on the ground
    // before the ledge.
    ASSERT_TRUE(s.h.RunUntil([&] { return KitScene::At(c).x > -0.9f; }, 3));
    if (jump) c->JumpStart();
    s.h.RunFor(1.5);
    if (jump) {
      EXPECT_GT(KitScene::At(c).x, 5);
      EXPECT_NEAR(KitScene::At(c).y, 0.75f, 0.01f);
      EXPECT_TRUE(KitScene::Grounded(c));
    } else {
      EXPECT_LT(KitScene::At(c).y, -1) << "walked over thin air";
    }
  }
}

TEST(Character, PassesAOneWayPlatformFromBelowAndLandsOnItButASolidOneStopsTheHead) {
  for (bool oneWay : {true, false}) {
    KitScene s;
    s.Ground(-5, 5, 0);
    if (oneWay)
      s.OneWay(-2, 2, 2.25f);
    else
      s.Ground(-2, 2, 3.25f);  // its underside where the plank's top is
    Character* c = s.Hero({0, 0.75f});
    s.h.Step(3);
    c->JumpStart();
    // The peak is sampled after every step, because by the end of the 75 steps (1.5 s) the
    // character has come down again.
    float highest = 0;
    for (int i = 0; i < 75; ++i) {
      s.h.Step();
      highest = std::max(highest, KitScene::At(c).y);
    }
    if (oneWay) {
      EXPECT_NEAR(KitScene::At(c).y, 2.25f + 0.75f, 0.01f);
      EXPECT_TRUE(KitScene::Grounded(c));
      EXPECT_TRUE(c->controller()->state().onOneWay);
    } else {
      // The head is 0.75 above the centre, so an underside at 2.25 stops the centre at 1.5.
      EXPECT_LT(highest, 2.25f - 0.75f + 0.01f) << "the head went into the block";
      EXPECT_NEAR(KitScene::At(c).y, 0.75f, 0.01f);
    }
  }
}

TEST(Character, DiesOnSpikesThroughTheGameManagersKillHandler) {
  KitScene s;
  s.Ground(-5, 8, 0);
  s.Spikes(2, 3, 0);
  Character* c = s.Hero({0, 0.75f});
  int kills = 0, handled = 0;
  bool aliveInHook = false;
  c->onKill.Add([&] {
    ++kills;
    aliveInHook = !c->isDead;
    // Kill runs the hooks while isDead is still false, so this nested call checks that the hooks
    // aren't run again; the count below has to stay at 1.
    c->Kill();  // a hook that kills again is no second death
  });
  // With a handler set, KillCharacter leaves the death entirely to it, so the handler has to call
  // Kill itself.
  GameManager::Instance().killHandler = [&](Character& who) {
    ++handled;
    who.Kill();
  };
  c->SetHorizontalMove(1);
  ASSERT_TRUE(s.h.RunUntil([&] { return c->isDead; }, 3));
  float x = KitScene::At(c).x;
  // The front edge, 0.4 ahead of the centre, must have reached the spikes that begin at x 2.
  EXPECT_GT(x + 0.4f, 2);
  s.h.RunFor(0.5);
  EXPECT_EQ(KitScene::At(c).x, x) << "a dead character keeps still";
  EXPECT_EQ(kills, 1);
  // Half a second on the spikes brings no second call, since KillCharacter returns early for a
  // dead character.
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(aliveInHook) << "the game's hooks come before the kit's death";
  auto* body = c->GetComponent<Collider2D>();
  EXPECT_FALSE(body->enabled()) << "a dead character collides with nothing";
  // A respawn has to undo all of the death: the flag, the disabled collider and the position.
  c->RespawnAt({-3, 0.75f});
  EXPECT_FALSE(c->isDead);
  EXPECT_TRUE(body->enabled());
  EXPECT_EQ(KitScene::At(c).x, -3);
}

// Jump pressed some time after running off a ledge, or before landing.
TEST(Character, CoyoteTimeAndJumpBufferForgiveALittleButNotMuch) {
  struct Case {
    bool afterLedge;
    double seconds;
    bool jumps;
  };
  // Each window is tried once inside and once outside. Before a landing, the seconds become a
  // height at 12 units per second plus a margin of 0.3: for 0.08 s the press comes below y -3.99,
  // for 0.3 s already below y -1.35.
  for (Case k : {Case{true, 0.06, true}, Case{true, 0.2, false}, Case{false, 0.08, true},
                 Case{false, 0.3, false}}) {
    SCOPED_TRACE(::testing::Message() << k.afterLedge << " " << k.seconds);
    KitScene s;
    s.Ground(-6, 0, 0);
    s.Ground(-6, 30, -6);  // far below, to land on
    Character* c = s.Hero({k.afterLedge ? -2.0f : 3.0f, k.afterLedge ? 0.75f : -1.0f});
    s.h.Step(2);
    if (k.afterLedge) {
      c->SetHorizontalMove(1);
      // The wait ends when the rear edge, 0.4 behind the centre, has passed the ledge at x 0, so
      // the delay counts from the moment nothing is underfoot.
      ASSERT_TRUE(s.h.RunUntil([&] { return KitScene::At(c).x - 0.4f > 0; }, 2));
    } else {
      // Falling from y -1 onto y -6: the feet land after about 0.55 s.
      ASSERT_TRUE(s.h.RunUntil(
          [&] { return KitScene::At(c).y < -6 + 0.75f + 12 * float(k.seconds) + 0.3f; }, 2));
    }
    if (k.afterLedge) s.h.RunFor(k.seconds);
    c->JumpStart();
    bool rose = false;
    // Forty steps are 0.8 s, long enough for an early press to reach the landing and show whether
    // it was remembered. A fall has negative speed, so more than 5 upwards can only come from a
    // jump.
    for (int i = 0; i < 40 && !rose; ++i) {
      s.h.Step();
      rose = c->controller()->velocity.y > 5;
    }
    EXPECT_EQ(rose, k.jumps);
  }
}

TEST(Character, WalksUpAGentleSlopeAndIsStoppedByASteepOne) {
  for (float rise : {2.0f, 10.0f}) {  // 27 and 68 degrees over 4 units
    KitScene s;
    s.Ground(-6, 4, 0);
    s.Ramp(0, 4, 0, rise);
    s.Ground(4, 12, rise);
    Character* c = s.Hero({-3, 0.75f});
    s.h.Step(2);
    c->SetHorizontalMove(1);
    s.h.RunFor(3);
    // The gentle ramp leads to a floor at height 2, so past its top the centre rests at 2.75.
    if (rise < 5) {
      EXPECT_GT(KitScene::At(c).x, 6);
      EXPECT_NEAR(KitScene::At(c).y, rise + 0.75f, 0.02f);
      // And back down without leaving the ground on the way.
      c->SetHorizontalMove(-1);
      int airborne = 0;
      for (int i = 0; i < 150; ++i) {
        s.h.Step();
        airborne += !KitScene::Grounded(c);
      }
      EXPECT_LT(KitScene::At(c).x, -1);
      // Two of the 150 steps may be off the ground; a character that hopped down the slope would
      // exceed that.
      EXPECT_LE(airborne, 2);
    } else {
      // The ramp begins at x 0, so the character may touch its foot but not climb it.
      EXPECT_LT(KitScene::At(c).x, 1);
      EXPECT_LT(KitScene::At(c).y, 2);
    }
  }
}

TEST(Character, StopsAtAWallAndCanJumpOntoALowOne) {
  KitScene s;
  s.Ground(-6, 12, 0);
  s.Ground(3, 4, 2);  // a wall two units high
  Character* c = s.Hero({0, 0.75f});
  c->SetHorizontalMove(1);
  s.h.RunFor(1.5);
  // The front edge rests against the wall at x 3, which puts the centre at 2.6.
  EXPECT_NEAR(KitScene::At(c).x, 3 - 0.4f, 0.03f);
  // The move input is still held, so the jump carries the character over the wall, whose far side
  // is at x 4.
  c->JumpStart();
  s.h.RunFor(1.5);
  EXPECT_GT(KitScene::At(c).x, 4);
}

TEST(Character, DashesFartherThanItRunsAndAShortJumpStaysLower) {
  KitScene s;
  s.Ground(-10, 40, 0);
  Character* c = s.Hero({0, 0.75f});
  s.h.Step(3);
  c->Dash();
  s.h.RunFor(0.24);
  // A dash of 14 units per second for 0.2 s covers 2.8 units; the 0.24 s run lets it end first.
  EXPECT_NEAR(KitScene::At(c).x, 14 * 0.2f, 0.3f);
  EXPECT_FALSE(c->isDashing);
  c->Dash();  // cooling down
  EXPECT_FALSE(c->isDashing);

  // Returns the highest point of a jump whose button is released after holdSteps steps. The first
  // second lets an earlier dash or jump settle. With 60 the loop ends before the release, so that
  // jump is held throughout.
  auto apex = [&](int holdSteps) {
    s.h.RunFor(1);
    c->JumpStart();
    float top = 0;
    for (int i = 0; i < 60; ++i) {
      if (i == holdSteps) c->JumpStop();
      s.h.Step();
      top = std::max(top, KitScene::At(c).y);
    }
    return top;
  };
  EXPECT_LT(apex(4), apex(60) - 0.5f);
}

TEST(Character, DisabledItTakesNoInputUntilRespawned) {
  KitScene s;
  s.Ground(-6, 12, 0);
  Character* c = s.Hero({0, 0.75f});
  // Disabled before the input arrives, so both the move and the jump have to be ignored.
  c->Disable();
  c->SetHorizontalMove(1);
  c->JumpStart();
  s.h.RunFor(0.5);
  EXPECT_NEAR(KitScene::At(c).x, 0, 1e-4);
  EXPECT_NEAR(KitScene::At(c).y, 0.75f, 0.01f);
  // The respawn lifts the disabling, and the move is then given afresh.
  c->RespawnAt({1, 0.75f});
  c->SetHorizontalMove(1);
  s.h.RunFor(0.5);
  EXPECT_GT(KitScene::At(c).x, 2);
}

}  // namespace
}  // namespace engine::platformer
