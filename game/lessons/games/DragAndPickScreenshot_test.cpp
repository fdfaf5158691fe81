// The sorting, race and balance boards drawn offscreen by the window front
// end, as a player sees them. With LESSON_SCREENSHOT_DIR set, each frame is
// also saved there (scripts/drag_and_pick_screenshots.sh writes docs/).
#include <gtest/gtest.h>

#include <array>

#include "game/lessons/games/testing/LessonShot.h"

namespace MathGame::Games {
namespace {

// Checks the colour of the background at a point of the sky or wall.
void Shoot(const char* lessonId, double seconds, const char* file, std::array<int, 2> point,
           std::array<int, 3> rgb, const char* language = "_en") {
  Testing::ShootLesson(lessonId, file, {{point, rgb}}, seconds, language);
}

TEST(DragAndPickPicture, TheSortingBoardShowsItsPicturesAndBins) {
  Shoot("lesson_10_classify", 2.0, "lesson-classify.png", {20, 300}, {0xff, 0xf3, 0xe0});
  Shoot("lesson_10_classify", 2.0, "lesson-classify-zh.png", {20, 300}, {0xff, 0xf3, 0xe0},
        "_ch");
}

TEST(DragAndPickPicture, TheRaceShowsTheRunnersOnTheirTrack) {
  Shoot("lesson_11_faster_slower", 2.0, "lesson-race.png", {20, 200}, {0xbb, 0xde, 0xfb});
}

TEST(DragAndPickPicture, TheBalanceShowsTheBeamPlatesAndTheirLoads) {
  Shoot("lesson_12_heavier_lighter", 2.0, "lesson-balance.png", {20, 300}, {0xe8, 0xea, 0xf6});
}

}  // namespace
}  // namespace MathGame::Games
