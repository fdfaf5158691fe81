/*
 * Checks layout groups from end to end, by building boxes under a canvas, running layout and
 * comparing the resulting rects. Layout runs either through a harness step, as at the end of a
 * frame, or through an immediate rebuild. Expected positions are measured from the parent's top
 * left, so FromTopLeft turns the upward y of world corners round. The cases cover rows, columns,
 * grids and a list whose content is sized by a fitter.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::UIScene;

namespace {

// Layout needs a canvas, not an event system.
struct LayoutFixture {
  // Declared before canvas because members are initialized in declaration order, and the canvas
  // initializer already uses the harness.
  Harness h;
  GameObject* canvas;
  // The comma operator makes Launch finish before CreateCanvas is called.
  LayoutFixture() : canvas((h.Launch(), CreateCanvas("Canvas"))) {}
};

// The child's rect in screen pixels: x, and y measured down from the top of a `top`-high parent.
Rect FromTopLeft(GameObject* child, float top) {
  // Corners run bottom left, top left, top right, bottom right, so three of them give the rect.
  // The result is relative to the parent only when the parent's bottom left is at the screen
  // origin, as the boxes at {0, 0} here are.
  std::array<Vector3, 4> c;
  RectOf(child)->GetWorldCorners(c);
  return {c[0].x, top - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
}

void ExpectRect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.width, b.width, 1e-3);
  EXPECT_NEAR(a.height, b.height, 1e-3);
}

}  // namespace

TEST(LayoutGroup, RowPlacesChildrenAndFollowsChildChanges) {
  LayoutFixture f;
  GameObject* panel = UIScene::Box("Panel", f.canvas, {0, 0, 600, 200});
  auto* row = panel->AddComponent<HorizontalLayoutGroup>();
  // Left 20 and top 5, unequal so that mixing up the two axes would show.
  row->SetPadding({20, 0, 5, 0});
  row->SetSpacing(10);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  std::vector<GameObject*> kids;
  for (const char* n : {"A", "B", "C"}) kids.push_back(UIScene::Box(n, panel, {0, 0, 100, 50}));
  f.h.Step();  // laid out at the end of the frame
  // Each step is the 100 width plus 10 spacing, so x is 20, 130 and 240.
  for (int i = 0; i < 3; ++i) ExpectRect(FromTopLeft(kids[i], 200), {20.0f + 110 * i, 5, 100, 50});

  kids.push_back(UIScene::Box("D", panel, {0, 0, 100, 50}));
  // An inactive child leaves no gap: C moves up to B's place at 130 and the new D follows at 240.
  kids[1]->SetActive(false);
  f.h.Step();
  ExpectRect(FromTopLeft(kids[2], 200), {130, 5, 100, 50});
  ExpectRect(FromTopLeft(kids[3], 200), {240, 5, 100, 50});

  // Spare room goes by the alignment: 340 of 600 wide, 55 of 200 high, centred.
  kids[1]->SetActive(true);
  kids[3]->SetActive(false);
  row->SetChildAlignment(TextAnchor::MiddleCenter);
  f.h.Step();
  // Half of the spare 260 and 145 is added to the padding: 20 + 130 = 150 and 5 + 72.5 = 77.5.
  ExpectRect(FromTopLeft(kids[0], 200), {150, 77.5f, 100, 50});
  ExpectRect(FromTopLeft(kids[2], 200), {370, 77.5f, 100, 50});
}

TEST(LayoutGroup, ColumnSharesSpareHeightByFlexibleSize) {
  LayoutFixture f;
  GameObject* panel = UIScene::Box("Panel", f.canvas, {0, 0, 300, 400});
  auto* column = panel->AddComponent<VerticalLayoutGroup>();
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(true);
  column->SetChildForceExpandHeight(false);
  std::vector<GameObject*> kids;
  // The -1 means no preferred height, so the third item gets its height from its flexible size
  // alone.
  for (float pref : {100.0f, 50.0f, -1.0f}) {
    GameObject* k = UIScene::Box("Item", panel, {0, 0, 10, 10});
    auto* e = k->AddComponent<LayoutElement>();
    e->SetPreferredHeight(pref);
    if (pref < 0) e->SetFlexibleHeight(1);
    kids.push_back(k);
  }
  // Lays out at once, so the rects can be checked without a step.
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(panel));
  ExpectRect(FromTopLeft(kids[0], 400), {0, 0, 300, 100});
  ExpectRect(FromTopLeft(kids[1], 400), {0, 100, 300, 50});
  // The first two items use 150 of the 400, and the only flexible one takes the other 250.
  ExpectRect(FromTopLeft(kids[2], 400), {0, 150, 300, 250});
}

TEST(LayoutGroup, GridFillsRowsAndFitterSizesContent) {
  LayoutFixture f;
  GameObject* board = UIScene::Box("Board", f.canvas, {0, 0, 1000, 1000});
  auto* grid = board->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 100});
  grid->SetSpacing({10, 10});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  std::vector<GameObject*> cells;
  // The 5 by 5 boxes must come out at the cell size, whatever size they start with.
  for (int i = 0; i < 3; ++i) cells.push_back(UIScene::Box("Cell", board, {0, 0, 5, 5}));
  f.h.Step();
  ExpectRect(FromTopLeft(cells[0], 1000), {0, 0, 100, 100});
  ExpectRect(FromTopLeft(cells[1], 1000), {110, 0, 100, 100});
  // With two columns the third cell wraps to the second row, at 100 + 10 = 110 down.
  ExpectRect(FromTopLeft(cells[2], 1000), {0, 110, 100, 100});

  // A list's content grows to its rows: 10 + 4 * 30 + 3 * 5 + 10.
  GameObject* content = UIScene::Box("Content", f.canvas, {0, 0, 200, 0});
  auto* list = content->AddComponent<VerticalLayoutGroup>();
  list->SetPadding({0, 0, 10, 10});
  list->SetSpacing(5);
  list->SetChildControlHeight(true);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 4; ++i)
    UIScene::Box("Row", content, {0, 0, 200, 1})
        ->AddComponent<LayoutElement>()
        ->SetPreferredHeight(30);
  f.h.Step();
  EXPECT_FLOAT_EQ(RectOf(content)->rect().height, 155);
  // Nothing marks the list dirty by hand; adding the child has to be enough. The new row brings 30
  // plus one more spacing of 5, so 155 becomes 190.
  UIScene::Box("Row", content, {0, 0, 200, 1})
      ->AddComponent<LayoutElement>()
      ->SetPreferredHeight(30);
  f.h.Step();
  EXPECT_FLOAT_EQ(RectOf(content)->rect().height, 190);
}
