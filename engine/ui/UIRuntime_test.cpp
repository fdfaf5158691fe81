// The canvas update skips the frames in which nothing layout reads changed,
// so every change it reads must mark it: each case below makes one change
// after the layout has settled and expects the row laid out again by the end
// of that frame.
#include "engine/ui/UIRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::UIScene;

namespace {

// Counts its passes, so a test can tell a settled frame from a rebuilt one.
struct CountingRow : Behaviour<CountingRow, HorizontalLayoutGroup> {
  int passes = 0;
  void SetLayoutHorizontal() override {
    ++passes;
    HorizontalLayoutGroup::SetLayoutHorizontal();
  }
};

// A row of three 100-wide children A, B, C, 10 apart, controlled by their
// layout elements; the row stretches over its canvas.
struct Row {
  Harness h;
  GameObject* canvas;
  GameObject* panel;
  CountingRow* row;
  std::vector<GameObject*> kids;
  Row() : canvas((h.Launch(), CreateCanvas("Canvas"))) {
    panel = UIScene::Box("Panel", canvas, {0, 0, 600, 200});
    row = panel->AddComponent<CountingRow>();
    row->SetSpacing(10);
    row->SetChildControlWidth(true);
    row->SetChildForceExpandWidth(false);
    for (const char* n : {"A", "B", "C"}) {
      kids.push_back(UIScene::Box(n, panel, {0, 0, 100, 50}));
      kids.back()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    }
    h.Step(3);
  }
  // Left edge of a child, from the row's left.
  float X(GameObject* kid) const {
    return RectOf(kid)->anchoredPosition().x - RectOf(kid)->sizeDelta().x * RectOf(kid)->pivot().x;
  }
};

}  // namespace

TEST(UIRuntime, SettledFramesLeaveTheLayoutAlone) {
  Row r;
  int passes = r.row->passes;
  r.h.Step(5);
  EXPECT_EQ(r.row->passes, passes);
  r.kids[0]->transform()->SetLocalPosition({7, 7, 0});  // a transform moved directly
  r.h.Step();
  EXPECT_EQ(r.row->passes, passes);
}

TEST(UIRuntime, EveryChangeLayoutReadsLaysTheRowOutInThatFrame) {
  struct Case {
    const char* name;
    std::function<void(Row&)> change;
    float cX;  // where C starts once laid out again
  };
  const std::vector<Case> cases = {
      {"preferred width",
       [](Row& r) { r.kids[1]->GetComponent<LayoutElement>()->SetPreferredWidth(150); }, 270},
      {"ignore layout",
       [](Row& r) { r.kids[1]->GetComponent<LayoutElement>()->SetIgnoreLayout(true); }, 110},
      {"child deactivated", [](Row& r) { r.kids[1]->SetActive(false); }, 110},
      {"child destroyed", [](Row& r) { Destroy(r.kids[1]); }, 110},
      {"child moved out",
       [](Row& r) { r.kids[1]->transform()->SetParent(r.canvas->transform(), false); }, 110},
      {"sibling order", [](Row& r) { r.kids[1]->transform()->SetAsLastSibling(); }, 110},
      {"child added first",
       [](Row& r) {
         GameObject* d = UIScene::Box("D", r.panel, {0, 0, 100, 50});
         d->AddComponent<LayoutElement>()->SetPreferredWidth(40);
         d->transform()->SetAsFirstSibling();
       },
       270},
      {"group spacing", [](Row& r) { r.row->SetSpacing(20); }, 240},
      {"group padding",
       [](Row& r) {
         r.row->SetPadding({30, 0, 0, 0});
       },
       250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row r;
    ASSERT_FLOAT_EQ(r.X(r.kids[2]), 220);
    c.change(r);
    r.h.Step();
    EXPECT_FLOAT_EQ(r.X(r.kids[2]), c.cX);
  }
}

TEST(UIRuntime, TextAndScreenChangesReachFittersAndStretchedRects) {
  Harness h;
  h.Launch();
  GameObject* canvas = CreateCanvas("Canvas");
  GameObject* label = CreateUIObject("Label", canvas);
  auto* text = label->AddComponent<Text>();
  text->SetText("ab");
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  label->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  GameObject* bar = CreateUIObject("Bar", canvas);
  RectOf(bar)->SetAnchorMin({0, 0});
  RectOf(bar)->SetAnchorMax({1, 0});
  RectOf(bar)->SetSizeDelta({0, 10});
  h.Step(3);
  float narrow = RectOf(label)->rect().width;

  text->SetText("abcdefgh");
  h.Step();
  EXPECT_GT(RectOf(label)->rect().width, narrow);

  float before = bar->transform()->position().x;
  Screen::SetResolution(Screen::width() / 2, Screen::height());
  h.Step();
  // The bar's transform (not just its rect) follows the narrower screen.
  EXPECT_FLOAT_EQ(bar->transform()->position().x, before / 2);
}
