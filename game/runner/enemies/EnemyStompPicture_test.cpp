// A baboon in the runner test level drawn offscreen by the window front end:
// the monkey jumps onto its head and stomps it. With ENEMY_SCREENSHOT set to
// a file name, the frame with the "+3" label is saved (docs/runner-stomp.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/frontend/SdlFrontEnd.h"
#include "game/runner/enemies/testing/EnemyFixture.h"

namespace game::runner::enemies {
namespace {

using State = player::MonkeyController2D::State;

struct WindowEnemyFixture : EnemyFixture {};

TEST(EnemyStompPicture, TheMonkeyStompsABaboonInTheTestLevel) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  testlevel::RunnerLevelFixture f(1.0 / 50);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  f.h.RunFor(4.5);
  run::Manage::points = run::Manage::coinsCollected = 0;
  f.input.Tap({640, 360});  // on "GO screen"
  ASSERT_EQ(f.monkey->state, State::running);
  // A held jump; on the way down a baboon stands where the monkey comes down.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.pos().x > 8; }, 5));
  f.Hold(12);
  const float top = testlevel::Layout::groundTop;
  ASSERT_TRUE(f.h.RunUntil([&] { return f.body()->velocity().y < 0 && f.pos().y < top + 2.9f; }, 3));
  auto* entity = engine::GameObject::Create("Enemy");
  entity->transform()->SetPosition({f.pos().x + f.body()->velocity().x * 0.08f, top, 0});
  auto* group = engine::GameObject::Create("Baboon", entity->transform());
  EnemyParts::Build(group, EnemyParts::Kind::idle, "Runner/Level/baboon", 1.2f);
  group->transform()->Find("BaboonReal/_MajmunceNadrlja")->gameObject()->SendMessage("ResetujBabuna");
  ASSERT_TRUE(f.h.RunUntil([&] { return run::Manage::baboonsKilled == 1 || f.monkey->killed; }, 3));
  EXPECT_FALSE(f.monkey->killed);
  EXPECT_EQ(run::Manage::points, 40);
  f.h.Step(1);
  EXPECT_GT(f.body()->velocity().y, 0);  // bounced up on the next physics step
  f.h.Step(6);
  frontEnd.Present();
  if (const char* out = std::getenv("ENEMY_SCREENSHOT")) EXPECT_TRUE(frontEnd.SaveScreenshot(out));
}

}  // namespace
}  // namespace game::runner::enemies
