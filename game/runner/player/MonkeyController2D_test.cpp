// The monkey in the runner test level: idle until the run begins, running,
// jumping, gliding, diving, lianas, bounce walls, edges and gaps.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Vibration.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/runner/behaviours/LianaAnimationEvent.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::testlevel {
namespace {

using State = player::MonkeyController2D::State;
using engine::GameObject;

TEST(MonkeyRun, StandsIdleUntilTheRunBeginsThenRunsAtTheCappedSpeed) {
  RunnerLevelFixture f;
  float x0 = f.pos().x;
  f.h.RunFor(2);
  EXPECT_EQ(f.monkey->state, State::idle);
  EXPECT_NEAR(f.pos().x, x0, 0.01f);

  f.input.PressKey(engine::KeyCode::Space);  // the start, as a tap on "GO screen" does
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_TRUE(f.monkey->animator->GetBool("Run"));
  EXPECT_TRUE(f.manage->pauseEnabled);
  EXPECT_FALSE(GameObject::Find("GO screen"));
  f.h.RunFor(1);
  // Held at the cap: one step's push (300 N on 5 kg for 0.02 s) is all it may overshoot.
  float top = 0, x1 = f.pos().x;
  for (int i = 0; i < 100; ++i) {
    f.h.Step();
    top = std::max(top, f.body()->velocity().x);
  }
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_GT(top, 7.9f);
  EXPECT_LE(top, 8 + 1.2f + 0.01f);
  EXPECT_NEAR(f.pos().x - x1, 16, 1.3f);
  // Space no longer starts anything: it is the jump key now, and KontrolisaniSkok jumps.
  f.input.PressKey(engine::KeyCode::Space);
  EXPECT_EQ(f.monkey->state, State::jumped);
}

// Starts the run from its own frame, after the monkey's (made after it).
class LateStarter : public engine::Behaviour<LateStarter> {
 public:
  std::function<void()> start;
  void Update() override {
    if (start) std::exchange(start, nullptr)();
  }
};

TEST(MonkeyRun, APressInTheFirstRunningFrameJumps) {
  RunnerLevelFixture f;
  f.h.RunFor(0.5);
  GameObject::Create("Starter")->AddComponent<LateStarter>()->start = [&f] { f.Begin(); };
  f.h.Step();
  ASSERT_EQ(f.monkey->state, State::running);
  f.input.PressKey(engine::KeyCode::Space);
  EXPECT_EQ(f.monkey->state, State::jumped);
}

TEST(MonkeyRun, AHeldJumpRisesHigherThanATapAndEarlyFooterContactsAreNoLanding) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.RunFor(0.5);
  auto apex = [&](int holdFrames) {
    f.Hold(holdFrames);
    float top = f.pos().y;
    while (f.monkey->state != State::running) {
      f.h.Step();
      top = std::max(top, f.pos().y);
    }
    return top - (Layout::groundTop + 0.65f);
  };
  float tap = apex(1);
  f.h.RunFor(0.2);
  float held = apex(30);
  EXPECT_GT(tap, 0.5f);
  EXPECT_GT(held, tap + 2);

  f.h.RunFor(0.2);
  f.input.Press({900, 360});
  ASSERT_EQ(f.monkey->state, State::jumped);
  EXPECT_GT(f.monkey->proveraGround, 11);
  engine::Collision2D ground;
  ground.collider = GameObject::Find("Ground A")->GetComponent<engine::BoxCollider2D>();
  f.monkey->OnCollisionEnter2D(ground);
  EXPECT_EQ(f.monkey->state, State::jumped);  // the guard still runs
  EXPECT_TRUE(f.monkey->oblak->isPlaying());
  f.monkey->proveraGround = 11;
  f.monkey->OnCollisionEnter2D(ground);
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_TRUE(f.monkey->grounded);
  f.input.Release();
}

