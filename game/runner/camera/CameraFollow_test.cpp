// The older follower: both axes smoothed, and one height catch-up at a time.
#include "game/runner/camera/CameraFollow.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace game::runner::camera {
namespace {

TEST(CameraFollowOld, SmoothsTowardsTheTargetOnBothAxes) {
  engine::testing::Harness h;
  h.Launch();
  auto* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({10, 4, 0});
  auto* follow = engine::GameObject::Create("Cam")->AddComponent<CameraFollow>();
  follow->cameraTarget = target->transform();
  // Two seconds is twenty times the default smoothTime of 0.1, enough for both axes to settle
  // within the tolerance.
  h.RunFor(2);
  EXPECT_NEAR(follow->transform()->position().x, 10, 0.01f);
  EXPECT_NEAR(follow->transform()->position().y, 4, 0.01f);
}

TEST(CameraFollowOld, AHeightCatchUpRunsAloneInGrowingStepsAndClearsTheSwitch) {
  engine::testing::Harness h;
  h.Launch();
  auto* target = engine::GameObject::Create("Target");
  // Far enough up that MoveTowards does not reach it in this test, so the climb is the plain sum
  // of the steps.
  target->transform()->SetPosition({0, 100, 0});
  auto* follow = engine::GameObject::Create("Cam")->AddComponent<CameraFollow>();
  follow->cameraTarget = target->transform();
  // With smoothing off on both axes, only the catch-up routine can change the height.
  follow->cameraFollowX = follow->cameraFollowY = false;
  follow->changeHeight = true;
  h.Step(10);
  // One routine: 0.001 + 0.002 + ... + 0.010 = 0.055; ten side by side would climb far more.
  EXPECT_NEAR(follow->transform()->position().y, 0.055f, 0.002f);
  follow->changeHeight = false;
  // The routine checks the flag when it resumes, so it gets frames to leave its loop before the
  // resting height is read.
  h.Step(2);
  float y = follow->transform()->position().y;
  h.Step(5);
  EXPECT_FLOAT_EQ(follow->transform()->position().y, y);
}

}  // namespace
}  // namespace game::runner::camera
