/*
 * Plays through the logo's life in one scene: the greeting after its delay, a first hit that spins
 * it, and a second hit that must change nothing.
 */
#include "game/frame/ui/RotateLogo.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

namespace game::frame {
namespace {

TEST(RotateLogo, GreetsAfterAMomentAndSpinsOnTheFirstHitOnly) {
  engine::testing::Harness h;
  h.Launch();
  engine::GameObject* logo = engine::GameObject::Create("Logo");
  auto* trigger = logo->AddComponent<engine::BoxCollider2D>();
  trigger->SetSize({2, 2});
  trigger->SetIsTrigger(true);
  auto* animator = logo->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  animator->AddState("RotateLogo_v2", 1);
  auto* greeting = engine::GameObject::Create("Greeting", logo->transform())
                       ->AddComponent<engine::AudioSource>();
  // Off, so that only the delayed call can start the sound.
  greeting->playOnAwake = false;
  greeting->clip = engine::AudioClip::Create("hello", 2);
  logo->AddComponent<RotateLogo>();

  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetPosition({6, 0, 0});
  // Without gravity the ball stays where the test puts it, clear of the 2 x 2 trigger until it is
  // moved.
  ball->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  ball->AddComponent<engine::CircleCollider2D>();

  // The greeting is due at 0.15 s; the two runs look at 0.1 s, before it, and at 0.2 s, after it.
  h.RunFor(0.1);
  EXPECT_FALSE(greeting->isPlaying());
  h.RunFor(0.1);
  EXPECT_TRUE(greeting->isPlaying());

  ball->transform()->SetPosition({0, 0, 0});
  // A few steps give the physics time to report the contact.
  h.Step(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("RotateLogo_v2"));
  EXPECT_FALSE(trigger->enabled());

  // Back to Idle by hand, so that a second spin would show in the last check. The ball leaves and
  // returns to make a new contact.
  animator->Play("Idle");
  ball->transform()->SetPosition({6, 0, 0});
  h.Step(3);
  ball->transform()->SetPosition({0, 0, 0});
  h.Step(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

}  // namespace
}  // namespace game::frame
