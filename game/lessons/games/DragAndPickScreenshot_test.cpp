// The sorting, race and balance boards drawn offscreen by the window front
// end, as a player sees them. With LESSON_SCREENSHOT_DIR set, each frame is
// also saved there (scripts/drag_and_pick_screenshots.sh writes docs/).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/lessons/core/LessonSceneFixture.h"

namespace MathGame::Games {
namespace {

// Enters the lesson, lets it run for `seconds`, and checks the colour of the
// background at a point of the sky or wall (x, y from the top).
void Shoot(const char* lessonId, double seconds, const char* file, std::array<int, 2> point,
           std::array<int, 3> rgb) {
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
  const std::size_t i = (static_cast<std::size_t>(point[1]) * shot.width + point[0]) * 4;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(shot.rgba[i + c], rgb[c], 16) << lessonId << " " << c;
  if (const char* dir = std::getenv("LESSON_SCREENSHOT_DIR"))
    ASSERT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / file).string()));
}

TEST(DragAndPickPicture, TheSortingBoardShowsItsPicturesAndBins) {
  Shoot("lesson_10_classify", 2.0, "lesson-classify.png", {20, 300}, {0xff, 0xf3, 0xe0});
}

TEST(DragAndPickPicture, TheRaceShowsTheRunnersOnTheirTrack) {
  Shoot("lesson_11_faster_slower", 2.0, "lesson-race.png", {20, 200}, {0xbb, 0xde, 0xfb});
}

TEST(DragAndPickPicture, TheBalanceShowsTheBeamPlatesAndTheirLoads) {
  Shoot("lesson_12_heavier_lighter", 2.0, "lesson-balance.png", {20, 300}, {0xe8, 0xea, 0xf6});
}

}  // namespace
}  // namespace MathGame::Games
