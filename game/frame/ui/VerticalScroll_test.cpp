/*
 * Drives VerticalScroll frame by frame with a simulated mouse and checks where the list comes to
 * rest. The fixture builds a main camera, a "List" object carrying the component, its child
 * "Items", whose y the assertions read, and two markers that set the limits at y 2 and -2. Some
 * tests press, move and release through the input driver; one places the list by hand and sets
 * released itself, so that the return to a limit is tested without a drag before it.
 */
#include "game/frame/ui/VerticalScroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"

namespace game::frame {
namespace {

// The main camera shows y -5..5 over 1080 pixels: 108 pixels per unit.
constexpr float kPixelsPerUnit = 108;

class VerticalScrollTest : public ::testing::Test {
 protected:
  VerticalScrollTest() : input_(h_, engine::testing::InputDriver::Pointer::Mouse) {
    h_.Launch();
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject()->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    engine::GameObject* list = engine::GameObject::Create("List");
    items_ = engine::GameObject::Create("Items", list->transform())->transform();
    auto* up = engine::GameObject::Create("Up");
    up->transform()->SetPosition({0, 2, 0});
    auto* down = engine::GameObject::Create("Down");
    down->transform()->SetPosition({0, -2, 0});
    scroll_ = list->AddComponent<VerticalScroll>();
    scroll_->upLimit = up->transform();
    scroll_->downLimit = down->transform();
    h_.Step();
  }
  // Turns a world height into a screen point in the middle column: y 0 gives 540, y 3 gives 540 +
  // 324 = 864.
  static engine::Vector2 Screen(float worldY) { return {960, 540 + worldY * kPixelsPerUnit}; }
  float y() const { return items_->position().y; }

  engine::testing::Harness h_;
  engine::testing::InputDriver input_;
  engine::Transform* items_ = nullptr;
  VerticalScroll* scroll_ = nullptr;
};

TEST_F(VerticalScrollTest, AFastDragMovesAtMostHalfAUnitPerFrame) {
  input_.Press(Screen(0));
  EXPECT_TRUE(h_.LogContains("start y: 0"));
  input_.Move(Screen(3));
  EXPECT_FLOAT_EQ(y(), 0.5f);
  // The first move asked for 3 units and got 0.5. This one moves the pointer by 0.2 and the list
  // goes from 0.5 to 0.7, so the 2.5 units cut off before are dropped, not caught up later.
  input_.Move(Screen(3.2f));
  EXPECT_FLOAT_EQ(y(), 0.7f);
  EXPECT_TRUE(scroll_->moved);
}

TEST_F(VerticalScrollTest, TheGlideDecaysAndSettlesOnTheLimitItOvershot) {
  input_.Press(Screen(0));
  for (int i = 1; i <= 3; ++i) input_.Move(Screen(0.3f * static_cast<float>(i)));
  input_.Release();
  EXPECT_TRUE(scroll_->released);

  std::vector<float> ys{y()};
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        ys.push_back(y());
        return !scroll_->released;
      },
      10));
  // Inside the limits each frame's step is 0.92 of the one before.
  float d1 = ys[2] - ys[1], d2 = ys[3] - ys[2];
  EXPECT_NEAR(d2 / d1, 0.92f, 1e-3f);
  EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 2);  // held back within the frame
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_LE(std::abs(ys[i] - ys[i - 1]), 1.0001f);
  EXPECT_NEAR(y(), 2, VerticalScroll::kSettleTolerance);
  h_.Step(5);
  EXPECT_NEAR(y(), 2, VerticalScroll::kSettleTolerance);  // it stays put
}

TEST_F(VerticalScrollTest, AGlideThatDiesBetweenTheLimitsSettlesThere) {
  input_.Press(Screen(0));
  input_.Move(Screen(0.05f));
  input_.Release();
  ASSERT_TRUE(h_.RunUntil([&] { return !scroll_->released; }, 10));
  float settled = y();
  // More than the dragged 0.05 shows that the list glided on after the release; less than 2 shows
  // that it stopped by decay and not at the limit.
  EXPECT_GT(settled, 0.05f);
  EXPECT_LT(settled, 2);
  h_.Step(10);
  EXPECT_EQ(y(), settled);
}

TEST_F(VerticalScrollTest, AListLeftBeyondALimitReturnsAtOneUnitPerFrame) {
  items_->SetPosition({0, 5.5f, 0});
  scroll_->released = true;
  std::vector<float> ys;
  for (int i = 0; i < 5; ++i) {
    h_.Step();
    ys.push_back(y());
  }
  // From 5.5 the list takes three full steps, then only the 0.5 that is left, so it lands on 2
  // without passing it. Exact comparison works because these halves have exact float values.
  EXPECT_EQ(ys, (std::vector<float>{4.5f, 3.5f, 2.5f, 2, 2}));
  EXPECT_FALSE(scroll_->released);

  items_->SetPosition({0, -3.5f, 0});
  scroll_->released = true;
  // Two frames suffice below the lower limit: -3.5 to -2.5, then the remaining 0.5 to -2.
  h_.Step(2);
  EXPECT_FLOAT_EQ(y(), -2);
}

TEST_F(VerticalScrollTest, NothingMovesWhileScrollingIsOff) {
  scroll_->canScroll = false;
  input_.Drag(Screen(0), Screen(2), 4);
  h_.Step(5);
  EXPECT_EQ(y(), 0);
  EXPECT_FALSE(scroll_->released);
}

}  // namespace
}  // namespace game::frame
