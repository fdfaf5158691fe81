// A generated level of each world drawn offscreen by the window front end.
// With RUNNER_WORLD_SCREENSHOT set to a folder, each world's frame is saved
// there as runner-world-<n>.png (docs/ holds them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/LevelContent.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelPrefabProperties.h"

namespace game::runner::level {
namespace {

using engine::GameObject;

struct WorldPictures : ::testing::TestWithParam<int> {};

// Runs once for each world from 0 to kRunnerWorlds - 1; the scene has a camera and the level
// content but no monkey, so the camera's own movement drives the builder.
TEST_P(WorldPictures, AGeneratedStretchIsDrawn) {
  int world = GetParam();
  // Picks level 16 of the world's block of twenty: world 0 gives 16, world 5 gives 116. It must be
  // set before Launch, because the builder copies it in Awake.
  frame::StagesParser::currentLevel = world * 20 + 16;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  engine::testing::Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  GameObject* cam = nullptr;
  h.RegisterScene("World", 0, [&](engine::Scene&) {
    cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(7.5f);
    cam->transform()->SetPosition({0, 6, -10});
    BuildLevelContent(world);
  });
  h.Launch();
  // Skips instead of failing where no SDL output can be opened, such as on a build machine without
  // a display.
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  h.Step();
  // 1500 steps of 0.2 units carry the camera 300 units in 30 simulated seconds.
  for (int i = 0; i < 1500; ++i) {
    cam->transform()->Translate({0.2f, 0, 0}, true);
    h.Step();
  }
  frontEnd.Present();
  if (const char* dir = std::getenv("RUNNER_WORLD_SCREENSHOT"))
    EXPECT_TRUE(frontEnd.SaveScreenshot(std::string(dir) + "/runner-world-" +
                                        std::to_string(world + 1) + ".png"));
  // The opening chain leaves brojacPrefaba at 1, so a value above 8 shows that pieces were added
  // later and that the run got past count 7, the last one at which a mission kind can be due.
  EXPECT_GT(LevelFactory::instance->brojacPrefaba, 8);
}

INSTANTIATE_TEST_SUITE_P(All, WorldPictures, ::testing::Range(0, kRunnerWorlds));

}  // namespace
}  // namespace game::runner::level