TEST(MonkeyRun, AJumpHeldForTheWholeSecondRisesNoFasterThanMaxSpeedY) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.RunFor(0.5);
  f.input.Press({900, 360});
  ASSERT_EQ(f.monkey->state, State::jumped);
  float fastest = 0, top = 0;
  for (int i = 0; i < 60; ++i) {
    f.h.Step();
    fastest = std::max(fastest, f.body()->velocity().y);
    top = std::max(top, f.pos().y);
  }
  f.input.Release();
  EXPECT_LE(fastest, f.monkey->maxSpeedY + 0.01f);
  EXPECT_LT(top - (Layout::groundTop + 0.65f), 12);
}

TEST(MonkeyRun, ASecondPressDoubleJumpsAHoldGlidesAndASwipeDownDives) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.RunFor(0.5);
  f.Hold(12);  // the rise is capped: high enough for the glide below
  f.h.Step(2);
  ASSERT_EQ(f.monkey->state, State::jumped);
  f.input.Press({900, 400});
  f.h.Step();
  EXPECT_EQ(f.monkey->dupliSkokOblaci->emittedCount(), 25);
  EXPECT_TRUE(f.monkey->animator->GetBool("DoubleJump"));
  EXPECT_GT(f.body()->velocity().y, 5);
  f.h.Step(20);  // still held: gliding
  EXPECT_TRUE(f.monkey->animator->GetBool("Glide"));
  EXPECT_FLOAT_EQ(f.body()->drag(), 7.5f);
  EXPECT_FLOAT_EQ(f.monkey->trail->time, 0.5f);
  EXPECT_NEAR(f.body()->velocity().x, 8, 0.01f);
  EXPECT_GT(f.body()->velocity().y, -7);  // a slow fall
  f.input.Release();
  EXPECT_FLOAT_EQ(f.body()->drag(), 0);
  EXPECT_FALSE(f.monkey->canGlide);

  // Down by more than a sixteenth of the screen (45 px of 720).
  f.input.Press({900, 400});
  f.input.Move({900, 340});
  EXPECT_TRUE(f.monkey->isSliding);
  EXPECT_TRUE(f.monkey->animator->GetBool("Glide"));  // the held press glides as well
  EXPECT_FALSE(f.monkey->powerfullImpact);  // the ground is near: an ordinary dive
  f.h.Step();
  EXPECT_LT(f.body()->velocity().y, -10);
  f.input.Release();
  ASSERT_TRUE(f.RunUntilState(State::running, 2));
  EXPECT_FALSE(f.monkey->isSliding);
}

// A dive from high up lands hard and vibrates the device; an ordinary
// landing does not.
TEST(MonkeyRun, AHardLandingVibratesTheDevice) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.RunFor(0.5);
  for (bool dive : {false, true}) {
    SCOPED_TRACE(dive);
    engine::Vibration::Reset();
    f.Hold(5);
    ASSERT_EQ(f.monkey->state, State::jumped);
    f.monkey->powerfullImpact = dive;  // as a dive with no ground within 20 below sets it
    ASSERT_TRUE(f.RunUntilState(State::running, 3));
    EXPECT_EQ(engine::Vibration::count(), dive ? 1 : 0);
    f.h.RunFor(0.3);
  }
}

TEST(MonkeyRun, ALianaHoldsTheMonkeyAndLetsGoAfterSixTenthsOfASecond) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.Step();
  f.monkey->state = State::jumped;
  f.Teleport(Layout::lianaX - 1.2f, Layout::lianaBottom + 1.5f, {8, 0});
  ASSERT_TRUE(f.RunUntilState(State::lijana, 0.5));
  EXPECT_TRUE(f.body()->isKinematic());
  EXPECT_EQ(f.monkey->maxSpeedX, 0);
  auto* grip = GameObject::Find("Liana")->transform()->Find("Grip");
  f.h.Step(20);
  EXPECT_NEAR(f.pos().x, grip->position().x, 0.05f);
  ASSERT_TRUE(f.RunUntilState(State::jumped, 0.3));
  EXPECT_FALSE(f.body()->isKinematic());
  EXPECT_EQ(f.monkey->maxSpeedX, f.monkey->startSpeedX);
  EXPECT_TRUE(f.monkey->animator->GetBool("LianaLetGo"));
  f.h.Step();
  EXPECT_GT(f.body()->velocity().y, 5);  // flung up and on
}

