#pragma once
// A lesson drawn offscreen by the window front end, as a player sees it:
// entered, run for a while, its colours checked at a few points, and saved
// under LESSON_SCREENSHOT_DIR when that is set (the screenshot scripts).
//
//   ShootLesson("lesson_13_longer_shorter", "lesson-bars.png", {{{1260, 300}, {0xe3, 0xf2, 0xfd}}});
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/frame/text/LanguageManager.h"
#include "game/lessons/core/LessonSceneFixture.h"

namespace MathGame::Games::Testing {

struct Probe {
  std::array<int, 2> point;  // x, y from the top
  std::array<int, 3> rgb;
};

inline void ShootLesson(const char* lessonId, const char* file,
                        std::initializer_list<Probe> probes, double seconds = 2.0,
                        const char* language = "_en") {
  Core::LessonSceneFixture world;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  world.Launch();
  game::frame::LanguageManager::chosenLanguage = language;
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
  game::frame::LanguageManager::chosenLanguage = "_en";
}

}  // namespace MathGame::Games::Testing
