/*
 * Drives an animator in fixed 0.25 s steps and compares what it raised with exact lists. Asset
 * builds an animation, Animator puts it on a new object and subscribes to its events, and the
 * tests then step the harness and read log_, the current index or the sprite. Settings made after
 * Animator returns still count, because autoPlay takes effect only in the first step. Calls such
 * as Play, by contrast, raise their events before they return.
 */
#include "game/frame/ui/FrameAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace game::frame::FrameAnimationSystem {
namespace {

// Frames of 0.25 s and 4 fps: exactly one animation frame per engine frame.
class FrameAnimatorTest : public ::testing::Test {
 protected:
  FrameAnimatorTest() : h_(engine::testing::HarnessOptions{.frameDelta = 0.25}) { h_.Launch(); }

  static std::shared_ptr<FrameAnimationAsset> Asset(int frames, LoopMode mode, int fps = 4) {
    auto asset = std::make_shared<FrameAnimationAsset>();
    for (int i = 0; i < frames; ++i) {
      auto sprite = std::make_shared<engine::Sprite>();
      // The name carries the index, so a test can tell from the renderer which frame is shown.
      sprite->name = "f" + std::to_string(i);
      asset->frames.push_back(sprite);
    }
    asset->fps = fps;
    asset->loopMode = mode;
    return asset;
  }
  // An animator on a sprite that records what it raises into log_.
  FrameAnimator* Animator(std::shared_ptr<FrameAnimationAsset> asset, bool autoPlay = true) {
    engine::GameObject* go = engine::GameObject::Create("Monkey");
    renderer_ = go->AddComponent<engine::SpriteRenderer>();
    auto* a = go->AddComponent<FrameAnimator>();
    a->animationAsset = std::move(asset);
    a->autoPlay = autoPlay;
    // All handlers write to one list, which lets a test check the order across events and not just
    // their number. They capture the fixture, so a second animator in the same test logs here too.
    a->onStart.Add([this] { log_.push_back("start"); });
    a->onComplete.Add([this] { log_.push_back("complete"); });
    a->onFrameChanged.Add([this](int i) { log_.push_back(std::to_string(i)); });
    a->onEventTriggered.Add([this](std::string e) { log_.push_back(e); });
    return a;
  }
  // The index is read before each step, so the first entry is the state the caller left, and the
  // effect of the last step is not in the list.
  std::vector<int> Frames(FrameAnimator* a, int steps) {
    std::vector<int> out;
    for (int i = 0; i < steps; ++i) {
      out.push_back(a->currentFrameIndex);
      h_.Step();
    }
    return out;
  }

