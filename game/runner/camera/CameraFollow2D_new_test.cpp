// The camera rig of the runner test level: where it starts, how it eases
// after the monkey, when it rises and that it drops at once.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::testlevel {
namespace {

using State = player::MonkeyController2D::State;

float CameraY() { return engine::Camera::main()->transform()->position().y; }

// The monkey held still where the test puts it.
void Pin(RunnerLevelFixture& f, float x, float y, State state) {
  f.body()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  f.Teleport(x, y);
  f.monkey->state = state;
}

TEST(CameraRig, StartsHigherOnWideScreens) {
  struct Case {
    int width, height;
    float y;
  } cases[] = {{1280, 720, 8.5f}, {1024, 768, 7.5f}};
  for (const Case& c : cases) {
    RunnerLevelFixture f(0.02, c.width, c.height);
    EXPECT_NEAR(CameraY(), c.y, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(f.monkey->cameraTarget->position().y, c.y, 1e-3);
  }
}

TEST(CameraRig, EasesAlongByFiveTimesTheFrameTimeAndJumpsOnAtLowFrameRates) {
  struct Case {
    double frame;
    float fraction;
  } cases[] = {{1.0 / 60, 1.0f / 12}, {0.2, 1}, {0.5, 1}};
  for (const Case& c : cases) {
    RunnerLevelFixture f(c.frame);
    Pin(f, 20, Layout::groundTop + 0.65f, State::idle);
    float before = f.rig->transform()->position().x;
    f.h.Step();  // moves the body, and the rig eases in the same frame
    float target = f.monkey->cameraTarget->position().x;
    EXPECT_NEAR(f.rig->transform()->position().x, before + (target - before) * c.fraction, 1e-3)
        << c.frame;
  }
}

TEST(CameraRig, RisesForAJumpAboveSeventyPercentOrAnyOtherStateAboveAQuarter) {
  // Rows: the view spans y 1 to 16, so 70 % is at 11.5 and 25 % at 4.75.
  struct Case {
    State state;
    float y;
    bool heCanJump, rises;
  } cases[] = {
      {State::jumped, 11, true, false},   {State::jumped, 12, true, true},
      {State::lijana, 5.5f, true, true},  {State::running, 4.5f, true, false},
      {State::jumped, 12, false, false},  // moveUp is set, but the rig waits for heCanJump
  };
  for (const Case& c : cases) {
    RunnerLevelFixture f;
    Pin(f, 0, c.y, c.state);
    f.monkey->heCanJump = c.heCanJump;
    float before = CameraY();
    f.h.Step(3);
    EXPECT_EQ(CameraY() > before + 0.1f, c.rises) << int(c.state) << " at " << c.y;
    if (c.y > 11.5f || (c.state != State::jumped && c.y > 4.75f)) EXPECT_TRUE(f.rig->moveUp);
  }
}

TEST(CameraRig, DropsWithAFallingFocusInTheSameFrameUnlessInTransition) {
  for (bool transition : {false, true}) {
    RunnerLevelFixture f;
    f.rig->transition = transition;
    float start = CameraY();
    Pin(f, 0, 1, State::jumped);
    f.h.Step();
    float focus = f.monkey->cameraTarget->position().y;
    ASSERT_LT(focus, start - 2);
    if (transition)
      EXPECT_FLOAT_EQ(CameraY(), start);
    else
      EXPECT_FLOAT_EQ(CameraY(), focus);
  }
}

TEST(CameraRig, StopFollowFreezesTheRig) {
  RunnerLevelFixture f;
  f.rig->stopFollow = true;
  Pin(f, 30, 1, State::jumped);
  engine::Vector3 before = f.rig->transform()->position();
  f.h.Step(5);
  EXPECT_EQ(f.rig->transform()->position().x, before.x);
  EXPECT_EQ(f.rig->transform()->position().y, before.y);
}

}  // namespace
}  // namespace game::runner::testlevel
