// Each world's built-in pieces and pools make a level that keeps growing
// while the camera runs on: real border triggers, real fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/LevelContent.h"
#include "game/runner/level/testing/LevelPoolFixture.h"

namespace game::runner::level {
namespace {

using engine::GameObject;
using testing::LevelPoolFixture;

struct Worlds : ::testing::TestWithParam<int> {};

TEST_P(Worlds, ALevelIsGeneratedAheadOfTheCameraAndRecycledBehindIt) {
  int world = GetParam();
  frame::StagesParser::ResetStatics();  // a plain level: no bonus, no tutorial seen
  frame::StagesParser::currentLevel = world * 20 + 12;
  engine::testing::Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  GameObject* cam = nullptr;
  h.RegisterScene("World", 0, [&](engine::Scene&) {
    cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<engine::Camera>();
    c->SetOrthographicSize(7.5f);
    c->SetAspect(16.0f / 9);
    BuildLevelContent(world);
  });
  h.Launch();
  h.Step();
  LevelFactory* f = LevelFactory::instance;
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->prefaboviUIgri.size(), 3u);
  EXPECT_NE(GameObject::Find("CurrentLevelComponents/TV(Clone)"), nullptr);
  // The camera runs right at 10 units a second for a minute.
  int mostEnemies = 0;
  for (int i = 0; i < 3000; ++i) {
    cam->transform()->Translate({0.2f, 0, 0}, true);
    h.Step();
    mostEnemies = std::max(mostEnemies, LevelPoolFixture::Placed(GameObject::Find("__EnemiesPool")));
  }
  auto* destroyer = GameObject::Find("Main Camera/Unistitelj")->GetComponent<UnistiteljEvents>();
  EXPECT_GE(destroyer->brojac, 15);
  EXPECT_EQ(f->brojacPrefaba, destroyer->brojac + 1);
  // The chain always reaches past the view's right edge.
  float right = cam->transform()->position().x + 7.5f * 16 / 9;
  EXPECT_GT(LevelFactory::GranicaDesno->position().x, right);
  for (size_t i = 1; i < f->prefaboviUIgri.size(); ++i)
    EXPECT_EQ(f->prefaboviUIgri[i] == f->prefaboviUIgri[i - 1], false);
  EXPECT_GT(LevelPoolFixture::Placed(GameObject::Find("__EnvironmentPool")), 0);
  EXPECT_GT(mostEnemies, 0);
  // The ground of the pieces is where they are drawn: the monkey can run on it.
  float groundX = f->prefaboviUIgri.back()->transform()->position().x + 1;
  EXPECT_NE(engine::Physics2D::OverlapPoint({groundX, 1.5f}), nullptr);
  EXPECT_FLOAT_EQ(LevelFactory::GranicaDesno->position().y, 0);
  for (const auto& e : h.LogEntries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

INSTANTIATE_TEST_SUITE_P(All, Worlds, ::testing::Range(0, kRunnerWorlds));

}  // namespace
}  // namespace game::runner::level
