/*
 * Steps a non-looping particle system and its idle child through harness time, checking when play
 * ends, that leftover particles need a separate Clear, and that Play and Stop reach the child. The
 * steps build on one another, so their order matters.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(ParticleSystem, NonLoopingStopsOnceItsDurationHasPassedInGameTime) {
  Harness h;
  h.Launch();
  auto* root = GameObject::Create("Burst");
  auto* fx = root->AddComponent<ParticleSystem>();
  fx->duration = 0.5;
  fx->loop = false;
  auto* child = GameObject::Create("Sparks", root->transform())->AddComponent<ParticleSystem>();
  child->playOnAwake = false;
  h.Step();
  EXPECT_TRUE(fx->isPlaying());  // playOnAwake
  EXPECT_FALSE(child->isPlaying());

  h.SetTimeScale(0);
  h.RunFor(1);
  EXPECT_TRUE(fx->isPlaying());  // game time stood still
  h.SetTimeScale(1);
  h.RunFor(0.5);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->hasParticles());  // the last particles stay out until cleared
  fx->Clear();
  EXPECT_FALSE(fx->hasParticles());

  fx->Play();  // with children
  EXPECT_TRUE(child->isPlaying());
  fx->Stop();
  EXPECT_TRUE(fx->isStopped() && child->isStopped());

  fx->loop = true;
  fx->Play(false);
  h.RunFor(2);
  EXPECT_TRUE(fx->isPlaying());
  // After 2 seconds of a 0.5 second loop, a time below 0.5 shows that it wraps at the duration.
  EXPECT_LT(fx->time(), 0.5);
}
