// The two older player controllers on a flat strip: the start, probes, the
// interface filters, the swipe, jumps and landings, the ledge grab and climb,
// contacts, pickups, lianas and deaths.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/device/Vibration.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/runner/player/legacy/MonkeyController2D_bekapce.h"
#include "game/runner/player/legacy/MonkeyController2D_new.h"
#include "game/runner/player/legacy/testing/LegacyLevelFixture.h"
#include "game/runner/run/Manage.h"

namespace game::runner::player::testing {
namespace {

using engine::GameObject;
using State = LegacyMonkeyController2D::State;
using Calls = std::vector<std::string>;

// The overload is chosen by the pointer's type alone, so a null pointer will do: nothing is
// dereferenced and the answer is known at compile time.
constexpr bool IsBekapce(const MonkeyController2D_bekapce*) { return true; }
constexpr bool IsBekapce(const MonkeyController2D_new*) { return false; }

// Each typed test runs once per class in Variants, on a level built afresh for it. Where the two
// classes differ, a test branches on bekapce, so one body states both behaviours side by side.
template <class T>
class OlderController : public ::testing::Test {
 protected:
  static constexpr bool bekapce = IsBekapce(static_cast<T*>(nullptr));
  LegacyLevelFixture<T> f;
};
using Variants = ::testing::Types<MonkeyController2D_bekapce, MonkeyController2D_new>;
TYPED_TEST_SUITE(OlderController, Variants);

// Makes a contact by hand with just the other collider filled in, so a test can call
// OnCollisionEnter2D at a chosen moment instead of waiting for physics to bring the two together.
// The object must carry a BoxCollider2D.
engine::Collision2D Touching(GameObject* obj) {
  engine::Collision2D c;
  c.collider = obj->GetComponent<engine::BoxCollider2D>();
  return c;
}

TYPED_TEST(OlderController, StandsIdleUntilTheStarterThenRunsAndTheStartingPressIsNoJump) {
  auto& f = this->f;
  f.h.RunFor(1);
  EXPECT_EQ(f.monkey->state, State::idle);
  EXPECT_NEAR(f.pos().x, 0, 0.01f);
  // The state is read with no Step in between, so the press itself must carry a frame through to
  // the starter's LateUpdate.
  f.input.PressKey(engine::KeyCode::Space);
  EXPECT_EQ(f.monkey->state, State::running);
  f.h.RunFor(2);
  EXPECT_EQ(f.monkey->state, State::running);
  // Two seconds at speed 8 would make 16 units; the bound of 10 leaves room for picking up speed.
  EXPECT_GT(f.pos().x, 10);
  EXPECT_LE(f.body()->velocity().x, 8 + 1.21f);
}

TYPED_TEST(OlderController, IdleStillReactsToContacts) {
  auto& f = this->f;
  // The box spans x 0 to 1 and the monkey's collider -0.45 to 0.45, so they overlap where the
  // monkey stands and the contact needs no running.
  auto* finish = f.Box("FinishLine", {0.5f, kRestY}, {1, 3}, "Finish", 0, true);
  f.h.Step(2);
  EXPECT_EQ(f.monkey->state, State::completed);
  EXPECT_FALSE(finish->template GetComponent<engine::BoxCollider2D>()->enabled());
  // Two frames and 1.1 s make 1.14 s without a call; 0.3 s later the win screen must have been
  // asked for exactly once.
  f.h.RunFor(1.1);
  EXPECT_TRUE(CallRecorder::calls.empty());
  f.h.RunFor(0.3);
  EXPECT_EQ(CallRecorder::calls, Calls{"ShowWinScreen"});
}

// One small box at an offset from the monkey, and the flags it should raise. The down trigger
// takes two columns because the classes give that probe different layer masks.
struct ProbeCase {
  const char* what;
  engine::Vector2 offset;
  int layer;
  // triggerCheckDownTrigger differs by class: bekapce, new
  bool down, downTriggerBekapce, downTriggerNew, behind, ahead, below, wall, wallLow, deep;
};

TYPED_TEST(OlderController, ProbesHitWhatTheirLinesCross) {
  // The cases work in pairs that differ in one thing. A platform 3 below the front raises the down
  // trigger but not the shorter down check, while one 0.3 below raises both. Ground 6 below is
  // found by the deep probe and ground 8 below is not. The wall box at head height counts on the
  // wall layer and is ignored on the ground layer.
  const ProbeCase cases[] = {
      {"platform under the front", {0.8f, -3}, kPlatformLayer, false, true, true, false, false, false, false, false, false},
      {"ground under the front", {0.8f, -3}, kGroundLayer, false, false, true, false, false, false, false, false, false},
      {"platform right under the front", {0.8f, -0.3f}, kPlatformLayer, true, true, true, false, false, false, false, false, false},
      {"platform behind", {-0.8f, -3}, kPlatformLayer, false, false, false, true, false, false, false, false, false},
      {"ground ahead", {4.4f, -2}, kGroundLayer, false, false, false, false, true, false, false, false, false},
      {"ground right below", {0.2f, -0.5f}, kGroundLayer, false, false, false, false, false, true, false, false, false},
      {"wall at head height", {2, 2.5f}, kWallHitLayer, false, false, false, false, false, false, true, false, false},
      {"wall at foot height", {2, 0}, kWallHitLayer, false, false, false, false, false, false, false, true, false},
      {"ground deep below", {2.3f, -6}, kGroundLayer, false, false, false, false, false, false, false, false, true},
      {"ground below the camera's reach", {2.3f, -8}, kGroundLayer, false, false, false, false, false, false, false, false, false},
      {"wall on the ground layer", {2, 2.5f}, kGroundLayer, false, false, false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh level for each case keeps the earlier boxes out of the probes' way; this local hides
    // the member of the same name.
    LegacyLevelFixture<TypeParam> f;
    // At height 60 the strip, whose top is at 3, lies far below the probes, so a flag can come
    // only from the box.
    f.Pin(0, 60);
    f.Box("Probe", {c.offset.x, 60 + c.offset.y}, {0.1f, 0.1f}, "Untagged", c.layer, false);
    // The probes run in the frame step, so the flags mean nothing for this box until one frame has
    // passed.
    f.h.Step();
    auto* m = f.monkey;
    EXPECT_EQ(m->triggerCheckDown, c.down);
    EXPECT_EQ(m->triggerCheckDownTrigger, this->bekapce ? c.downTriggerBekapce : c.downTriggerNew);
    EXPECT_EQ(m->triggerCheckDownBehind, c.behind);
    EXPECT_EQ(m->proveriTerenIspredY, c.ahead);
    EXPECT_EQ(m->downHit, c.below);
    EXPECT_EQ(m->CheckWallHitNear, c.wall);
    EXPECT_EQ(m->CheckWallHitNear_low, c.wallLow);
    EXPECT_EQ(m->spustanjeRastojanje, c.deep);
  }
}

TYPED_TEST(OlderController, TheShadowProbeStartsAtFootHeightOrHigherUp) {
  auto& f = this->f;
  auto* shadow = GameObject::Create("shadowMonkey");
  // The fixture gives the controller no shadow object, so the test supplies one and reads the
  // result from its scale.
  f.monkey->senka = shadow;
  f.Pin(0, 60);
  // Ground level with the monkey's middle: only a probe from above finds it.
  f.Box("Ledge", {0.8f, 60.7f}, {0.4f, 1}, "Footer", kGroundLayer, false);
  // The ledge spans y 60.2 to 61.2. A probe that starts 2.5 above the monkey, at 62.5, comes down
  // on its top and the shadow shows at scale 1; one that starts at 60 is already beneath it, and
  // the scale is 0.
  f.h.Step();
  EXPECT_EQ(shadow->transform()->localScale().x, this->bekapce ? 0 : 1);
}

// An object name and which of the two filters it belongs to. The lists are separate: "Pause" stops
// a jump but not a let-go, "ButtonPause" does the reverse, and "TutorialHand" is on both.
struct FilterCase {
  const char* name;
  bool blocksJump;   // list A, from running
  bool blocksLiana;  // list B, on a liana
};

TYPED_TEST(OlderController, InterfaceFiltersBlockTheirOwnNames) {
  const FilterCase cases[] = {
      {"Pause", true, false},           {"HoleButtonsPlay_Pause", true, false},
      {"Buy Button", true, false},      {"ButtonMain_NoMoreLives", true, false},
      {"HoleButtonsRestart_Pause", true, false},
      {"ButtonPause", false, true},     {"PauseHolePlay", false, true},
      {"PauseHoleShop", false, true},   {"PauseHoleFreeCoins", false, true},
      {"PowersCardShield", false, true}, {"PowersCardMagnet", false, true},
      {"PowersCardCoinx2", false, true}, {"TutorialHand", true, true},
      {"Pause Button", false, false},   {"Power_Magnet", false, false},
  };
  const engine::Vector2 at{1000, 500};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The two halves use separate levels, because the press in the first may leave the monkey in
      // the air.
      LegacyLevelFixture<TypeParam> f;
      f.Begin();
      f.h.Step(5);
      auto* button = GameObject::Create(c.name, GameObject::Find("Main Camera")->transform());
      // With a half height of 7.5 the camera sees about 26.7 by 15 units. A 50 by 50 box hung in
      // front of it covers the whole view, so the press hits the button wherever it lands.
      button->template AddComponent<engine::BoxCollider>()->size = {50, 50, 1};
      button->transform()->SetLocalPosition({0, 0, 5});
      EXPECT_EQ(f.monkey->RaycastFunction({at.x, at.y, 0}), c.name);
      f.input.Press(at);
      EXPECT_EQ(f.monkey->state, c.blocksJump ? State::running : State::jumped);
    }
    {
      LegacyLevelFixture<TypeParam> f;
      f.Begin();
      f.h.Step(5);
      // The liana state is set by hand, flag and state together, so the filter is tested without a
      // real grab.
      f.monkey->state = State::lijana;
      f.monkey->lijana = true;
      auto* button = GameObject::Create(c.name, GameObject::Find("Main Camera")->transform());
      button->template AddComponent<engine::BoxCollider>()->size = {50, 50, 1};
      button->transform()->SetLocalPosition({0, 0, 5});
      f.input.Press(at);  // right half: lets go
      EXPECT_EQ(f.monkey->state, c.blocksLiana ? State::lijana : State::jumped);
    }
  }
}

TYPED_TEST(OlderController, ASwipeDownMustExceedAnEighthOfTheScreen) {
  // The screen is 720 high and 720 / 8 = 90. A drop of exactly 90 is still no swipe, and 91 is
  // one.
  for (float drop : {90.0f, 91.0f}) {
    SCOPED_TRACE(drop);
    LegacyLevelFixture<TypeParam> f;
    f.Begin();
    f.h.Step(5);
    f.monkey->KontrolisaniSkok = false;
    // Puts the monkey in the air without a jump, so the press and the move that follow are judged
    // as a swipe only.
    f.monkey->state = State::jumped;
    f.input.Press({600, 500});
    f.input.Move({600, 500 - drop});
    EXPECT_EQ(f.monkey->swoosh, drop > 90);
    EXPECT_EQ(f.CurrentState() == "Swoosh_Down", drop > 90);
  }
}

TYPED_TEST(OlderController, APlainJumpLeavesTheGroundLandsAndGivesNoDoubleJump) {
  auto& f = this->f;
  // The fixture switches this on, which gives the held jump tested further down. Off, the press
  // sets the jump flag for a plain one.
  f.monkey->KontrolisaniSkok = false;
  f.Begin();
  f.h.RunFor(0.5);
  f.input.Press({900, 360});
  EXPECT_EQ(f.monkey->state, State::jumped);
  EXPECT_TRUE(f.monkey->jump);
  f.input.Release();
  float top = 0;
  // The condition also records the height at each check, since the peak is gone by the time the
  // landing ends the wait. If three seconds pass without a landing, the state check below fails.
  f.h.RunUntil([&] {
    top = std::max(top, f.pos().y);
    return f.monkey->state == State::running;
  }, 3);
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_GT(top, kRestY + 0.4f);
  EXPECT_FALSE(f.monkey->hasJumped);
  EXPECT_FALSE(f.monkey->mozeDaSkociOpet);
}

TYPED_TEST(OlderController, AHeldJumpNeverRisesFasterThanMaxSpeedY) {
  auto& f = this->f;
  f.Begin();
  f.h.RunFor(0.5);
  f.input.Press({900, 360});
  ASSERT_EQ(f.monkey->state, State::jumped);
  float fastest = 0, top = 0;
  // Fifty frames are one second with the press held throughout; the speed is sampled after each,
  // so a short burst over the limit would show too.
  for (int i = 0; i < 50; ++i) {
    f.h.Step();
    fastest = std::max(fastest, f.body()->velocity().y);
    top = std::max(top, f.pos().y);
  }
  f.input.Release();
  EXPECT_LE(fastest, f.monkey->maxSpeedY + 0.01f);
  // The bounds are wide on purpose: holding must carry the monkey clearly off the ground, yet not
  // lift it without end.
  EXPECT_GT(top, kRestY + 2);
  EXPECT_LT(top, kRestY + 12);
}

TYPED_TEST(OlderController, LandingGuards) {
  auto& f = this->f;
  f.Begin();
  f.h.RunFor(0.5);
  auto* ground = GameObject::Find("Ground");
  f.input.Press({900, 360});
  ASSERT_EQ(f.monkey->state, State::jumped);
  if (this->bekapce) {
    // The first five frames after a controlled jump are no landing.
    for (int frame = 0; frame < 5; ++frame) {
      EXPECT_GT(f.monkey->proveraGround, 11);
      f.monkey->OnCollisionEnter2D(Touching(ground));
      EXPECT_EQ(f.monkey->state, State::jumped);
      f.h.Step();
    }
    EXPECT_EQ(f.monkey->proveraGround, 11);
  } else {
    // The newer class has two conditions instead, tried one at a time. First the down probe
    // reports nothing below while the collider is solid; then the probe is satisfied but the
    // monkey's own collider is a trigger. Either alone must keep it in the air.
    f.monkey->triggerCheckDownTrigger = false;
    f.monkey->OnCollisionEnter2D(Touching(ground));
    EXPECT_EQ(f.monkey->state, State::jumped);
    f.monkey->triggerCheckDownTrigger = true;
    f.monkey->template GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    f.monkey->OnCollisionEnter2D(Touching(ground));
    EXPECT_EQ(f.monkey->state, State::jumped);
    // Solid again, or the contact that should land it below would be refused as well.
    f.monkey->template GetComponent<engine::Collider2D>()->SetIsTrigger(false);
  }
  EXPECT_TRUE(f.monkey->oblak->isPlaying());
  // Set by hand so that the landing does not depend on how high the monkey happens to be at this
  // moment.
  f.monkey->triggerCheckDownTrigger = true;
  f.monkey->OnCollisionEnter2D(Touching(ground));
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_TRUE(f.monkey->animator->GetBool("Landing"));
}

// After a dive from high up the older class with the hard landing vibrates
// the device as it lands; an ordinary landing does not, nor the newer class.
TYPED_TEST(OlderController, AHardLandingVibratesTheDeviceInTheClassThatHasIt) {
  auto& f = this->f;
  f.Begin();
  f.h.RunFor(0.5);
  auto* ground = GameObject::Find("Ground");
  // The ordinary landing comes first and the dive second, on the same monkey, which jumps again
  // after landing.
  for (bool dive : {false, true}) {
    SCOPED_TRACE(dive);
    // The count is shared by the whole program, so it is cleared before each landing or an earlier
    // one would be counted again.
    engine::Vibration::Reset();
    f.input.Press({900, 360});
    // Let go at once, so that the second pass begins with a new press.
    f.input.Release();
    ASSERT_EQ(f.monkey->state, State::jumped);
    f.h.Step(6);  // past the landing guard
    // The flag stands in for a real fall from high up.
    f.monkey->powerfullImpact = dive;
    f.monkey->triggerCheckDownTrigger = true;
    f.monkey->OnCollisionEnter2D(Touching(ground));
    ASSERT_EQ(f.monkey->state, State::running);
    // The condition groups as (dive && bekapce) ? 1 : 0, so just one of the four combinations of
    // class and landing expects a vibration.
    EXPECT_EQ(engine::Vibration::count(), dive && this->bekapce ? 1 : 0);
  }
}

TYPED_TEST(OlderController, OnlyTheNewerClassSnapsFromTheFrameStep) {
  auto& f = this->f;
  f.Pin(0, 20);
  f.monkey->colliderForClimb = {1, 21, 0};
  // Target and request flag are the whole interface: the frame step of the newer class takes the
  // request, clears the flag and starts the snap. The older one has ledgeFromFrameStep off, so the
  // flag stays up and the monkey stays put.
  f.monkey->snappingToClimb = true;
  f.h.Step();
  if (this->bekapce) {
    EXPECT_TRUE(f.monkey->snappingToClimb);  // nothing takes the request
    f.h.Step(10);
    EXPECT_EQ(f.pos().x, 0);
    return;
  }
  EXPECT_FALSE(f.monkey->snappingToClimb);
  EXPECT_NEAR(f.pos().x, 0.25f, 1e-4f);  // a quarter of the way per frame
  EXPECT_NEAR(f.pos().y, 20.25f, 1e-4f);
  f.h.Step(10);
  EXPECT_EQ(f.CurrentState(), "Grab");
  float x = f.pos().x;
  // Each frame leaves three quarters of the distance. After five frames 0.75^5, about 0.24,
  // remains, which puts x near 0.76; the bounds allow a frame or so either way.
  EXPECT_GT(x, 0.6f);  // about five frames of it
  EXPECT_LT(x, 0.9f);
}

TEST(OlderControllerLedge, ASnapWithinReachOnOneAxisGrabsAtOnceAndTheGrabEndsAtTheLanding) {
  LegacyLevelFixture<MonkeyController2D_new> f;
  // The grab sets the monkey down at the object with this name. It lies 0.2 above the resting
  // height, so the monkey still has to drop onto the ground, and that contact ends the grab.
  auto* landing = GameObject::Create("GrabLanding");
  landing->transform()->SetPosition({3, kRestY + 0.2f, 0});
  f.Pin(0, 20);
  // Switched off here, as Pin also makes the body kinematic, so that the checks at the end prove
  // the grab restores both.
  f.monkey->template GetComponent<engine::Collider2D>()->SetEnabled(false);
  // The ledge is 0.005 away in x but 2 away in y. Being close on one axis is enough to finish the
  // snap, so y stays at 20 and the grab begins without covering the height.
  f.monkey->colliderForClimb = {0.005f, 22, 0};
  f.monkey->snappingToClimb = true;
  f.h.Step(2);
  EXPECT_EQ(f.pos().y, 20);  // no move
  EXPECT_EQ(f.CurrentState(), "Grab");
  // The flag goes up once the grab is over; the monkey is at the landing a frame later, and the
  // flag must be down again when it runs.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.monkey->helper_disableMoveAfterGrab; }, 1));
  f.h.Step();
  EXPECT_NEAR(f.pos().x, 3, 0.01f);
  ASSERT_TRUE(f.h.RunUntil([&] { return f.monkey->state == State::running; }, 1));
  EXPECT_FALSE(f.monkey->helper_disableMoveAfterGrab);
  EXPECT_TRUE(f.monkey->template GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(f.body()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(f.monkey->animator->GetBool("Landing"));
  EXPECT_EQ(f.monkey->maxSpeedX, f.monkey->startSpeedX);
}

TEST(OlderControllerLedge, AGrabProcedureOutsideTheGrabStateEndsAtOnceRunning) {
  LegacyLevelFixture<MonkeyController2D_new> f;
  f.Pin(0, 20);
  // The grab is requested while the animator is still in Idle. The procedure finds no Grab state
  // to wait for and goes straight to its end, which leaves the monkey running.
  f.monkey->grab = true;
  f.h.Step(3);
  EXPECT_EQ(f.monkey->state, State::running);
}

TYPED_TEST(OlderController, ClimbMovesUpAndAheadInFourteenFramesAndKeepsZAtZero) {
  auto& f = this->f;
  f.Pin(5, 20);
  // Pin puts z at 0, so it is moved to 3 afterwards; otherwise the z check in the loop would prove
  // nothing.
  f.monkey->transform()->SetPosition({5, 20, 3});
  // Started by name, and it moves the monkey by 2 in x and 1.85 in y: from (5, 20) to (7, 21.85).
  f.monkey->SendMessage("climb");
  int reached = -1;
  for (int i = 1; i <= 40; ++i) {
    f.h.Step();
    EXPECT_EQ(f.pos().z, 0);
    // Only the first frame at the target is kept, while the loop runs on to 40 frames so that z is
    // also watched after the climb has ended.
    if (reached < 0 && std::abs(f.pos().x - 7) < 1e-4f && std::abs(f.pos().y - 21.85f) < 1e-4f)
      reached = i;
  }
  // One frame either side of fourteen is allowed, for the frame in which the routine starts and
  // for rounding.
  EXPECT_GE(reached, 13);
  EXPECT_LE(reached, 15);
  EXPECT_EQ(f.monkey->state, State::idle);  // state and physics untouched
}

TYPED_TEST(OlderController, AGrabLedgeZoneHoldsAStandingMonkeyAndSwitchesOffInTheAir) {
  {
    LegacyLevelFixture<TypeParam> f;
    f.Begin();
    f.h.RunFor(1);
    float x = f.pos().x;
    // The zone begins at x + 1 and its centre is at x + 3. A free run of one second would cover
    // about 8 units and come out at the far side, so stopping short of the centre shows that the
    // zone holds the monkey.
    auto* zone = f.Box("Ledge", {x + 3, kRestY}, {4, 3}, "GrabLedge", 0, true);
    f.h.RunFor(1);
    EXPECT_TRUE(zone->template GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_LT(f.pos().x, x + 3);  // held inside, not through
    EXPECT_NEAR(f.body()->velocity().x, 0, 0.5f);
  }
  {
    LegacyLevelFixture<TypeParam> f;
    f.Pin(0, 20);
    f.body()->SetBodyType(engine::RigidbodyType2D::Dynamic);  // a kinematic body meets no trigger
    // Without gravity the monkey stays inside the zone while the contact is handled.
    f.body()->SetGravityScale(0);
    f.h.Step();  // the probes see the monkey up there
    auto* zone = f.Box("Ledge", {0, 20}, {4, 3}, "GrabLedge", 0, true);
    f.h.Step(2);
    EXPECT_FALSE(zone->template GetComponent<engine::BoxCollider2D>()->enabled());
  }
}

// What one item does when the class that knows its name touches it; the other class must leave it
// alone.
struct PickupCase {
  const char* name;
  bool bekapce;  // which class knows it
  Calls calls;
  int points;
  bool shield;
};

TYPED_TEST(OlderController, PickupsByExactName) {
  const PickupCase cases[] = {
      {"Magnet_collect", true, {"ApplyPowerUp 1"}, 0, false},
      {"BananaCoinX2_collect", true, {"ApplyPowerUp 2"}, 0, false},
      {"Shield_collect", true, {"ApplyPowerUp 3"}, 0, true},
      {"Banana_collect", true, {}, 200, false},
      {"Srce_collect", true, {}, 0, false},
      {"Dijamant_collect", true, {}, 50, false},
      {"Magnet", false, {"ApplyPowerUp 1"}, 0, false},
      {"Banana_Coin_X2", false, {"ApplyPowerUp 2"}, 0, false},
      {"Banana_Shield", false, {"ApplyPowerUp 3"}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyLevelFixture<TypeParam> f;
    // The points are static and outlive a level, so each case starts them at zero.
    run::Manage::points = 0;
    // Each name is tried in both classes. "Magnet" in the older class, for example, must give no
    // call, no points and no shield, and must stay visible.
    bool known = c.bekapce == this->bekapce;
    auto* item = f.Box(c.name, {0.3f, kRestY}, {1, 1}, "Untagged", 0, true);
    f.h.Step(2);
    EXPECT_EQ(CallRecorder::calls, known ? c.calls : Calls{});
    EXPECT_EQ(run::Manage::points, known ? c.points : 0);
    EXPECT_EQ(f.monkey->activeShield, known && c.shield);
    EXPECT_EQ(item->activeSelf(), !known);
    f.Pin(-20, 20);  // away, or it would take the item again
    // A taken item is back after 1.6 s in the older class and still hidden in the newer one. An
    // item that was not taken has been visible throughout.
    f.h.RunFor(1.6);
    EXPECT_EQ(item->activeSelf(), !known || this->bekapce);
  }
}

TYPED_TEST(OlderController, AShieldAbsorbsOneEnemyAndOnlyOffTheGroundBounces) {
  for (State s : {State::running, State::jumped}) {
    LegacyLevelFixture<TypeParam> f;
    f.Pin(0, 20);
    f.body()->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // No gravity, so an upward speed after the contact can come only from the bounce.
    f.body()->SetGravityScale(0);
    f.monkey->state = s;
    f.monkey->activeShield = true;
    auto* enemy = f.Box("Baboon", {0, 20}, {1, 1}, "Enemy", 0, false);
    f.monkey->OnCollisionEnter2D(Touching(enemy));
    EXPECT_FALSE(f.monkey->activeShield);
    EXPECT_FALSE(enemy->template GetComponent<engine::BoxCollider2D>()->enabled());
    // Taking up the shield reports code 3, and losing it reports the same code negated.
    EXPECT_EQ(CallRecorder::calls, Calls{"ApplyPowerUp -3"});
    EXPECT_EQ(f.monkey->state, s);
    f.h.Step();
    // Both sides are booleans: a rise faster than 1 is required off the ground and forbidden while
    // running.
    EXPECT_EQ(f.body()->velocity().y > 1, s != State::running);
    EXPECT_FALSE(f.monkey->killed);
  }
}

TYPED_TEST(OlderController, AnEnemyWhileRunningKnocksBackThenOnlyTheFailedScreen) {
  auto& f = this->f;
  f.Begin();
  f.h.RunFor(1);
  float x = f.pos().x;
  f.Box("Baboon", {x + 0.3f, kRestY}, {1, 1}, "Enemy", 0, true);
  f.h.Step(2);
  EXPECT_EQ(f.monkey->state, State::wasted);
  EXPECT_TRUE(f.monkey->killed);
  EXPECT_EQ(f.CurrentState(), "Death1");
  // With the two frames above, 0.94 s pass without a call; the failed screen must follow within
  // another 0.3 s.
  f.h.RunFor(0.9);
  EXPECT_TRUE(CallRecorder::calls.empty());
  EXPECT_LT(f.pos().x, x - 2);  // knocked back
  ASSERT_TRUE(f.h.RunUntil([] { return !CallRecorder::calls.empty(); }, 0.3));
  EXPECT_EQ(CallRecorder::calls, Calls{"showFailedScreen"});
  EXPECT_EQ(f.body()->bodyType(), engine::RigidbodyType2D::Kinematic);
  // The fixture builds both star holders, inactive, so showing the wrong one would be noticed as
  // well as showing none.
  const char* stars = this->bekapce ? "Particles/HolderKillStars" : "HolderKillStars";
  const char* other = this->bekapce ? "HolderKillStars" : "Particles/HolderKillStars";
  // The stars come 1.7 to 1.8 s after the failed screen, checked just before and just after.
  f.h.RunFor(1.7);
  EXPECT_FALSE(f.monkey->transform()->Find(stars)->gameObject()->activeSelf());
  f.h.RunFor(0.1);
  EXPECT_TRUE(f.monkey->transform()->Find(stars)->gameObject()->activeSelf());
  EXPECT_FALSE(f.monkey->transform()->Find(other)->gameObject()->activeSelf());
  // A second enemy cannot start a second death, but still loses its collider.
  auto* second = f.Box("Baboon 2", {f.pos().x, f.pos().y}, {1, 1}, "Enemy", 0, true);
  f.monkey->OnTriggerEnter2D(*second->template GetComponent<engine::BoxCollider2D>());
  EXPECT_FALSE(second->template GetComponent<engine::BoxCollider2D>()->enabled());
  f.h.RunFor(2);
  EXPECT_EQ(CallRecorder::calls, Calls{"showFailedScreen"});
}

TYPED_TEST(OlderController, AnEnemyInTheAirFallsDownAndFailsHalfASecondLater) {
  auto& f = this->f;
  f.Pin(0, 20);
  f.monkey->state = State::jumped;
  auto* enemy = f.Box("Baboon", {0, 20}, {1, 1}, "Enemy", 0, false);
  f.monkey->OnCollisionEnter2D(Touching(enemy));
  f.h.Step();
  EXPECT_EQ(f.monkey->state, State::wasted);
  EXPECT_EQ(f.CurrentState(), "Spike_death");
  EXPECT_EQ(f.monkey->parentAnim->GetCurrentAnimatorStateInfo(0).name, "FallDown");
  // One frame and 0.4 s make 0.42 s with no call; 0.15 s more passes the half second. The long
  // wait afterwards shows that the death is reported once.
  f.h.RunFor(0.4);
  EXPECT_TRUE(CallRecorder::calls.empty());
  f.h.RunFor(0.15);
  EXPECT_EQ(CallRecorder::calls, Calls{"showFailedScreen"});
  f.h.RunFor(2);
  EXPECT_EQ(CallRecorder::calls, Calls{"showFailedScreen"});
}

TYPED_TEST(OlderController, SaZidaNaZidTriggersAlternate) {
  auto& f = this->f;
  f.Pin(0, 20);
  f.monkey->state = State::running;
  // The mark lies far from the monkey and no frame runs in this test, so the two entries are
  // exactly the calls made here. The first raises the flag and leaves the monkey running; the
  // second clears it and puts the monkey in the air.
  auto* mark = f.Box("Mark", {50, 50}, {1, 1}, "SaZidaNaZid", 0, true);
  auto& c = *mark->template GetComponent<engine::BoxCollider2D>();
  f.monkey->OnTriggerEnter2D(c);
  EXPECT_TRUE(f.monkey->saZidaNaZid);
  EXPECT_EQ(f.monkey->state, State::running);
  f.monkey->OnTriggerEnter2D(c);
  EXPECT_FALSE(f.monkey->saZidaNaZid);
  EXPECT_EQ(f.monkey->state, State::jumped);
}

TYPED_TEST(OlderController, ALianaHoldsTheMonkeyUntilLetGoAndANewGrabCancelsAPendingRelease) {
  auto& f = this->f;
  f.Begin();
  f.h.RunFor(0.5);
  // Builds a liana under a holder with its own animator. The trigger is 40 high around y 20, so it
  // reaches down to the strip and a running monkey cannot pass beneath it.
  auto liana = [&](const char* name, float x) {
    auto* holder = GameObject::Create(std::string(name) + " holder");
    holder->template AddComponent<engine::Animator>()->AddState("Still", 1, true).AddState(
        "RotateLianaHolder", 1);
    auto* l = GameObject::Create(name, holder->transform());
    l->SetTag("Lijana");
    l->transform()->SetPosition({x, 20, 0});
    auto* box = l->template AddComponent<engine::BoxCollider2D>();
    box->SetSize({1, 40});
    box->SetIsTrigger(true);
    // Placed in world coordinates after the liana itself has been moved; the other way round,
    // moving the parent would carry the grip away from (x + 0.5, 8).
    GameObject::Create("Grip", l->transform())->transform()->SetPosition({x + 0.5f, 8, 0});
    return l;
  };
  float x = f.pos().x;
  auto* first = liana("Liana 1", x + 2);
  ASSERT_TRUE(f.h.RunUntil([&] { return f.monkey->state == State::lijana; }, 1));
  EXPECT_FALSE(first->template GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(first->transform()->parent()->gameObject()->template GetComponent<engine::Animator>()
                ->GetCurrentAnimatorStateInfo(0).name, "RotateLianaHolder");
  f.h.RunFor(1);
  EXPECT_EQ(f.monkey->state, State::lijana);  // no automatic let-go
  // Held at the grip, carried a little ahead by the run velocity it kept.
  EXPECT_NEAR(f.pos().x, x + 2.5f, 1);
  EXPECT_NEAR(f.pos().y, 8, 0.05f);

  // Schedules a release in 0.3 s. The second grab comes first and the checks reach past 0.5 s, so
  // a release left pending would have shown as a jump.
  f.monkey->Invoke("OtkaciMajmuna", 0.3);
  auto* second = liana("Liana 2", x + 2.5f);
  // A held monkey is kinematic and meets no static trigger: hand it the touch.
  f.monkey->OnTriggerEnter2D(*second->template GetComponent<engine::BoxCollider2D>());
  f.h.Step(2);
  ASSERT_EQ(f.monkey->state, State::lijana);
  EXPECT_FALSE(second->template GetComponent<engine::BoxCollider2D>()->enabled());
  f.h.RunFor(0.5);
  EXPECT_EQ(f.monkey->state, State::lijana);
  // The second grip is at x + 2.5 + 0.5 = x + 3.
  EXPECT_NEAR(f.pos().x, x + 3, 1);

  f.input.Press({1000, 360});  // right half
  EXPECT_EQ(f.monkey->state, State::jumped);
  EXPECT_FALSE(f.monkey->lijana);
  EXPECT_EQ(f.body()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(f.monkey->maxSpeedX, f.monkey->startSpeedX);
}

// The grab makes the body kinematic and leaves its velocity alone.
TYPED_TEST(OlderController, GrabbingALianaKeepsTheBodysVelocity) {
  auto& f = this->f;
  f.Begin();
  f.h.RunFor(0.5);
  auto* liana = GameObject::Create("Liana");
  liana->SetTag("Lijana");
  auto* box = liana->template AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  GameObject::Create("Grip", liana->transform());
  f.body()->SetVelocity({6, -2});
  // The trigger is handed over directly and the results are read before another frame runs, so
  // nothing else has had a chance to change the velocity.
  f.monkey->OnTriggerEnter2D(*box);
  EXPECT_EQ(f.monkey->state, State::lijana);
  EXPECT_EQ(f.body()->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_EQ(f.body()->velocity(), (engine::Vector2{6, -2}));
}

// The routines the older classes share with the current one: the head's
// look-at at the start and while the head turns, the eased stop and start,
// and the bounce's pause, started by name as the scene's events start them.
TYPED_TEST(OlderController, TheHeadLookAtAndTheSharedRoutinesWorkAsInTheCurrentController) {
  auto& f = this->f;
  engine::Animator* a = f.monkey->animator.Get();
  ASSERT_TRUE(a && f.monkey->lookAtPos);
  EXPECT_EQ(a->lookAtPosition(), f.monkey->lookAtPos->position()) << "applied at the start";
  // The weight rises toward 1 and eases back; the animator's follows it.
  f.monkey->StartRoutine("turnHead", 1.0f);
  float peak = 0;
  // Thirty frames are 0.6 s. The highest weight is kept along the way, and a lower one at the end
  // shows that it is already easing back.
  for (int i = 0; i < 30; ++i) {
    f.h.Step();
    peak = std::max(peak, a->lookAtWeight());
  }
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(a->lookAtWeight(), peak);

  f.monkey->maxSpeedX = 8;
  // The flag is set to match the routine: up for the eased stop, down again before the eased
  // start, which brings the speed back to startSpeedX.
  f.monkey->usporavanje = true;
  f.monkey->StartRoutine("easyStop");
  f.h.RunFor(1);
  EXPECT_EQ(f.monkey->maxSpeedX, 0);
  f.monkey->usporavanje = false;
  f.monkey->StartRoutine("easyGo");
  f.h.RunFor(1);
  EXPECT_EQ(f.monkey->maxSpeedX, f.monkey->startSpeedX);

  f.monkey->stop = true;
  f.monkey->StartRoutine("Bounce", 0.5f);
  // The pause is 0.5 s: still on after 0.4 s, off after 0.6 s.
  f.h.RunFor(0.4);
  EXPECT_TRUE(f.monkey->stop);
  f.h.RunFor(0.2);
  EXPECT_FALSE(f.monkey->stop);
}

TYPED_TEST(OlderController, LettingGoOutsideALianaStillPushesTheMonkeyUp) {
  auto& f = this->f;
  f.Begin();
  f.h.RunFor(0.5);
  // Called straight from running. The method does not ask whether a liana is held, so state and
  // push come all the same; the speed is read after a step, once physics has applied the push.
  f.monkey->OtkaciMajmuna();
  EXPECT_EQ(f.monkey->state, State::jumped);
  f.h.Step();
  EXPECT_GT(f.body()->velocity().y, 5);
}

}  // namespace
}  // namespace game::runner::player::testing
