// The boss in the runner test level: its entrance, the stomp, and the chase
// two seconds later at the speed the run manager hands it.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/enemies/BossScript.h"
#include "game/runner/enemies/testing/EnemyFixture.h"

namespace game::runner::enemies {
namespace {

using State = player::MonkeyController2D::State;

TEST(BossScript, SlidesInStompsOnceAndChasesTwoSecondsLater) {
  EnemyFixture f;
  frame::StagesParser::bossStage = true;
  EnemyParts::BuildBoss(nullptr, {f.pos().x - 6, testlevel::Layout::groundTop, 0});
  f.h.Step(1);
  BossScript* boss = BossScript::Instance();
  ASSERT_NE(boss, nullptr);
  engine::Transform* model = boss->transform()->Find("Boss 1");
  f.Begin();  // "GO screen": the manager's boss entrance
  f.h.Step(1);
  EXPECT_LT(model->localPosition().y, 12);
  EXPECT_GT(model->localPosition().y, 0);
  EXPECT_NE(f.monkey->state, State::running);
  ASSERT_TRUE(f.h.RunUntil([&] { return boss->anim->GetCurrentAnimatorStateInfo().IsName("Stomp"); }, 10));
  EXPECT_EQ(model->localPosition().x, 0);
  EXPECT_EQ(model->localPosition().y, -1);
  f.h.RunFor(1.9);
  EXPECT_FALSE(boss->run);
  EXPECT_NE(f.monkey->state, State::running);
  f.h.RunFor(0.15);
  EXPECT_TRUE(boss->run);
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_TRUE(f.monkey->majmun->GetComponent<engine::Animator>()->GetBool("Run"));

  // The chase holds the boss at its top speed, which follows the monkey's
  // (here below it, so the boss does not reach the monkey).
  f.manage->bossSpeed(3);
  EXPECT_EQ(boss->maxSpeedX, 3);
  f.h.RunFor(1);
  auto* rb = boss->GetComponent<engine::Rigidbody2D>();
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_NEAR(rb->velocity().x, 3, 0.3);
  frame::StagesParser::bossStage = false;
}

}  // namespace
}  // namespace game::runner::enemies