TEST(MonkeyRun, AReleaseTimedOnOneLianaNeverDropsTheMonkeyFromTheNext) {
  RunnerLevelFixture f;
  auto* first = GameObject::Find("Liana");
  auto* second = engine::Instantiate(first);
  second->transform()->SetPosition({Layout::lianaX + 10, Layout::lianaBottom + 2, 0});
  f.Begin();
  f.h.Step();
  f.monkey->state = State::jumped;
  f.Teleport(Layout::lianaX - 1.2f, Layout::lianaBottom + 1.5f, {8, 0});
  ASSERT_TRUE(f.RunUntilState(State::lijana, 0.5));
  f.h.RunFor(0.1);
  // The first liana's swing asks for a release too; it would come 0.6 s later.
  first->GetComponent<behaviours::LianaAnimationEvent>()->OtkaciMajmuna();
  f.h.RunFor(0.1);
  f.input.Tap({900, 360});  // let go on the right half ...
  ASSERT_EQ(f.monkey->state, State::jumped);
  f.Teleport(Layout::lianaX + 10 - 1.2f, Layout::lianaBottom + 1.5f, {8, 0});
  ASSERT_TRUE(f.RunUntilState(State::lijana, 0.3));  // ... and straight onto the next
  double grabbed = engine::Time::time();
  f.h.RunFor(0.5);  // past both of the first liana's releases
  EXPECT_EQ(f.monkey->state, State::lijana);
  ASSERT_TRUE(f.RunUntilState(State::jumped, 0.3));
  EXPECT_NEAR(engine::Time::time() - grabbed, 0.6, 0.05);
}

TEST(MonkeyRun, ALeftHalfPressOnALianaDoesNotLetGoButASwipeDownDrops) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.Step();
  f.monkey->state = State::jumped;
  f.Teleport(Layout::lianaX - 1.2f, Layout::lianaBottom + 1.5f, {8, 0});
  ASSERT_TRUE(f.RunUntilState(State::lijana, 0.5));
  f.input.Press({200, 400});
  EXPECT_EQ(f.monkey->state, State::lijana);
  f.input.Move({200, 340});
  EXPECT_EQ(f.monkey->state, State::jumped);
  EXPECT_TRUE(f.monkey->isSliding);
  f.input.Release();
}

TEST(MonkeyRun, ABounceWallSlidesTheMonkeyAndATapJumpsItBackTurnedAround) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.Step();
  f.Teleport(Layout::wallX - 4, Layout::groundTop + 0.66f, {8, 0});
  ASSERT_TRUE(f.RunUntilState(State::saZidaNaZid, 1));
  EXPECT_FLOAT_EQ(f.body()->drag(), 5);
  EXPECT_TRUE(f.monkey->wallHitGlide);
  EXPECT_TRUE(f.monkey->klizanje->isPlaying());
  f.input.Press({900, 360});
  f.input.Release();
  EXPECT_LT(f.monkey->maxSpeedX, 0);
  EXPECT_LT(f.monkey->majmun->transform()->localScale().z, 0);
  f.h.Step(3);
  EXPECT_LT(f.body()->velocity().x, -5);
  ASSERT_TRUE(f.RunUntilState(State::running, 2));
  EXPECT_GT(f.monkey->maxSpeedX, 0);
  EXPECT_GT(f.monkey->majmun->transform()->localScale().z, 0);
  EXPECT_LT(f.pos().x, Layout::wallX - 1);
}

TEST(MonkeyRun, RunningOffTheEdgeOfADeepGapLowersTheFocusAndTheFallEndsTheRun) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.Step();
  f.Teleport(Layout::gapStart - 3, Layout::groundTop + 0.66f, {8, 0});
  ASSERT_TRUE(f.RunUntilState(State::jumped, 1));
  EXPECT_TRUE(f.monkey->startSpustanje);
  EXPECT_EQ(f.rig->cameraTarget.Get(), f.monkey->cameraTarget_down.Get());
  EXPECT_EQ(f.monkey->cameraTarget_down->parent(), nullptr);
  EXPECT_NEAR(f.monkey->cameraTarget_down_y, Layout::groundTop + 0.65f - 7.5f, 0.1f);
  EXPECT_EQ(f.manage->lossReports, 0);
  ASSERT_TRUE(f.RunUntilState(State::wasted, 5));
  EXPECT_EQ(f.manage->lossReports, 1);
  EXPECT_TRUE(f.rig->stopFollow);
  EXPECT_FALSE(player::MonkeyController2D::canRespawnThings);
  f.h.RunFor(1);
  EXPECT_EQ(f.manage->lossReports, 1);  // reported once
}

