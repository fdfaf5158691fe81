/*
 * Runs clips through AnimationExtensions with the time scale at 0 and reads progress from the
 * panel's height. Both clips lift the panel from y 0 to 10 in half a second, one playing once and
 * one looping. Routines are started on the animated panel itself, except where the panel is
 * destroyed midway. The recorded result and its time show whether and when the completion was
 * called.
 */
#include "game/frame/ui/AnimationExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace game::frame {
namespace {

class RealTimeClipTest : public ::testing::Test {
 protected:
  RealTimeClipTest() {
    h_.Launch();
    panel_ = engine::GameObject::Create("PausePanel");
    anim_ = panel_->AddComponent<engine::Animation>();
    // Keeps the clips from starting by themselves, so movement comes from the routine under test.
    anim_->playAutomatically = false;
    auto show = std::make_shared<engine::AnimationClip>("PauseShow", 0.5, engine::WrapMode::Once);
    show->SetLocalPosition({{0, {0, 0, 0}}, {0.5f, {0, 10, 0}}});
    anim_->AddClip(show);
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 0.5, engine::WrapMode::Loop);
    idle->SetLocalPosition({{0, {0, 0, 0}}, {0.5f, {0, 10, 0}}});
    anim_->AddClip(idle);
    h_.SetTimeScale(0);  // the game is paused
  }
  void Start(engine::Routine r) { anim_->StartRoutine(std::move(r)); }
  AnimationExtensions::Completion Record() {
    return [this](bool ok) {
      result_ = ok;
      doneAt_ = engine::Time::unscaledTime();
    };
  }
  float y() const { return panel_->transform()->localPosition().y; }

  engine::testing::Harness h_;
  engine::GameObject* panel_ = nullptr;
  engine::Animation* anim_ = nullptr;
  // Empty means no callback yet, which a plain bool could not tell from a reported false.
  std::optional<bool> result_;
  double doneAt_ = 0;
};

TEST_F(RealTimeClipTest, PlayCompletesByRealTimeWhileTheGameIsPaused) {
  double start = engine::Time::unscaledTime();
  Start(AnimationExtensions::Play(anim_, "PauseShow", false, Record()));
  // Half of the 0.5 s clip, so y should be about 5; the tolerance of 0.5 equals 0.025 s of
  // movement.
  h_.RunFor(0.25);
  EXPECT_NEAR(y(), 5, 0.5);  // posed at time scale 0
  EXPECT_FALSE(result_);
  ASSERT_TRUE(h_.RunUntil([&] { return result_.has_value(); }, 1));
  EXPECT_TRUE(*result_);
  EXPECT_FLOAT_EQ(y(), 10);
  // The clip's length of real time, then one more frame.
  EXPECT_GE(doneAt_ - start, 0.5 + h_.frameDelta() - 1e-9);
  // The step that reaches the clip's length can land up to a frame late, hence the second frame of
  // allowance.
  EXPECT_LE(doneAt_ - start, 0.5 + 2 * h_.frameDelta() + 1e-9);
  EXPECT_EQ(engine::Time::time(), 0);
}

TEST_F(RealTimeClipTest, ReverseRunsFromTheEndToTheStart) {
  std::vector<float> ys;
  Start(AnimationExtensions::Reverse(anim_, "PauseShow", false, Record()));
  // The cap of 60 steps keeps a run that never completes from hanging the test; the assertion
  // below then fails.
  while (!result_ && ys.size() < 60) {
    h_.Step();
    ys.push_back(y());
  }
  ASSERT_TRUE(result_);
  EXPECT_GT(ys.front(), 9);
  EXPECT_FLOAT_EQ(y(), 0);
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_LE(ys[i], ys[i - 1]);
  EXPECT_FALSE(anim_->isPlaying());  // each step stops the playback again
}

TEST_F(RealTimeClipTest, ALoopingClipKeepsGoingAndNeverCompletes) {
  Start(AnimationExtensions::Play(anim_, "Idle", false, Record()));
  std::vector<float> ys;
  for (int i = 0; i < 90; ++i) {
    h_.Step();
    ys.push_back(y());
  }
  EXPECT_FALSE(result_);
  // The first 40 samples are left out because the clip starts low anyway; a low value after them
  // means a restart.
  EXPECT_LT(*std::min_element(ys.begin() + 40, ys.end()), 2);  // came round again
  EXPECT_GT(*std::max_element(ys.begin(), ys.end()), 9);
}

TEST_F(RealTimeClipTest, UnknownClipsCompleteAtOnceWithFalse) {
  Start(AnimationExtensions::Play(anim_, "Missing", false, Record()));
  // No step is needed, as the missing clip is reported before the routine's first wait.
  EXPECT_EQ(result_, std::optional<bool>(false));
  EXPECT_TRUE(
      h_.LogContains("[AnimationExtensions] Play: no clip \"Missing\"", engine::LogLevel::Error));
  // Cleared so the second check cannot pass on the first call's result.
  result_.reset();
  Start(AnimationExtensions::Reverse(nullptr, "PauseShow", false, Record()));
  EXPECT_EQ(result_, std::optional<bool>(false));
}

TEST_F(RealTimeClipTest, WithTheTimeScaleItOnlyStartsTheClip) {
  Start(AnimationExtensions::Play(anim_, "PauseShow", true, Record()));
  EXPECT_TRUE(anim_->IsPlaying("PauseShow"));
  h_.RunFor(1);
  EXPECT_FLOAT_EQ(y(), 0);  // game time stands still
  EXPECT_FALSE(result_);

  // Stops the clip started above, so the next check reflects Reverse alone.
  anim_->Stop();
  Start(AnimationExtensions::Reverse(anim_, "PauseShow", true, Record()));
  EXPECT_FALSE(anim_->isPlaying());
  h_.Step();
  EXPECT_FALSE(result_);
}

TEST_F(RealTimeClipTest, DestroyingTheAnimationEndsTheRoutineQuietly) {
  auto* owner = engine::GameObject::Create("Menu")->AddComponent<engine::Animation>();
  // The routine runs on another object, so it outlives the panel and has to notice the lost
  // animation by itself. It then ends without calling back, neither with true nor with false.
  owner->StartRoutine(AnimationExtensions::Play(anim_, "PauseShow", false, Record()));
  h_.Step(3);
  engine::Destroy(panel_);
  h_.RunFor(1);
  EXPECT_FALSE(result_);
}

}  // namespace
}  // namespace game::frame
