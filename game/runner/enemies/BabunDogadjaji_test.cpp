// The older enemy: only a shield kills it, a kill pays 3 coins and no points,
// it runs by force up to 15, and it comes back 1.2 s after a kill.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/runner/enemies/BabunDogadjaji.h"
#include "game/runner/enemies/testing/EnemyFixture.h"
#include "game/runner/run/testing/CounterProbe.h"

namespace game::runner::enemies {
namespace {

using run::Manage;
using State = player::MonkeyController2D::State;

// The older tree: an animated parent above the body, which carries the behaviour.
BabunDogadjaji* OldEnemy(EnemyFixture& f, float x, bool runs) {
  // The label and the animated parent are siblings under the holder, so the label doesn't follow
  // the body. The holder's name matters too: a test finds the label by the path
  // "OldBaboon/+3CoinsHolder".
  auto* holder = engine::GameObject::Create("OldBaboon");
  holder->transform()->SetPosition({x, testlevel::Layout::groundTop, 0});
  holder->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("BaboonJumpOnce", 1);
  auto* label = engine::GameObject::Create("+3CoinsHolder", holder->transform());
  label->AddComponent<engine::Animator>()->AddState("Hidden", 1).AddState("FadeOutCoins", 1);
  auto* parent = engine::GameObject::Create("Parent", holder->transform());
  parent->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("BaboonJumpOnce", 1);
  auto* body = engine::GameObject::Create("Body", parent->transform());
  // Raises the body so that its boxes clear the ground: the lower one reaches down to 0.7 - 0.3 -
  // 0.25 = 0.15 above it.
  body->transform()->SetLocalPosition({0, 0.7f, 0});
  engine::GameObject::Create("BabunHeight", body->transform());
  auto* a = body->AddComponent<engine::Animator>();
  for (const char* s : {"Idle", "Running", "Death", "Strike_1", "Jump"}) a->AddState(s, 1, true);
  a->AddParameter("Land", engine::AnimatorParameterType::Bool, 1);
  auto* rb = body->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb->SetFreezeRotation(true);
  rb->SetMass(100);  // a heavy body: the push per step stays small beside the cap
  // Two boxes of height 0.5 centred at -0.3 and 0.2 meet at -0.05, which makes one unbroken column
  // a unit tall.
  for (float y : {-0.3f, 0.2f}) {
    auto* box = body->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.8f, 0.5f});
    box->SetOffset({0, y});
  }
  // Added last, so that the animator, rigid body, boxes and parents it works with are already
  // there. The flags are set straight after, before any step runs.
  auto* b = body->AddComponent<BabunDogadjaji>();
  b->run = runs;
  b->distance = 2;
  (void)f;
  return b;
}

TEST(BabunDogadjaji, RunsByForceUpToFifteenAndKillsAnUnshieldedMonkey) {
  EnemyFixture f;
  f.Begin();
  // Fifteen units of room let the enemy get up to speed before it reaches the monkey.
  auto* b = OldEnemy(f, f.pos().x + 15, true);
  f.h.Step(3);
  ASSERT_TRUE(b->runinjo);
  ASSERT_TRUE(f.h.RunUntil([&] { return b->body->velocity().x < -14.5f; }, 1));
  f.h.Step(5);
  EXPECT_NEAR(b->body->velocity().x, -15, 0.8);  // capped, less the last step's push
  ASSERT_TRUE(f.h.RunUntil([&] { return f.monkey->killed; }, 3));
  EXPECT_EQ(f.monkey->state, State::wasted);
  // The contact stops the enemy for good: no speed, no run flag, and a kinematic body that forces
  // no longer move.
  EXPECT_EQ(b->maxSpeedX, 0);
  EXPECT_FALSE(b->run);
  EXPECT_TRUE(b->body->isKinematic());
}

