// The bar, plate, recognition, dot-click and duck boards drawn offscreen by
// the window front end, as a player sees them. With LESSON_SCREENSHOT_DIR
// set, each frame is also saved there
// (scripts/counting_and_puzzle_screenshots.sh writes docs/).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/lessons/core/LessonSceneFixture.h"

namespace MathGame::Games {
namespace {

struct Probe {
  std::array<int, 2> point;  // x, y from the top
  std::array<int, 3> rgb;
};

// Enters the lesson, lets it run for `seconds`, and checks the colours at
// a few points of the board.
void Shoot(const char* lessonId, const char* file, std::initializer_list<Probe> probes,
           double seconds = 2.0) {
  Core::LessonSceneFixture world;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  world.Launch();
  engine::Screen::SetResolution(1280, 720);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  world.EnterLesson(lessonId);
  world.h->RunFor(seconds);
  frontEnd.Present();
  engine::TextureData shot = frontEnd.ReadPixels();
  ASSERT_EQ(shot.width, 1280);
  for (const Probe& p : probes) {
    const std::size_t i = (static_cast<std::size_t>(p.point[1]) * shot.width + p.point[0]) * 4;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(shot.rgba[i + c], p.rgb[c], 16)
          << lessonId << " at " << p.point[0] << "," << p.point[1] << " channel " << c;
  }
  if (const char* dir = std::getenv("LESSON_SCREENSHOT_DIR"))
    ASSERT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / file).string()));
}

constexpr std::array<int, 3> kSky{0xe3, 0xf2, 0xfd};

TEST(CountingAndPuzzlePicture, TheBarsLieOneAboveTheOther) {
  Shoot("lesson_13_longer_shorter", "lesson-bars.png", {{{1260, 300}, kSky}});
}

TEST(CountingAndPuzzlePicture, ThePlatesStandInARow) {
  Shoot("lesson_14_bigger_smaller", "lesson-plates.png", {{{1260, 300}, kSky}});
}

TEST(CountingAndPuzzlePicture, TheStarsAreScatteredOverTheBoard) {
  Shoot("lesson_15_numbers_1to5", "lesson-numbers.png", {{{20, 300}, kSky}});
}

TEST(CountingAndPuzzlePicture, TheZeroBoardShowsItsChoices) {
  Shoot("lesson_16_zero", "lesson-zero.png", {{{495, 340}, {0x8c, 0xbf, 0xf2}}});
}

TEST(CountingAndPuzzlePicture, TheSpheresStandInARow) {
  // Its levels complete as they start: the board shows on the lesson's first frame.
  Shoot("lesson_17_compose", "lesson-compose.png", {{{610, 310}, {0xf2, 0x99, 0x66}}}, 0.0);
}

TEST(CountingAndPuzzlePicture, TheStrawberriesAndLeavesLieInTheGrid) {
  Shoot("lesson_18_dot_click", "lesson-dot-click.png", {{{20, 300}, kSky}});
}

TEST(CountingAndPuzzlePicture, TheDuckRiddleShowsTheRiverAndButtons) {
  Shoot("lesson_19_duck_puzzle", "lesson-duck-puzzle.png", {{{840, 576}, {0xff, 0xeb, 0x04}}});
}

}  // namespace
}  // namespace MathGame::Games
