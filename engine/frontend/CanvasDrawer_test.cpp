// A label's styled runs are kept between frames: what the draw list shows
// must still follow every change of text, colour, style, box and group alpha.
#include "engine/frontend/CanvasDrawer.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "engine/frontend/SceneDrawer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// What a test compares of one drawn line: its runs' text joined, the last run's alpha, and whether
// any run is bold.
struct Line {
  std::string text;
  float alpha;
  bool bold;
  friend bool operator==(const Line&, const Line&) = default;
};

// Builds a new draw list on each call, so a difference between two calls comes from the scene or
// from the runs cached on the label.
std::vector<Line> DrawnLines() {
  std::vector<Line> out;
  DrawList list = SceneDrawer::Build({1920, 1080});
  for (const DrawText* t : list.All<DrawText>()) {
    Line line{"", 1, false};
    for (const TextRun& r : t->runs) {
      line.text += r.text;
      line.alpha = r.color.a;
      line.bold = line.bold || r.bold;
    }
    out.push_back(line);
  }
  return out;
}

class CanvasDrawerTest : public ::testing::Test {
 protected:
  CanvasDrawerTest() {
    h_.Launch();
    ui_.emplace();
    group_ = testing::UIScene::Box("Group", ui_->canvas, {0, 0, 800, 400});
    auto* obj = testing::UIScene::Box("Label", group_, {0, 0, 800, 100});
    label_ = obj->AddComponent<ui::Text>();
    label_->SetFontSize(40);
    // The tag splits this into a plain and a bold run, which DrawnLines joins to "three bananas"
    // with bold set.
    label_->SetText("three <b>bananas</b>");
    h_.Step(1);
  }

  // Declared before `ui_`, so the harness is destroyed after the scene helper that was made once
  // it had launched.
  testing::Harness h_;
  std::optional<testing::UIScene> ui_;
  GameObject* group_ = nullptr;
  ui::Text* label_ = nullptr;
};

TEST_F(CanvasDrawerTest, AnUnchangedLabelDrawsTheSameAndEachChangeShows) {
  const std::vector<Line> first = DrawnLines();
  ASSERT_EQ(first, (std::vector<Line>{{"three bananas", 1, true}}));
  EXPECT_EQ(DrawnLines(), first);

  // No Step follows, so the next build itself must notice the new text.
  label_->SetText("four apples");
  EXPECT_EQ(DrawnLines(), (std::vector<Line>{{"four apples", 1, false}}));

  label_->SetFontStyle(FontStyle::Bold);
  EXPECT_EQ(DrawnLines(), (std::vector<Line>{{"four apples", 1, true}}));

  label_->SetColor({1, 1, 1, 0.5f});
  EXPECT_EQ(DrawnLines(), (std::vector<Line>{{"four apples", 0.5f, true}}));

  // A narrower box wraps the words onto two lines.
  ui::RectOf(label_->gameObject())->SetSizeDelta({200, 100});
  h_.Step(1);
  EXPECT_EQ(DrawnLines(), (std::vector<Line>{{"four", 0.5f, true}, {"apples", 0.5f, true}}));
}

TEST_F(CanvasDrawerTest, GroupAlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
  ui_->canvas->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  auto* group = group_->AddComponent<ui::CanvasGroup>();
  group->SetAlpha(0.5f);
  // 0.5 from the canvas's group times 0.5 from the inner one.
  EXPECT_FLOAT_EQ(DrawnLines().at(0).alpha, 0.25f);
  group->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(DrawnLines().at(0).alpha, 0.5f);
  group->SetAlpha(0);
  // At zero group alpha DrawGraphic returns before adding any command, so there is no line at all,
  // not a transparent one.
  EXPECT_TRUE(DrawnLines().empty());
}

TEST_F(CanvasDrawerTest, OutlineCopiesTakeTheEffectColourUnderTheLabel) {
  auto* outline = label_->gameObject()->AddComponent<ui::Outline>();
  outline->SetEffectColor({0, 0, 0, 0.75f});
  const auto lines = DrawnLines();
  // Four outline copies come first, as they lie underneath, and the label is last.
  ASSERT_EQ(lines.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(lines[i].alpha, 0.75f);
  EXPECT_FLOAT_EQ(lines[4].alpha, 1);
  EXPECT_EQ(lines[4].text, "three bananas");

  // The copies are kept too: each change shows in all of them at once.
  outline->SetEffectColor({0, 0, 0, 0.25f});
  // The shadow was added after the outline, so its copy follows the outline's four: indices 0 to 3
  // are the outline, 4 the shadow, 5 the label.
  label_->gameObject()->AddComponent<ui::Shadow>()->SetEffectColor({0, 0, 0, 0.5f});
  label_->SetText("four apples");
  const auto changed = DrawnLines();
  ASSERT_EQ(changed.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(changed[i].text, "four apples");
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(changed[i].alpha, 0.25f);
  EXPECT_FLOAT_EQ(changed[4].alpha, 0.5f);
  // Painted drops runs with zero alpha and Lines skips a line left without runs, so only the
  // shadow and the label remain of the six.
  outline->SetEffectColor({0, 0, 0, 0});  // invisible copies are left out
  EXPECT_EQ(DrawnLines().size(), 2u);
}

}  // namespace
}  // namespace engine