TEST(MonkeyRun, ThePauseButtonIsFilteredFromTheJumpButNotFromTheDoubleJump) {
  RunnerLevelFixture f;
  f.Begin();
  f.h.RunFor(0.3);
  auto* gui = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
  engine::Vector3 at = gui->WorldToScreenPoint(GameObject::Find("Pause Button")->transform()->position());
  engine::Vector2 pause{at.x, at.y};
  EXPECT_EQ(f.monkey->RaycastFunction({pause.x, pause.y, 0}), "Pause Button");
  f.input.Tap(pause);
  f.h.Step(3);
  EXPECT_EQ(f.monkey->state, State::running);
  f.input.BackKey();  // the tap paused the run: resume it
  f.h.RunFor(0.6);
  f.input.Tap({900, 360});
  ASSERT_EQ(f.monkey->state, State::jumped);
  f.h.Step(2);
  f.input.Tap(pause);
  EXPECT_EQ(f.monkey->dupliSkokOblaci->emittedCount(), 25);
}

TEST(MonkeyRun, AOneWayPlatformLetsTheMonkeyUpThroughAndCatchesItComingDown) {
  // The platform sensor turns the monkey into a trigger below a platform.
  struct Case {
    const char* name;
    float y, vy;
  } cases[] = {{"falling onto it", Layout::platformTop + 0.8f, -4},
               {"rising through it", Layout::platformTop - 2.5f, 22}};
  for (const Case& c : cases) {
    RunnerLevelFixture f;
    f.Begin();
    f.h.Step();
    auto* own = f.monkey->GetComponent<engine::Collider2D>();
    own->SetIsTrigger(true);
    f.monkey->state = State::jumped;
    f.Teleport(Layout::platformX, c.y, {0, c.vy});
    ASSERT_TRUE(f.h.RunUntil([&] { return !own->isTrigger(); }, 2)) << c.name;
    ASSERT_TRUE(f.RunUntilState(State::running, 3)) << c.name;
    f.h.Step(5);
    EXPECT_NEAR(f.pos().y, Layout::platformTop + 0.665f, 0.05f) << c.name;
  }
}

TEST(MonkeyRun, TheCameraIntroPansBackOverTheLevelAndReturns) {
  RunnerLevelFixture f;
  float home = f.monkey->cameraTarget->localPosition().x;
  f.h.RunFor(1.4);
  EXPECT_FLOAT_EQ(f.monkey->cameraTarget->localPosition().x, home);
  f.h.RunFor(1.6);
  EXPECT_NEAR(f.monkey->cameraTarget->localPosition().x, home - 14.5f, 0.2f);
  f.h.RunFor(3);
  EXPECT_FLOAT_EQ(f.monkey->cameraTarget->localPosition().x, home);
}

TEST(MonkeyRun, DistanceIsTheCameraRunInWholeUnitsOverFour) {
  RunnerLevelFixture f;
  std::vector<float> heard;
  player::MonkeyController2D::onDistance = [&](float d) { heard.push_back(d); };
  f.monkey->measureDistance = true;
  f.rig->stopFollow = true;
  auto* cam = engine::Camera::main()->transform();
  for (float dx : {7.9f, 15.9f, -2.5f}) {
    engine::Vector3 p = cam->position();
    cam->SetPosition({f.monkey->startPosX + dx, p.y, p.z});
    f.h.Step();
  }
  EXPECT_EQ(heard, (std::vector<float>{1, 3, 0}));
  player::MonkeyController2D::onDistance = nullptr;
}

}  // namespace
}  // namespace game::runner::testlevel
