/*
 * Checks tweens through the public Tween calls on a launched engine, by running it for set spans
 * and reading transforms, colours and completion counts. Every test starts from a fresh fixture
 * with one object at (1, 1, 0), on which the expected numbers rest. Final positions and scales are
 * compared exactly, since the last step applies progress 0 or 1, while computed midpoints get a
 * tolerance.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.Launch();
    obj_ = GameObject::Create("Coin");
    obj_->transform()->SetPosition({1, 1, 0});
  }
  Vector3 pos() const { return obj_->transform()->position(); }

  Harness h_;
  GameObject* obj_ = nullptr;
  int completed_ = 0;
};

TEST_F(TweenTest, EachEaseLandsExactlyOnTheTargetAndCompletesOnce) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutElastic, Ease::InOutBounce,
                    Ease::InExpo}) {
    SCOPED_TRACE(static_cast<int>(ease));
    // The previous pass left the object on the target, so it is put back to give the next ease a
    // distance to cover.
    obj_->transform()->SetPosition({1, 1, 0});
    completed_ = 0;
    Tween::Move(obj_, {0.1f, 3.7f, 0}, 0.5).SetEase(ease).OnComplete([this] { ++completed_; });
    h_.RunFor(0.25);
    EXPECT_TRUE(Tween::IsTweening(obj_));
    EXPECT_EQ(completed_, 0);
    h_.RunFor(0.25);
    EXPECT_EQ(pos(), (Vector3{0.1f, 3.7f, 0}));
    EXPECT_EQ(completed_, 1);
    h_.Step(10);
    EXPECT_EQ(completed_, 1);
    EXPECT_FALSE(Tween::IsTweening(obj_));
  }
}

TEST_F(TweenTest, DelayReadsTheStartWhenItEnds) {
  Tween::LocalMove(obj_, {5, 1, 0}, 1).SetDelay(0.5).OnComplete([this] { ++completed_; });
  h_.RunFor(0.25);
  obj_->transform()->SetPosition({3, 1, 0});  // moved during the delay: the tween starts here
  // One second has now run: 0.5 of delay and half of the 1 s move, so x is halfway from 3 to 5,
  // which is 4.
  h_.RunFor(0.25 + 0.5);
  EXPECT_NEAR(pos().x, 4, 1e-4);
  h_.RunFor(0.5);
  EXPECT_EQ(pos().x, 5);
  EXPECT_EQ(completed_, 1);
}

TEST_F(TweenTest, YoyoComesBackAndRestartSnapsToTheStart) {
  std::vector<float> seen;
  Tween::Value(0.0f, 10.0f, 0.5, [&](float v) { seen.push_back(v); })
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([this] { ++completed_; });
  h_.RunFor(0.5);
  // Here the first pass ends and the second, running backwards, begins from the same end, so
  // progress is 1 either way.
  EXPECT_EQ(seen.back(), 10);
  h_.RunFor(0.25);
  EXPECT_NEAR(seen.back(), 5, 1e-4);
  h_.RunFor(0.25);
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(completed_, 1);

  Tween::Scale(obj_, {3, 3, 3}, 0.5).SetLoops(3);
  // The extra 1/60 s leads just into the second pass: progress is about 0.033, so the scale is
  // about 1 + 2 * 0.033 = 1.07.
  h_.RunFor(0.5 + 1.0 / 60);
  EXPECT_LT(obj_->transform()->localScale().x, 1.1f);  // second pass starts over from 1
  h_.RunFor(1);
  EXPECT_EQ(obj_->transform()->localScale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, KilledTweensStopAndOnlyCompleteWhenAsked) {
  auto a = Tween::Move(obj_, {9, 9, 0}, 1).OnComplete([this] { ++completed_; });
  // Adding 10 instead of 1 lets the count tell which of the two completions ran.
  auto b = Tween::Fade(obj_->AddComponent<SpriteRenderer>(), 0, 1).OnComplete([this] {
    completed_ += 10;
  });
  h_.RunFor(0.5);
  Vector3 halfway = pos();
  EXPECT_EQ(Tween::Kill(obj_), 2);  // the fade is on a component of the object
  h_.RunFor(1);
  EXPECT_EQ(pos(), halfway);
  EXPECT_EQ(completed_, 0);
  EXPECT_FALSE(a.IsActive() || b.IsActive());

  auto c = Tween::Rotate(obj_, {0, 0, 90}, 1).OnComplete([this] { ++completed_; });
  // This tween was never stepped, so Kill first reads its start value and then applies progress 1.
  c.Kill(/*complete=*/true);
  EXPECT_NEAR(obj_->transform()->eulerAngles().z, 90, 1e-3);
  EXPECT_EQ(completed_, 1);
  c.SetDelay(5).OnComplete([this] { ++completed_; });  // a dead handle does nothing
  h_.Step(3);
  EXPECT_EQ(completed_, 1);
}

TEST_F(TweenTest, ADestroyedTargetStopsTheTweenSilently) {
  Tween::Move(obj_, {9, 9, 0}, 1).OnComplete([this] { ++completed_; });
  int updates = 0;
  Tween::Value(
      Color::white(), Color::clear(), 1, [&](Color) { ++updates; }, obj_);
  h_.RunFor(0.5);
  int before = updates;
  Destroy(obj_);
  h_.RunFor(1);
  EXPECT_EQ(completed_, 0);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(Tween::activeCount(), 0u);
  EXPECT_FALSE(h_.LogContains("[Tween]"));
}

TEST_F(TweenTest, GameTimeTweensWaitAtTimeScaleZeroRealTimeOnesGoOn) {
  auto* sprite = obj_->AddComponent<SpriteRenderer>();
  Tween::Move(obj_, {9, 1, 0}, 1);
  Tween::Fade(sprite, 0, 1).SetRealTime();
  h_.SetTimeScale(0);
  h_.RunFor(1);
  // The move gets a game delta of 0 and stays at progress 0, while the fade adds real time and
  // reaches alpha 0.
  EXPECT_EQ(pos().x, 1);
  EXPECT_EQ(sprite->color.a, 0);

  EXPECT_FALSE(Tween::Fade(GameObject::Create("Bare"), 0, 1).IsActive());
  EXPECT_TRUE(h_.LogContains("[Tween] Fade: Bare has no colour to fade", LogLevel::Error));
}
