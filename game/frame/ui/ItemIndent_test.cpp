/*
 * Checks the sideways shift of list items against their height on the screen. Build makes the
 * camera and a List > Items tree, and Item hangs items under it, so Build has to run first. With
 * no pointer input the list itself stays still, and only the items' x changes.
 */
#include "game/frame/ui/ItemIndent.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/testing/Harness.h"

namespace game::frame {
namespace {

class ItemIndentTest : public ::testing::Test {
 protected:
  void Build(float cameraY) {
    h_.Launch();
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->gameObject()->SetTag("MainCamera");
    cam->transform()->SetPosition({0, cameraY, -10});
    engine::GameObject* list = engine::GameObject::Create("List");
    scroll_ = list->AddComponent<VerticalScroll>();
    items_ = engine::GameObject::Create("Items", list->transform())->transform();
  }
  ItemIndent* Item(float x, float y) {
    engine::GameObject* go = engine::GameObject::Create("Item", items_);
    // Placed before the first step, because the item takes its x at Start as the resting place.
    go->transform()->SetPosition({x, y, 0});
    return go->AddComponent<ItemIndent>();
  }

  engine::testing::Harness h_;
  VerticalScroll* scroll_ = nullptr;
  engine::Transform* items_ = nullptr;
};

TEST_F(ItemIndentTest, ItemsNearTheCentreSlideRightByHowFarBelowItTheyAre) {
  Build(0);
  struct Case {
    float y, indent;
  };
  // Inside the band the indent is 0.5 minus the height above the centre, held to 0..0.5: -2.4
  // gives 2.9, cut to 0.5, and 2 gives -1.5, raised to 0. At -3 the item is outside the 2.5 band
  // and stays put.
  const Case cases[] = {{0, 0.5f}, {-1, 0.5f}, {-2.4f, 0.5f}, {0.25f, 0.25f},
                        {0.5f, 0}, {2, 0},     {3, 0},        {-3, 0}};
  std::vector<ItemIndent*> items;
  for (const Case& c : cases) items.push_back(Item(1, c.y));
  h_.Step(3);
  EXPECT_TRUE(h_.LogContains("CenterOfScreen:0"));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(cases[i].y);
    EXPECT_EQ(items[i]->parentScript.Get(), scroll_);
    EXPECT_NEAR(items[i]->transform()->position().x, 1 + cases[i].indent, 1e-5f);
    EXPECT_EQ(items[i]->transform()->position().y, cases[i].y);
  }

  // Scrolled out of the band: back to where it started.
  items[0]->transform()->SetPosition({1.5f, 4, 0});
  // One step is enough: the way back is 0.5 and an item may move 1 per frame.
  h_.Step();
  EXPECT_FLOAT_EQ(items[0]->transform()->position().x, 1);
}

TEST_F(ItemIndentTest, TheBandFollowsTheScreenCentre) {
  Build(10);
  ItemIndent* atCentre = Item(0, 10);
  // World zero is 10 below this camera's centre, far outside the band.
  ItemIndent* atWorldZero = Item(0, 0);
  h_.Step(2);
  EXPECT_FLOAT_EQ(atCentre->centerOfScreen, 10);
  EXPECT_NEAR(atCentre->transform()->position().x, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(atWorldZero->transform()->position().x, 0);
}

TEST_F(ItemIndentTest, ItemsHoldStillWhileTheListCannotScroll) {
  Build(0);
  // At the centre this item would move to 0.5 if the list could scroll.
  ItemIndent* item = Item(0, 0);
  scroll_->canScroll = false;
  h_.Step(3);
  EXPECT_EQ(item->transform()->position().x, 0);
}

}  // namespace
}  // namespace game::frame
