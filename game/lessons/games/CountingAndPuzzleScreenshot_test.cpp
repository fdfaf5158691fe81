// The bar, plate, recognition, dot-click and duck boards drawn offscreen by
// the window front end, as a player sees them. With LESSON_SCREENSHOT_DIR
// set, each frame is also saved there
// (scripts/counting_and_puzzle_screenshots.sh writes docs/).
#include <gtest/gtest.h>

#include "game/lessons/games/testing/LessonShot.h"

namespace MathGame::Games {
namespace {

using Testing::ShootLesson;

constexpr std::array<int, 3> kSky{0xe3, 0xf2, 0xfd};

TEST(CountingAndPuzzlePicture, TheBarsLieOneAboveTheOther) {
  ShootLesson("lesson_13_longer_shorter", "lesson-bars.png", {{{1260, 300}, kSky}});
}

TEST(CountingAndPuzzlePicture, ThePlatesStandInARow) {
  ShootLesson("lesson_14_bigger_smaller", "lesson-plates.png", {{{1260, 300}, kSky}});
}

TEST(CountingAndPuzzlePicture, TheStarsAreScatteredOverTheBoard) {
  ShootLesson("lesson_15_numbers_1to5", "lesson-numbers.png", {{{20, 300}, kSky}});
}

TEST(CountingAndPuzzlePicture, TheZeroBoardShowsItsChoices) {
  ShootLesson("lesson_16_zero", "lesson-zero.png", {{{495, 340}, {0x8c, 0xbf, 0xf2}}});
}

TEST(CountingAndPuzzlePicture, TheSpheresStandInARow) {
  // Its levels complete as they start: the board shows on the lesson's first frame.
  ShootLesson("lesson_17_compose", "lesson-compose.png", {{{610, 310}, {0xf2, 0x99, 0x66}}}, 0.0);
}

TEST(CountingAndPuzzlePicture, TheStrawberriesAndLeavesLieInTheGrid) {
  // Its two levels make "0/2", centred over the gap between the segments:
  // the gap stops short of the count.
  constexpr std::array<int, 3> kWhite{0xff, 0xff, 0xff};
  ShootLesson("lesson_18_dot_click", "lesson-dot-click.png",
              {{{20, 300}, kSky}, {{640, 116}, kWhite}, {{640, 142}, kWhite}});
}

TEST(CountingAndPuzzlePicture, TheDuckRiddleShowsTheRiverAndButtons) {
  ShootLesson("lesson_19_duck_puzzle", "lesson-duck-puzzle.png", {{{840, 576}, {0xff, 0xeb, 0x04}}});
}

}  // namespace
}  // namespace MathGame::Games