TEST(BabunDogadjaji, WithSeveralKindsSetJumpComesBeforeRunAndLeap) {
  EnemyFixture f;
  f.Begin();
  auto* b = OldEnemy(f, f.pos().x + 15, false);
  // The helper left run off, so these two flags alone compete. The "Jump" state with runinjo still
  // false shows that the hop wins.
  b->runAndJump = b->jump = true;
  f.h.Step(3);
  EXPECT_TRUE(b->anim->GetCurrentAnimatorStateInfo().IsName("Jump"));
  EXPECT_FALSE(b->runinjo);
}

TEST(BabunDogadjaji, InvincibilityDoesNotProtectOnlyAShieldDoes) {
  EnemyFixture f;
  auto* b = OldEnemy(f, f.RightEdge() - 2, false);
  f.h.Step(2);
  f.monkey->invincible = true;
  // The contact is delivered by hand, so the result depends only on the monkey's flags and not on
  // how the two would meet.
  b->OnTriggerEnter2D(*f.monkey->GetComponent<engine::Collider2D>());
  EXPECT_TRUE(f.monkey->killed);
}

TEST(BabunDogadjaji, AShieldKillPaysThreeCoinsNoPointsAndTheEnemyComesBack) {
  EnemyFixture f;
  auto* b = OldEnemy(f, f.RightEdge() - 2, false);
  f.h.Step(2);
  // Taken after the first steps and before the kill, as the place the respawn has to restore.
  engine::Vector3 home = b->transform()->localPosition();
  f.monkey->activeShield = true;
  // Created before the contact so that it hears the payment; one entry of 3 means a single
  // payment.
  run::testing::CounterProbe probe;
  b->OnTriggerEnter2D(*f.monkey->GetComponent<engine::Collider2D>());
  EXPECT_FALSE(f.monkey->activeShield);
  EXPECT_FALSE(f.monkey->killed);
  EXPECT_EQ(probe.coins, std::vector<int>{3});
  EXPECT_EQ(Manage::coinsCollected, 3);
  EXPECT_EQ(engine::GameObject::Find("CoinsGamePlayText")->GetComponent<engine::TextMesh>()->text, "3");
  EXPECT_EQ(Manage::points, 0);
  EXPECT_EQ(Manage::baboonsKilled, 0);
  EXPECT_TRUE(b->anim->GetCurrentAnimatorStateInfo().IsName("Death"));
  EXPECT_FALSE(b->reqHeight->activeSelf());
  auto* holder = engine::GameObject::Find("OldBaboon/+3CoinsHolder");
  EXPECT_TRUE(holder->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("FadeOutCoins"));
  // Moves the dead body away by hand. Without this the position check below would pass even if the
  // respawn restored nothing.
  b->transform()->SetLocalPosition({1, 2, 0});
  // Just past the 1.2 s respawn delay.
  f.h.RunFor(1.25);
  EXPECT_TRUE(b->anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_TRUE(b->reqHeight->activeSelf());
  EXPECT_EQ(b->transform()->localPosition().x, home.x);
  for (auto* c : b->GetComponents<engine::BoxCollider2D>()) EXPECT_TRUE(c->enabled());
}

TEST(BabunDogadjaji, StaysDownWhileRespawningIsOff) {
  EnemyFixture f;
  auto* b = OldEnemy(f, f.RightEdge() - 2, false);
  f.h.Step(2);
  f.monkey->activeShield = true;
  b->OnTriggerEnter2D(*f.monkey->GetComponent<engine::Collider2D>());
  // Switched off only after the kill, so the test also shows that the flag is read when the
  // respawn falls due, not when the enemy dies.
  player::MonkeyController2D::canRespawnThings = false;
  f.h.RunFor(1.25);
  EXPECT_FALSE(b->reqHeight->activeSelf());
  // The flag is static and would otherwise stay off for later tests. A failed EXPECT doesn't leave
  // the function, so this line is still reached.
  player::MonkeyController2D::canRespawnThings = true;
}

}  // namespace
}  // namespace game::runner::enemies
