/*
 * Runs the frame loop on an engine from the harness and checks the frame count, the return code
 * and the ways it stops. Limits and the failing screenshot use NullFrontEnd; the tests that need a
 * picture or a window use SdlFrontEnd and skip when it cannot open. CloseOnFrame plays the user by
 * pushing a close event from inside a frame.
 */
#include "engine/frontend/FrameLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/frontend/NullFrontEnd.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Closes the window the way a user does, from inside a frame.
class CloseOnFrame : public Behaviour<CloseOnFrame> {
 public:
  explicit CloseOnFrame(int frame) : frame_(frame) {}
  void Update() override {
    if (++seen_ != frame_) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event is queued during the update, so PumpEvents sees it only before the next frame and
    // the current one still runs to its end.
    SDL_PushEvent(&e);
  }
  void OnApplicationQuit() override { quitHeard = true; }
  bool quitHeard = false;

 private:
  int frame_;
  int seen_ = 0;
};

}  // namespace

TEST(FrameLoop, StopsAtItsLimitsAndOnRequest) {
  struct Case {
    FrameLoopOptions options;
    long frames;
  };
  int asked = 0;
  // Half a second is reached at frame 30, as 30 / 60 = 0.5. The stop request is asked before each
  // frame: it answers false three times and true at the fourth check, so three frames run.
  const Case cases[] = {
      {{.frames = 5}, 5},
      {{.seconds = 0.5}, 30},
      {{.frames = 0}, 0},
      {{.realTime = false, .stopRequested = [&asked] { return ++asked > 3; }}, 3},
  };
  for (const Case& c : cases) {
    Harness h;
    h.Launch();
    NullFrontEnd headless;
    // Starts at -1 so that the case of 0 frames shows the count was really written.
    long run = -1;
    EXPECT_EQ(FrameLoop::Run(h.engine(), headless, c.options, &run), 0);
    EXPECT_EQ(run, c.frames);
    EXPECT_TRUE(h.engine().quitRequested());
  }
}

TEST(FrameLoop, TakesTheScreenshotOfItsLastFrame) {
  Harness h;
  h.Launch();
  Screen::SetResolution(64, 48);
  SdlFrontEnd offscreen({.window = false, .softwareRenderer = true});
  if (!offscreen.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  engine::testing::TempFolder out;
  long run = 0;
  EXPECT_EQ(FrameLoop::Run(h.engine(), offscreen,
                           {.frames = 3, .screenshot = (out / "frame3.png").string()}, &run),
            0);
  EXPECT_EQ(run, 3);
  EXPECT_GT(std::filesystem::file_size(out / "frame3.png"), 0u);

  // Headless there is no picture to save: the run says so.
  Harness again;
  again.Launch();
  NullFrontEnd headless;
  // Without a frame limit the picture is due after frame 1; failing to save it sets the result to
  // 1 and the loop still ends.
  EXPECT_EQ(FrameLoop::Run(again.engine(), headless, {.screenshot = (out / "none.png").string()}),
            1);
  EXPECT_FALSE(std::filesystem::exists(out / "none.png"));
}

TEST(FrameLoop, ClosingTheWindowQuitsTheGame) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  Harness h;
  h.Launch();
  Screen::SetResolution(64, 48);
  SdlFrontEnd window({.window = true, .vsync = false, .softwareRenderer = true});
  if (!window.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  auto* closer = GameObject::Create("Closer")->AddComponent<CloseOnFrame>(4);
  long run = 0;
  EXPECT_EQ(FrameLoop::Run(h.engine(), window, {.realTime = false}, &run), 0);
  EXPECT_EQ(run, 4);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_TRUE(closer->quitHeard);
}
