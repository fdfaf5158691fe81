// The carousels: drags, the release decision, the spring on real time, the
// placement of the items and the report of the centred item to the shop.
#include "game/shop/carousels/SwipeCarousels.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/testing/ShopStage.h"

namespace game::shop {
namespace {

// A power-ups carousel of `n` items in a scene of the given build index.
struct CarouselStage {
  engine::testing::Harness h;
  // Declared after h because it is built from h, and members are initialised in declaration order.
  engine::testing::InputDriver input{h, engine::testing::InputDriver::Pointer::Mouse};
  ObjPowerUps* layout = nullptr;

  // The default build index 1 is the one CarouselInMainScene accepts; another index tests the
  // placement outside the main scene.
  explicit CarouselStage(int n, int buildIndex = 1) {
    h.RegisterScene("Carousel", buildIndex, [this, n](engine::Scene&) {
      auto* holder = engine::GameObject::Create("Power Ups");
      layout = holder->AddComponent<ObjPowerUps>();
      for (int i = 0; i < n; ++i)
        layout->obj.push_back(engine::GameObject::Create("Item", holder->transform())->transform());
    });
    h.Launch();
    // Set before the scene loads, because the expected part width of 200 depends on a screen 800
    // wide.
    engine::Screen::SetResolution(800, 600);
    h.LoadScene("Carousel");
    h.Step();
    // Both are needed: the first shows the layout, the second enables its control.
    ObjPowerUps::PowerUps = SwipeControlPowerUps::controlEnabled = true;
  }
  SwipeControl& swipe() { return *layout->swipeCtrl; }
  float Y(int i) { return layout->obj[i]->position().y; }
};

TEST(SwipeCarousel, ASwipeSettlesOnTheNearestWholePositionWithinTheList) {
  struct Case {
    float smooth, average;  // p = smooth + (smooth - average)
    int current, expected;
  };
  // With p = 2 * smooth - average, the first two rows give 2.5 and 3.5 and expect 2 and 4: halves
  // go to the even neighbour. The last row stays at 3 because 3.15 is too close to the current
  // position to count as a swipe.
  for (const Case& c : std::vector<Case>{{2.5f, 2.5f, 0, 2},
                                         {3.5f, 3.5f, 0, 4},
                                         {-0.4f, 0.0f, 3, 0},  // p = -0.8: -1, then the limit
                                         {5.0f, 4.0f, 0, 5},   // p = 6 > maxValue
                                         {3.1f, 3.05f, 3, 3}})  // p = 3.15: inside the dead band
  {
    SwipeControl s;
    s.maxValue = 5;
    s.clickEdgeToSwitch = false;
    s.currentValue = c.current;
    s.xVelocity = 7;
    s.smoothValue = c.smooth;
    // Filling the whole history with one number makes its average exactly that number.
    s.prevSmoothValue.fill(c.average);
    s.mStartPos = {0, 0};
    // A move of 40 pixels, well past the 5 that separate a swipe from a tap.
    s.tPos = {0, 40};
    s.ReleaseDecision();
    EXPECT_EQ(s.currentValue, c.expected) << c.smooth << " " << c.average;
    // Only the dead-band row both starts and ends at 3, so it alone keeps the velocity of 7; the
    // others take smooth - average, such as 5 - 4 = 1.
    EXPECT_FLOAT_EQ(s.xVelocity, c.expected == c.current && c.current == 3 ? 7 : c.smooth - c.average);
  }
  SwipeControl tap;
  tap.maxValue = 5;
  tap.currentValue = 2;
  tap.clickEdgeToSwitch = false;
  tap.smoothValue = 4;
  // The distance is about 4.2 pixels, so currentValue stays 2 although smoothValue is already at
  // 4.
  tap.tPos = {3, 3};  // moved less than 5 pixels
  tap.ReleaseDecision();
  EXPECT_EQ(tap.currentValue, 2);
}

TEST(SwipeCarousel, TheListFollowsTheFingerWithinItsEndsAndRestsOnItsStart) {
  CarouselStage stage(5);
  SwipeControl& s = stage.swipe();
  EXPECT_EQ(s.currentValue, 4) << "n - 1: item 0 at the centre";
  EXPECT_FLOAT_EQ(s.partWidth, 200.0f) << "800 / 4";
  stage.h.Step();
  EXPECT_FLOAT_EQ(stage.Y(0), -115.0f);
  // Item 1 lies a quarter of 115 below item 0, at -143.75.
  EXPECT_FLOAT_EQ(stage.Y(1), -115.0f - 115.0f / 4);

  stage.input.Press({400, 100});
  // 200 pixels up is one part of 200, so the value falls from 4 to 3.
  stage.input.Move({400, 300});  // up by one part
  EXPECT_NEAR(s.smoothValue, 3.0f, 1e-4);
  // Unlimited, 1900 pixels would give 4 - 9.5 = -5.5; the drag may pass the end only slightly, to
  // -0.12.
  stage.input.Move({400, 2000});
  EXPECT_NEAR(s.smoothValue, -0.12f, 1e-4) << "held at the end";
  stage.input.Release();
  EXPECT_EQ(s.currentValue, 0);
  // Release chose position 0 but smoothValue is still at the overshoot; the spring needs time to
  // bring it back.
  stage.h.RunFor(2.0);
  EXPECT_NEAR(s.smoothValue, 0.0f, 1e-3);
}

TEST(SwipeCarousel, TheSpringRunsOnRealTimeWhileTheGameIsPaused) {
  CarouselStage stage(4);
  // Scaled time now stands still, so a spring driven by it would never leave the start at 3.
  stage.h.SetTimeScale(0);
  stage.swipe().currentValue = 0;
  stage.h.RunFor(1.5);
  EXPECT_NEAR(stage.swipe().smoothValue, 0.0f, 0.05f);
  stage.h.SetTimeScale(1);
}

TEST(SwipeCarousel, OutsideTheMainSceneAShiftedListRestsLower) {
  // Build index 4 makes CarouselInMainScene false; item 0 then rests at -209.2 instead of the -115
  // seen in the main scene.
  CarouselStage stage(3, 4);
  stage.h.Step();
  EXPECT_NEAR(stage.Y(0), -209.2f, 1e-3);
  EXPECT_FLOAT_EQ(stage.layout->xPosReal, -33.5f);
}

TEST(SwipeCarousel, ACustomiseCarouselOnlyTakesPressesInTheLeftHalf) {
  testing::ShopStage stage;
  stage.PriceList(testing::ShopStage::Rows({8, 3, 3}));
  frame::StagesParser::unlockedWorlds.fill(true);
  ShopManagerFull& shop = stage.Open({8, 3, 3});
  auto* hats = shop.transform()->Find("3 Customize/Customize Tabovi/1Hats")->gameObject();
  auto* layout = hats->AddComponent<ObjCustomizationHats>();
  // The layout takes the shop's own eight hat cards, which gives the start value of 7 checked
  // below.
  for (const auto& card : shop.HatsObjects) layout->obj.push_back(card->transform());
  engine::Screen::SetResolution(800, 600);
  stage.h.Step();
  shop.PozoviTab(3);
  stage.h.RunFor(0.5);
  SwipeControl& s = *ObjCustomizationHats::swipeCtrl;
  ASSERT_EQ(s.currentValue, 7);

  engine::testing::InputDriver input(stage.h, engine::testing::InputDriver::Pointer::Mouse);
  // x = 600 is right of the middle of an 800 wide screen; the 400 pixel move would otherwise be a
  // clear drag.
  input.Press({600, 100});
  input.Move({600, 500});
  input.Release();
  EXPECT_EQ(s.currentValue, 7) << "a press in the right half starts no drag";

  // A tap on the card "Hats 3" writes 8 - 3: hat 2 is centred, reported and previewed once.
  s.currentValue = 5;
  // The report is made during a frame, so writing currentValue has no effect on the shop until
  // this step: 7 - 5 = 2.
  stage.h.Step();
  EXPECT_EQ(ShopManagerFull::AktivanItemSesir, 2);
  EXPECT_EQ(shop.PreviewSesir, 2);
  EXPECT_TRUE(testing::ShopStage::HatShown(2));
  // -1 marks the preview as cleared. AktivanItemSesir still holds 2, so an unchanged position must
  // leave the mark alone.
  shop.PreviewSesir = -1;
  stage.h.Step();
  EXPECT_EQ(shop.PreviewSesir, -1) << "reported once";
}

TEST(SwipeCarousel, RebuiltSettingsTabsJumpToTheirNewStart) {
  engine::testing::Harness h;
  h.RegisterScene("Hub", 1, [](engine::Scene&) {});
  h.Launch();
  engine::Screen::SetResolution(800, 600);
  h.LoadScene("Hub");
  auto* layout = engine::GameObject::Create("Settings Tabs")->AddComponent<ObjSettingsTabs>();
  struct Case {
    int items, max, start;
    float partWidth, factor;
  };
  // Six items give max 5 and start 6 - 2 = 4, with 800 / 5 = 160 and 1 / 5 = 0.2. One item gives
  // max 0, which cannot be a divisor, so fixed values of 600 and 1 are expected.
  for (const Case& c : std::vector<Case>{{6, 5, 4, 160, 0.2f}, {1, 0, 0, 600, 1}}) {
    // The same transform is repeated because only the number of entries matters here.
    layout->obj.assign(c.items, layout->transform());
    layout->ReconfigureAfterObjChanged();
    SwipeControl& s = *layout->swipeCtrl;
    EXPECT_EQ(s.maxValue, c.max);
    EXPECT_EQ(s.currentValue, c.start);
    // No frame runs after the call, so smoothValue must already equal the new start.
    EXPECT_FLOAT_EQ(s.smoothValue, static_cast<float>(c.start)) << "a jump, not a glide";
    EXPECT_FLOAT_EQ(s.partWidth, c.partWidth);
    EXPECT_FLOAT_EQ(layout->swipeSmoothFactor, c.factor);
  }
}

}  // namespace
}  // namespace game::shop
