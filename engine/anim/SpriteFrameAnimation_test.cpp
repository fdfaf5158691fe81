/*
 * Plays short animations on a Harness with a fixed frame time and compares the frames shown, the
 * sprite on the renderer and the events raised. One test covers the ping-pong order, the other how
 * a Once animation ends.
 */
#include "engine/anim/SpriteFrameAnimation.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Sprites are named f0, f1 and so on, so a test can tell from the renderer which frame is showing.
std::vector<SpriteFrame> Frames(int n) {
  std::vector<SpriteFrame> frames;
  for (int i = 0; i < n; ++i) {
    auto s = std::make_shared<Sprite>();
    s->name = "f" + std::to_string(i);
    frames.push_back({s, 0.1f});
  }
  return frames;
}

}  // namespace

TEST(SpriteFrameAnimation, PingPongShowsEachEndFrameOnceWithItsEvents) {
  Harness h({.frameDelta = 0.1});
  h.Launch();
  auto* obj = GameObject::Create("Coin");
  auto* renderer = obj->AddComponent<SpriteRenderer>();
  auto* fx = obj->AddComponent<SpriteFrameAnimation>();
  fx->frames = Frames(4);
  fx->loopMode = FrameLoopMode::PingPong;
  std::vector<int> shown;
  int endHits = 0;
  fx->frameChanged.Add([&](int f) { shown.push_back(f); });
  fx->AddFrameEvent(3, [&] { ++endHits; });

  h.Step(11);  // starts on the first frame, then one frame a step
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}));
  // Frame 3 occurs twice in the sequence above, once per upward pass.
  EXPECT_EQ(endHits, 2);
  EXPECT_EQ(renderer->sprite->name, "f2");
  EXPECT_TRUE(fx->isReverse());
}

TEST(SpriteFrameAnimation, OnceStopsOnItsLastFrame) {
  Harness h({.frameDelta = 0.05});
  h.Launch();
  auto* obj = GameObject::Create("Puff");
  auto* renderer = obj->AddComponent<SpriteRenderer>();
  auto* fx = obj->AddComponent<SpriteFrameAnimation>();
  fx->frames = Frames(3);
  // The whole run now takes 0.1 + 0.3 + 0.1 = 0.5 s, so the later RunFor(1) goes well past its
  // end.
  fx->frames[1].duration = 0.3f;
  fx->loopMode = FrameLoopMode::Once;
  int completed = 0;
  fx->completed.Add([&] { ++completed; });

  h.RunFor(0.4);
  EXPECT_EQ(fx->currentFrame(), 1);  // the long middle frame
  h.RunFor(1);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(renderer->sprite->name, "f2");
  EXPECT_EQ(completed, 1);
}
