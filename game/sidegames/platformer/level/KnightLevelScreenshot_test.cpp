// A knight level drawn offscreen by the window front end while the scripted
// knight runs it. With KNIGHT_SCREENSHOT set to a file name a frame mid-jump
// is saved there (docs/platformer/knight-level.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"

namespace game::sidegames::platformer::level {
namespace {

TEST(KnightLevelPicture, TheKnightJumpsThroughTheFifthLevel) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  engine::Screen::SetResolution(1280, 720);
  testing::KnightGameScene s(4);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  s.h.RunFor(1.2);  // past the fade-in
  // On to the first jump after x 12, and a few frames into it.
  ASSERT_TRUE(s.h.RunUntil(
      [&] {
        s.Play();
        return s.knight()->transform()->position().x > 12 &&
               !s.knight()->controller()->isGrounded();
      },
      10));
  s.h.Step(8);
  frontEnd.Present();
  if (const char* out = std::getenv("KNIGHT_SCREENSHOT")) EXPECT_TRUE(frontEnd.SaveScreenshot(out));
  EXPECT_FALSE(s.knight()->isDead);
}

}  // namespace
}  // namespace game::sidegames::platformer::level
