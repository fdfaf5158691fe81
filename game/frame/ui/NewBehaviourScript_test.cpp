/*
 * Runs two pins on one badge, one with a camera and one without, and checks that the badge lands
 * where the camera's corner is.
 */
#include "game/frame/ui/NewBehaviourScript.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/testing/Harness.h"

namespace game::frame {
namespace {

TEST(NewBehaviourScript, PinsItsObjectToTheTopRightCorner) {
  engine::testing::Harness h;
  h.Launch();
  engine::GameObject* badge = engine::GameObject::Create("Badge");
  engine::GameObject* camObj = engine::GameObject::Create("HudCamera");
  camObj->transform()->SetPosition({1, 2, -10});
  camObj->AddComponent<engine::Camera>();
  camObj->AddComponent<NewBehaviourScript>()->obj = badge;
  engine::GameObject* lost = engine::GameObject::Create("NoCamera");
  lost->AddComponent<NewBehaviourScript>()->obj = badge;  // no camera here: nothing
  h.Step();
  engine::Vector3 p = badge->transform()->position();
  // The camera is at (1, 2, -10), so x is 1 + 8.889 = 9.889, y is 7, and depth 10 brings z to 0.
  EXPECT_NEAR(p.x, 1 + 5 * 1920.0f / 1080.0f, 1e-4f);  // half height 5, aspect 16:9
  EXPECT_NEAR(p.y, 2 + 5, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
}

}  // namespace
}  // namespace game::frame
