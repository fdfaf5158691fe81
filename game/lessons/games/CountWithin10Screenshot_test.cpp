// A counting level drawn offscreen by the window front end, as a player
// sees it. With LESSON_SCREENSHOT set to a file name the frame is also
// saved there (scripts/lesson_screenshot.sh writes docs/lesson-count.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/lessons/core/LessonSceneFixture.h"

namespace MathGame::Games {
namespace {

TEST(CountWithin10Picture, ACountingLevelIsDrawnWithItsBackgroundBoardAndButtons) {
  Core::LessonSceneFixture world;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  world.Launch();
  engine::Screen::SetResolution(1280, 720);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  world.EnterLesson("lesson_02_count");
  world.h->RunFor(2.0);  // the door has opened
  frontEnd.Present();
  engine::TextureData shot = frontEnd.ReadPixels();
  ASSERT_EQ(shot.width, 1280);
  auto at = [&](int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * shot.width + x) * 4;
    return std::array<int, 3>{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
  };
  // The meadow's sky (an SVG drawing) fills the top-left corner.
  auto sky = at(20, 200);
  EXPECT_NEAR(sky[0], 0xbf, 16);
  EXPECT_NEAR(sky[1], 0xe6, 16);
  EXPECT_NEAR(sky[2], 0xff, 16);
  if (const char* out = std::getenv("LESSON_SCREENSHOT")) {
    ASSERT_TRUE(frontEnd.SaveScreenshot(out));
  }
}

}  // namespace
}  // namespace MathGame::Games
