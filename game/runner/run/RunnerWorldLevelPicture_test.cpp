// A world's runner level, reached through the loading screen, drawn offscreen
// with its HUD while the monkey runs it. With RUNNER_WORLD_LEVEL_SCREENSHOT set
// to a file name the frame is saved there (docs/runner-world-level.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/testing/RunnerGameWorld.h"

namespace game::runner::run {
namespace {

TEST(RunnerWorldLevelPicture, TheSecondWorldsLevelIsDrawnWithItsHud) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  testing::RunnerGameWorld g;
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  testing::RunnerGameWorld::ChooseLevel(1, 4);
  ASSERT_TRUE(g.ThroughLoadingScreen(WorldLevelName(1)));
  ASSERT_TRUE(g.h->RunUntil([] { return game::testing::RunnerPlayer::GateOpen(); }, 3));
  g.input->Tap({640, 360});
  g.PlayUnderTaps(6);
  // The first start's consent dialog still waits in front; the picture is of the level.
  if (auto* consent = engine::GameObject::Find("PrivacyDialog")) engine::Destroy(consent);
  g.h->Step();
  frontEnd.Present();
  if (const char* out = std::getenv("RUNNER_WORLD_LEVEL_SCREENSHOT"))
    EXPECT_TRUE(frontEnd.SaveScreenshot(out));
  EXPECT_GT(player::MonkeyController2D::Instance()->transform()->position().x, 40);
}

}  // namespace
}  // namespace game::runner::run
