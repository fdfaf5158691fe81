// The runner test level drawn offscreen by the window front end while the
// monkey runs it under the player's taps. With RUNNER_SCREENSHOT set to a
// file name a frame mid-jump is saved there (docs/runner-level.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/frontend/SdlFrontEnd.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::testlevel {
namespace {

using State = player::MonkeyController2D::State;

TEST(RunnerLevelPicture, TheMonkeyRunsTheLevelUnderTaps) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  RunnerLevelFixture f(1.0 / 50);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  f.h.RunFor(4.5);  // the camera intro
  f.input.Tap({640, 360});  // on "GO screen"
  ASSERT_EQ(f.monkey->state, State::running);
  // Over the gap with a short held jump, then up onto the platform.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.pos().x > Layout::gapStart - 1; }, 10));
  f.Hold(20);
  ASSERT_TRUE(f.h.RunUntil([&] { return f.pos().x > Layout::platformX - 9; }, 10));
  ASSERT_EQ(f.monkey->state, State::running);  // across the gap
  f.Hold(26);
  f.h.Step(16);
  frontEnd.Present();
  if (const char* out = std::getenv("RUNNER_SCREENSHOT")) EXPECT_TRUE(frontEnd.SaveScreenshot(out));
  ASSERT_TRUE(f.RunUntilState(State::running, 3));
  EXPECT_NEAR(f.pos().y, Layout::platformTop + 0.665f, 0.05f);  // landed on the platform
  EXPECT_EQ(f.manage->lossReports, 0);
}

}  // namespace
}  // namespace game::runner::testlevel
