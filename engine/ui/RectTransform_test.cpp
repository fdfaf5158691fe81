/*
 * Checks rect layout by comparing world corners on an overlay canvas, where units are pixels, with
 * rectangles worked out by hand. The tests cover resolving anchors against a parent, moves made
 * through the Transform, a root canvas following screen size and scaler, and screen points mapped
 * through a camera. Each test launches its own harness before building a scene, and the expected
 * numbers rest on a 1920x1080 screen until a test sets another resolution.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::UIScene;

namespace {

// Corner 0 is bottom left and corner 2 top right, so two corners are enough as long as the rect
// isn't rotated.
Rect WorldRect(const RectTransform* rt) {
  std::array<Vector3, 4> c;
  rt->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.width, b.width, 1e-3);
  EXPECT_NEAR(a.height, b.height, 1e-3);
}

}  // namespace

TEST(RectTransform, RectResolvesFromAnchorsPivotAndParent) {
  Harness h;
  h.Launch();
  UIScene ui;
  GameObject* parent = UIScene::Box("Parent", ui.canvas, {100, 50, 400, 200});
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect screen;  // overlay canvas: world units are pixels
  };
  // The parent spans x 100 to 500 and y 50 to 250. Stretched inset: the anchors span 400x200, the
  // size delta leaves 360x180, and centring on (300, 150) puts the corner at (120, 60). Top right:
  // the pivot lands at (490, 240), 10 in from the parent's corner, and the box extends 50 left and
  // down from it to (440, 190).
  for (auto c : {
           Case{"centred",
                {.5f, .5f},
                {.5f, .5f},
                {.5f, .5f},
                {0, 0},
                {100, 50},
                {250, 125, 100, 50}},
           Case{"stretched inset",
                {0, 0},
                {1, 1},
                {.5f, .5f},
                {0, 0},
                {-40, -20},
                {120, 60, 360, 180}},
           Case{"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 190, 50, 50}},
           Case{"left half", {0, 0}, {.5f, 1}, {0, .5f}, {5, 0}, {0, 0}, {105, 50, 200, 200}},
       }) {
    SCOPED_TRACE(c.name);
    auto* rt = RectOf(CreateUIObject(c.name, parent));
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    rt->SetSizeDelta(c.size);
    ExpectRect(WorldRect(rt), c.screen);
    // The Transform sits at the pivot.
    Vector3 p = rt->transform()->position();
    EXPECT_NEAR(p.x, c.screen.x + c.pivot.x * c.screen.width, 1e-3);
    EXPECT_NEAR(p.y, c.screen.y + c.pivot.y * c.screen.height, 1e-3);
  }

  auto* stretched = RectOf(CreateUIObject("Offsets", parent));
  stretched->SetAnchorMin({0, 0});
  stretched->SetAnchorMax({1, 1});
  stretched->SetOffsetMin({10, 20});
  stretched->SetOffsetMax({-30, -40});
  // Left and bottom are 100 + 10 and 50 + 20. The right edge is 500 - 30 = 470 and the top 250 -
  // 40 = 210, which leaves 360x140.
  ExpectRect(WorldRect(stretched), {110, 70, 360, 140});
  EXPECT_EQ(stretched->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(stretched->offsetMax(), (Vector2{-30, -40}));
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
  Harness h;
  h.Launch();
  UIScene ui;
  GameObject* parent = UIScene::Box("Parent", ui.canvas, {100, 50, 400, 200});
  auto* rt = RectOf(CreateUIObject("Child", parent));
  rt->SetSizeDelta({20, 20});
  EXPECT_EQ(rt->transform()->position(), Vector3(300, 150, 0));

  // What a tween does; the local origin is the parent's pivot, its bottom left.
  EXPECT_EQ(rt->transform()->localPosition(), Vector3(200, 100, 0));
  rt->transform()->SetLocalPosition({215, 95, 3});
  // The anchors are at the parent's centre, local (200, 100), so the move to (215, 95) reads as
  // (15, -5).
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{15, -5}));
  ExpectRect(WorldRect(rt), {305, 135, 20, 20});
  // The anchored position has only x and y, so the z written by the move has to survive the sync.
  EXPECT_EQ(rt->transform()->localPosition().z, 3);

  // Re-parenting keeps the world position; the anchored position follows the new parent.
  rt->transform()->SetParent(ui.canvas->transform(), true);
  ExpectRect(WorldRect(rt), {305, 135, 20, 20});
  // The pivot stays at world (315, 145), and the centre anchors now refer to the middle of the
  // 1920x1080 canvas, (960, 540).
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{315 - 960, 145 - 540}));
}

TEST(RectTransform, RootCanvasFollowsTheScreenAndScaler) {
  Harness h;
  h.Launch();
  UIScene ui;
  auto* corner = RectOf(UIScene::Box("Corner", ui.canvas, {0, 0, 10, 10}));
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({0, 0});
  // Anchored to the top right with a zero offset, the pivot sits exactly on the canvas corner and
  // so reports the screen size.
  EXPECT_EQ(corner->transform()->position(), Vector3(1920, 1080, 0));

  Screen::SetResolution(1280, 720);
  h.Step();  // the canvas update catches the transforms up
  EXPECT_EQ(corner->transform()->position(), Vector3(1280, 720, 0));
  EXPECT_EQ(RectOf(ui.canvas)->sizeDelta(), (Vector2{1280, 720}));

  auto* scaler = ui.canvas->GetComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  struct Case {
    int w, h;
    float match, scale;
  };
  // At 1080x1080 the width ratio is 1080 / 1920 = 0.5625 and the height ratio is 1. Match 0 takes
  // the first and match 1 the second; 0.5 gives their geometric mean, sqrt(0.5625) = 0.75, not the
  // average 0.78125.
  for (auto c : {Case{960, 540, 0.5f, 0.5f}, Case{1080, 1080, 0, 0.5625f}, Case{1080, 1080, 1, 1},
                 Case{1080, 1080, 0.5f, 0.75f}}) {
    Screen::SetResolution(c.w, c.h);
    scaler->SetMatchWidthOrHeight(c.match);
    auto* canvas = ui.canvas->GetComponent<Canvas>();
    // No frame is stepped in this loop, so the scale, the canvas rect and the corners must be
    // right as soon as they are read after the setters.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    Rect r = RectOf(ui.canvas)->rect();
    EXPECT_NEAR(r.width * c.scale, c.w, 1e-2);
    ExpectRect(WorldRect(corner),
               {c.w - 10 * c.scale, c.h - 10 * c.scale, 10 * c.scale, 10 * c.scale});
  }
}

TEST(RectTransform, CameraCanvasMapsScreenPointsThroughItsCamera) {
  Harness h;
  h.Launch();
  auto* camObj = GameObject::Create("UICamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  GameObject* canvasObj = CreateCanvas("Canvas", RenderMode::ScreenSpaceCamera);
  canvasObj->GetComponent<Canvas>()->SetWorldCamera(cam);
  auto* box = RectOf(UIScene::Box("Box", canvasObj, {960, 540, 200, 100}));

  // The canvas fills the view planeDistance in front of the camera.
  EXPECT_NEAR(canvasObj->transform()->position().z, 90, 1e-3);
  Vector2 local;
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {1060, 590}, cam, local));
  // The box's pivot is its bottom left at pixel (960, 540), so pixel (1060, 590) is local (100,
  // 50).
  EXPECT_NEAR(local.x, 100, 1e-2);
  EXPECT_NEAR(local.y, 50, 1e-2);
  // The box covers x 960 to 1160 and y 540 to 640: the first point is inside near the top right,
  // the second is 10 pixels too far left.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {1150, 630}, cam));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {950, 600}, cam));
  Vector2 back = RectTransformUtility::WorldToScreenPoint(cam, box->transform()->position());
  EXPECT_NEAR(back.x, 960, 1e-2);
  EXPECT_NEAR(back.y, 540, 1e-2);
}