  engine::testing::Harness h_;
  engine::SpriteRenderer* renderer_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(FrameAnimatorTest, OnceShowsEachFrameThenCompletesOnTheLast) {
  auto asset = Asset(3, LoopMode::Once);
  // Two events sit on frame 2 with one for frame 0 between them: land and dust come out in list
  // order, after the number of their frame.
  asset->events = {{2, "land"}, {0, "jump"}, {2, "dust"}};
  FrameAnimator* a = Animator(asset);
  // Step 1 starts on frame 0 and advances to 1, step 2 reaches 2 and step 3 completes; the other
  // three show that nothing more is raised.
  h_.Step(6);
  EXPECT_EQ(log_,
            (std::vector<std::string>{"start", "0", "jump", "1", "2", "land", "dust", "complete"}));
  EXPECT_FALSE(a->isPlaying);
  EXPECT_EQ(a->currentFrameIndex, 2);
  EXPECT_EQ(renderer_->sprite->name, "f2");

  log_.clear();
  a->Play();  // finished: completes again one frame time later
  h_.Step();
  EXPECT_EQ(log_, std::vector<std::string>{"complete"});
  log_.clear();
  // After Stop, Play is a fresh start with "start" and frame 0 again, unlike the Play above, which
  // raised neither.
  a->Stop();
  a->Play();
  EXPECT_EQ(log_, (std::vector<std::string>{"start", "0", "jump"}));
}

TEST_F(FrameAnimatorTest, LoopModes) {
  struct Case {
    LoopMode mode;
    int frames;
    std::vector<std::string> shown;  // frames raised over 10 engine frames
  };
  // Ten steps give eleven numbers: frame 0 and ten advances. Four frames in ping-pong run 0 1 2 3
  // 2 1 and then 0 again, a cycle of six that does not repeat the end frames. A single frame is
  // raised anew at each advance.
  const Case cases[] = {
      {LoopMode::Loop, 3, {"0", "1", "2", "0", "1", "2", "0", "1", "2", "0", "1"}},
      {LoopMode::PingPong, 4, {"0", "1", "2", "3", "2", "1", "0", "1", "2", "3", "2"}},
      {LoopMode::PingPong, 2, {"0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0"}},
      {LoopMode::PingPong, 1, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {LoopMode::Once, 2, {"0", "1", "complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " x" + std::to_string(c.frames));
    log_.clear();
    FrameAnimator* a = Animator(Asset(c.frames, c.mode));
    h_.Step(10);               // the first frame starts and, with its own delta, advances once
    log_.erase(log_.begin());  // "start"
    EXPECT_EQ(log_, c.shown);
    // A looping animator left alive would go on writing to log_ during the next case.
    engine::Destroy(a->gameObject());
  }
}

TEST_F(FrameAnimatorTest, RateAndTimeScale) {
  FrameAnimator* slow = Animator(Asset(3, LoopMode::Loop, 0));  // plays at one frame per second
  h_.Step();
  // The list begins after one step, with 0.25 s gone. Three more steps make 1 s, so the fourth
  // entry is the first to read 1, and the next change comes four entries later.
  EXPECT_EQ(Frames(slow, 9), (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2}));

  FrameAnimator* scaled = Animator(Asset(4, LoopMode::Loop));
  FrameAnimator* unscaled = Animator(Asset(4, LoopMode::Loop));
  unscaled->ignoreTimeScale = true;
  h_.Step();
  // Both stand on frame 1 here; at scale 0 only the unscaled one still gets time, and two steps
  // take it to 3.
  h_.SetTimeScale(0);
  h_.Step(2);
  EXPECT_EQ(scaled->currentFrameIndex, 1);
  EXPECT_EQ(unscaled->currentFrameIndex, 3);

  // Faster than the engine's frames: still one frame per engine frame.
  h_.SetTimeScale(1);
  // At 40 fps a frame lasts 0.025 s, so ten would fit into each 0.25 s step, yet the index rises
  // by one.
  FrameAnimator* fast = Animator(Asset(8, LoopMode::Loop, 40));
  h_.Step();
  EXPECT_EQ(Frames(fast, 4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FrameAnimatorTest, WithoutFramesNothingAdvances) {
  auto empty = Asset(0, LoopMode::Loop);
  EXPECT_EQ(empty->Duration(), 0);
  EXPECT_FLOAT_EQ(Asset(6, LoopMode::Loop, 12)->Duration(), 0.5f);
  FrameAnimator* a = Animator(empty);
  h_.Step(3);
  EXPECT_EQ(log_, std::vector<std::string>{"start"});
  // Starting moves the index from -1 to 0 even though there is no frame to show and no number is
  // raised.
  EXPECT_EQ(a->currentFrameIndex, 0);
  // With zero frames even index 0 is out of range, so the log keeps its single entry.
  a->SetFrame(0);
  a->SetFrame(-1);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(FrameAnimatorTest, PauseResumeAndSetFrame) {
  FrameAnimator* a = Animator(Asset(4, LoopMode::Loop), false);
  h_.Step();
  EXPECT_EQ(a->currentFrameIndex, -1);
  EXPECT_TRUE(log_.empty());
  // Play shows frame 0 and the step moves on to 1, where the pause holds it for three steps.
  a->Play();
  h_.Step();
  a->Pause();
  h_.Step(3);
  EXPECT_EQ(a->currentFrameIndex, 1);
  a->Resume();
  h_.Step();
  EXPECT_EQ(a->currentFrameIndex, 2);
  a->SetFrame(9);  // outside: ignored
  EXPECT_EQ(a->currentFrameIndex, 2);
  // The sprite changes within the call, so it is checked without a step.
  a->SetFrame(0);
  EXPECT_EQ(renderer_->sprite->name, "f0");
}

TEST_F(FrameAnimatorTest, StatesOfASet) {
  auto idle = Asset(2, LoopMode::Loop);
  auto run = Asset(4, LoopMode::Loop);
  auto set = std::make_shared<FrameAnimationSet>();
  // Run is listed twice with different assets to show that the first match wins; the lookup of
  // "run" shows that case matters.
  set->states = {{"Idle", idle}, {"Run", run}, {"Run", idle}};
  EXPECT_EQ(set->GetAsset("Run"), run);
  EXPECT_EQ(set->GetAsset("run"), nullptr);
  EXPECT_EQ(set->GetAsset(""), nullptr);
  EXPECT_EQ(set->GetDefaultAsset(), idle);  // no default named: the first
  set->defaultState = "Run";
  EXPECT_EQ(set->GetDefaultAsset(), run);
  EXPECT_EQ(FrameAnimationSet{}.GetDefaultAsset(), nullptr);

  FrameAnimator* a = Animator(nullptr);
  a->animationSet = set;
  h_.Step(3);  // autoPlay: the default state
  EXPECT_EQ(a->animationAsset, run);
  EXPECT_EQ(a->currentFrameIndex, 3);

  log_.clear();
  a->PlayState("Run");  // already playing: keeps its frame
  EXPECT_EQ(a->currentFrameIndex, 3);
  a->PlayState("Jump");  // unknown: nothing
  EXPECT_EQ(a->animationAsset, run);
  // A different state begins at its first frame. As log_ was cleared before the calls for Run and
  // Jump, the two entries checked below also prove that those calls raised nothing.
  a->PlayState("Idle");
  EXPECT_EQ(a->currentStateName, "Idle");
  EXPECT_EQ(log_, (std::vector<std::string>{"start", "0"}));

  FrameAnimator* b = Animator(nullptr);
  b->animationSet = std::make_shared<FrameAnimationSet>(FrameAnimationSet{{{"Idle", idle}}, ""});
  h_.Step();
  EXPECT_EQ(b->currentFrameIndex, -1);  // an empty default plays nothing
}

}  // namespace
}  // namespace game::frame::FrameAnimationSystem
