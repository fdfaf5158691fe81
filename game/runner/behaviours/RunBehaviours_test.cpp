// The small run behaviours: the finish line, the text fade, the follower,
// the enemy pool and the background swap.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/runner/behaviours/EnemyPool.h"
#include "game/runner/behaviours/FadeText.h"
#include "game/runner/behaviours/FinishEvent.h"
#include "game/runner/behaviours/FreezeRotation.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/scenery/ChangeWorldBgd.h"

namespace game::runner::behaviours {
namespace {

using engine::GameObject;
using State = player::MonkeyController2D::State;

// A frame and a physics step both last 0.02 s, so they advance together. Gravity is static: it is
// off to keep movers on a straight line and is put back for later tests.
struct Scene {
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  Scene() {
    h.RegisterScene("Run", 0, [](engine::Scene&) {});
    h.Launch();
    engine::Physics2D::SetGravity({0, 0});
  }
  ~Scene() { engine::Physics2D::SetGravity({0, -9.81f}); }
};

// At speed 10 a mover covers 0.2 per step, so from x = 0 its centre reaches a line at 5 after 25
// steps.
GameObject* Mover(const char* name, const char* tag, float x) {
  auto* o = GameObject::Create(name);
  o->SetTag(tag);
  o->transform()->SetPosition({x, 0, 0});
  o->AddComponent<engine::BoxCollider2D>();
  o->AddComponent<engine::Rigidbody2D>()->SetVelocity({10, 0});
  return o;
}

TEST(RunBehaviours, TheFinishLineEndsTheRunOnceAndOnlyForTheMonkey) {
  Scene s;
  auto* line = GameObject::Create("Finish");
  line->transform()->SetPosition({5, 0, 0});
  auto* box = line->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  line->AddComponent<FinishEvent>();
  // In 40 steps the enemy travels to about 8, right through the line at 5, and the trigger must
  // still be enabled afterwards.
  Mover("Baboon", "Enemy", 0);
  s.h.Step(40);
  EXPECT_TRUE(box->enabled());
  auto* monkey = Mover("Monkey", "Monkey", 0)->AddComponent<player::MonkeyController2D>();
  monkey->GetComponent<engine::Rigidbody2D>()->SetVelocity({10, 0});
  s.h.Step(5);
  monkey->state = State::jumped;  // past the idle start
  s.h.Step(40);
  EXPECT_EQ(monkey->state, State::completed);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(player::MonkeyController2D::canRespawnThings);
}

TEST(RunBehaviours, EachReleaseOfQStartsItsOwnFadeFromFullAlpha) {
  Scene s;
  engine::testing::InputDriver input(s.h);
  auto* label = GameObject::Create("Tip")->AddComponent<engine::TextMesh>();
  label->gameObject()->AddComponent<FadeText>();
  s.h.Step();
  auto alpha = [&] { return label->material().color.a; };
  EXPECT_FLOAT_EQ(alpha(), 1);
  input.PressKey(engine::KeyCode::Q);
  EXPECT_FLOAT_EQ(alpha(), 1);  // t = 0
  // With a step of 0.005, 99 more frames bring t to 0.495 and alpha to 0.505.
  s.h.Step(99);
  EXPECT_NEAR(alpha(), 0.505f, 1e-3);
  // A second fade starts at full alpha; the first, resumed later in the frame, writes last.
  input.PressKey(engine::KeyCode::Q);
  EXPECT_NEAR(alpha(), 0.5f, 1e-3);
  // After 150 frames the second fade is at t = 0.75, so alpha is near 0.25. The first would be
  // past 1 and no longer overwrites it.
  s.h.Step(150);
  EXPECT_NEAR(alpha(), 0.245f, 0.01f);  // the first has ended, the second goes on
  s.h.Step(60);
  float last = alpha();
  EXPECT_LT(last, 0.006f);  // about 1 - 199 steps: the fade stops short of writing 0 itself
  // Both loops have ended, so nothing writes the alpha any more and it stays at its last value.
  s.h.Step(10);
  EXPECT_FLOAT_EQ(alpha(), last);
}

TEST(RunBehaviours, TheFollowerCopiesXAndYButKeepsItsDepth) {
  Scene s;
  auto* monkey = GameObject::Create("Monkey");
  // The target's depth of 9 differs from the shield's -2, so a follower that copied z as well
  // would be caught.
  monkey->transform()->SetPosition({3, 4, 9});
  auto* shield = GameObject::Create("Shield");
  shield->transform()->SetPosition({0, 0, -2});
  shield->AddComponent<FreezeRotation>()->tr = monkey->transform();
  s.h.Step();
  monkey->transform()->SetPosition({7, -1, 9});
  s.h.Step();
  engine::Vector3 p = shield->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 7);
  EXPECT_FLOAT_EQ(p.y, -1);
  EXPECT_FLOAT_EQ(p.z, -2);
}

TEST(RunBehaviours, ThePoolHandsOutOneOfItsChildrenOrNothing) {
  Scene s;
  auto* pool = GameObject::Create("Pool")->AddComponent<EnemyPool>();
  s.h.Step();
  EXPECT_EQ(EnemyPool::AvailableEnemies, 0);
  EXPECT_EQ(pool->getEnemy(), nullptr);
  // These children come after the pool's Start, so the static count stays 0, yet getEnemy finds
  // them because it counts at each call.
  for (const char* n : {"A", "B", "C"}) GameObject::Create(n, pool->transform());
  // The second pool gets its children before the next step runs its Start, which therefore records
  // 3.
  auto* again = GameObject::Create("Pool2")->AddComponent<EnemyPool>();
  for (const char* n : {"A", "B", "C"}) GameObject::Create(n, again->transform());
  s.h.Step();
  EXPECT_EQ(EnemyPool::AvailableEnemies, 3);
  // Both pools hold children with the same names, so the parent is compared. Ten draws are made
  // because each pick is random.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pool->getEnemy()->transform()->parent(), pool->transform());
}

TEST(RunBehaviours, TheBackgroundTakesTheMaterialOfTempBgd) {
  Scene s;
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  auto* bgd = GameObject::Create("Background", cam->transform())->AddComponent<engine::SpriteRenderer>();
  auto* temp = GameObject::Create("TempBgd")->AddComponent<engine::SpriteRenderer>();
  auto night = std::make_shared<engine::Material>("Night");
  temp->SetSharedMaterial(night);
  GameObject::Create("Hook")->AddComponent<scenery::ChangeWorldBgd>()->ChangeBgd();
  // Compares shared pointers, so the background must hold the very same material object, not an
  // equal copy.
  EXPECT_EQ(bgd->sharedMaterial(), night);
}

}  // namespace
}  // namespace game::runner::behaviours
