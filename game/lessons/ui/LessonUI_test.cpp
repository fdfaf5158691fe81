// The run-time lesson interface: the progress bar's modes and results, the
// shake, and the lesson canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/ui/ProgressBar.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UIShaker.h"

namespace MathGame::UI {
namespace {

// Each test gets a fresh harness, a lesson canvas and a new bar that has not been configured. The
// canvas and bar pointers are plain views of objects living in the scene.
class LessonUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.RegisterScene("Lesson", 0, [](engine::Scene&) {});
    h.Launch();
    canvas = RuntimeUIFactory::EnsureCanvas();
    bar = ProgressBar::Create(canvas->transform());
  }
  // Counts the direct children of the cell row, so it also shows whether old cells are gone after
  // a rebuild.
  int CellCount() const { return bar->cellsRoot->transform()->childCount(); }
  engine::Color CellColor(int i) const {
    return bar->cellsRoot->transform()
        ->GetChild(i)
        ->Find("Fill")
        ->gameObject()
        ->GetComponent<engine::ui::Image>()
        ->color();
  }
  std::string Label() const { return bar->labelText->text(); }

  engine::testing::Harness h;
  engine::ui::Canvas* canvas = nullptr;
  ProgressBar* bar = nullptr;
};

TEST_F(LessonUITest, ANewBarIsContinuousAndItsTreeIsNamedAsDrawn) {
  for (const char* path :
       {"Frame", "Frame/Inner", "Frame/Inner/Fill", "Frame/Inner/Cells", "LabelBack", "Label"})
    EXPECT_NE(bar->transform()->Find(path), nullptr) << path;
  EXPECT_EQ(bar->frameImage->sprite()->name, "RuntimeRoundedFallback");
  EXPECT_EQ(bar->frameImage->sprite(), ProgressBar::LoadRoundedUISprite());  // one shared sprite
  // The default bar height 45 plus 6 gives 51, and the default offset -50 minus 60 gives -110.
  EXPECT_EQ(bar->rectTransform()->sizeDelta(), (engine::Vector2{520, 51}));
  EXPECT_EQ(bar->rectTransform()->anchoredPosition(), (engine::Vector2{0, -110}));
  EXPECT_EQ(Label(), "");
  // With no steps the current value 3 is clamped to 0, no cells are built and the continuous fill
  // stays on.
  bar->Configure(0, 3);
  EXPECT_EQ(bar->TotalSteps(), 0);
  EXPECT_EQ(CellCount(), 0);
  EXPECT_TRUE(bar->fillImage->enabled());
  EXPECT_FALSE(bar->labelBackImage->enabled()) << "no empty chip without a count";
}

TEST_F(LessonUITest, ConfigureClampsRebuildsOnlyOnANewCountAndHidesTheContinuousFill) {
  // The first two rows keep the total at 5 and clamp 7 down to 5 and -2 up to 0; the third changes
  // the total, which forces new cells.
  struct Case {
    int total, current, step;
    const char* label;
  } cases[] = {{5, 7, 5, "5/5"}, {5, -2, 0, "0/5"}, {4, 1, 1, "1/4"}};
  for (const auto& c : cases) {
    bar->Configure(c.total, c.current);
    EXPECT_EQ(bar->CurrentStep(), c.step);
    EXPECT_EQ(Label(), c.label);
  }
  EXPECT_FALSE(bar->fillImage->enabled());
  // Taken while the bar already has four cells, so the next Configure with 4 must keep this very
  // object.
  engine::Transform* first = bar->cellsRoot->transform()->GetChild(0);
  bar->Configure(4, 2);
  h.Step();
  EXPECT_EQ(bar->cellsRoot->transform()->GetChild(0), first);  // repainted in place
  // Two steps are done, so index 1 is the last filled cell and index 2 the first empty one.
  EXPECT_EQ(CellColor(1), bar->cellColorFilled);
  EXPECT_EQ(CellColor(2), bar->cellColorEmpty);
  bar->Configure(6, 2);
  h.Step();
  EXPECT_EQ(CellCount(), 6);
  EXPECT_EQ(bar->cellsRoot->transform()->GetChild(5)->gameObject()->name(), "Cell_5");
}

TEST_F(LessonUITest, ProgressAndStepsRoundHalfToEvenAndStayInRange) {
  // Half of 5 is 2.5 and goes to the even 2, half of 7 is 3.5 and goes to the even 4, and a ratio
  // of 1.7 is cut to 1 before the multiplication.
  struct Case {
    int total;
    float ratio;
    int step;
  } ratios[] = {{5, 0.5f, 2}, {7, 0.5f, 4}, {5, 1.7f, 5}};
  for (const auto& c : ratios) {
    bar->Configure(c.total, 0);
    bar->SetProgress(c.ratio);
    EXPECT_EQ(bar->CurrentStep(), c.step) << c.total << " " << c.ratio;
  }
  // The last ratio was clamped to 1, and SetProgress stores it in the continuous fill even while
  // cells are shown.
  EXPECT_EQ(bar->fillImage->fillAmount(), 1.0f);
  bar->Configure(5, 1);
  // A delta of 0 or below still moves one step on, so the count goes from 1 to 2 and then to 3.
  bar->Step(0);
  bar->Step(-3);
  EXPECT_EQ(bar->CurrentStep(), 3);
  bar->Step(10);
  EXPECT_EQ(Label(), "5/5");
}

// Does not use the fixture but builds its own bar, which is never configured and therefore stays
// continuous.
TEST(LessonUIContinuous, StepsOfAContinuousBarAddSmallFractions) {
  engine::testing::Harness h;
  h.RegisterScene("Lesson", 0, [](engine::Scene&) {});
  h.Launch();
  ProgressBar* bar = ProgressBar::Create(RuntimeUIFactory::EnsureCanvas()->transform());
  // Fifty times 0.001 is 0.05.
  bar->Step(50);
  EXPECT_NEAR(bar->fillImage->fillAmount(), 0.05f, 1e-6);
  // A delta of 0 adds the smallest move, 0.0001.
  bar->Step(0);
  EXPECT_NEAR(bar->fillImage->fillAmount(), 0.0501f, 1e-6);
}

TEST_F(LessonUITest, StyleHasAFloorAndPaddingSetsTheRowMargins) {
  bar->Configure(3, 1);
  // The cells already exist with the white default outline, so the check at the end proves that
  // ConfigureStyle recolours them in place.
  bar->borderColor = {1, 0, 0, 1};
  // The height 12 is raised to 20, and the root is 6 taller than the frame, hence 26. Side padding
  // 8 gives 6 above and below.
  bar->ConfigureStyle(12.0f, std::nullopt, 8);
  EXPECT_EQ(bar->rectTransform()->sizeDelta().y, 26);
  EXPECT_EQ(engine::ui::RectOf(bar->frameImage->gameObject())->sizeDelta().y, 20);
  auto* row = bar->cellsRoot->GetComponent<engine::ui::HorizontalLayoutGroup>();
  EXPECT_EQ(row->padding(), (engine::ui::RectOffset{8, 8, 6, 6}));
  // Absent values keep what was set before. Padding 3 would give 1 above and below, but the
  // minimum is 4; offset -10 minus 60 gives -70.
  bar->ConfigureStyle(std::nullopt, std::nullopt, 3, -10.0f);
  EXPECT_EQ(row->padding(), (engine::ui::RectOffset{3, 3, 4, 4}));
  EXPECT_EQ(bar->rectTransform()->anchoredPosition().y, -70);
  // The cells carry an Outline, which this lookup finds through its base type Shadow.
  auto* outline =
      bar->cellsRoot->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Shadow>();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->effectColor(), (engine::Color{1, 0, 0, 1}));
}

TEST(LessonUIShake, ASecondShakeIsDroppedAndTheObjectEndsAtItsOrigin) {
  engine::testing::Harness h;
  h.RegisterScene("Lesson", 0, [](engine::Scene&) {});
  h.Launch();
  auto* host = engine::GameObject::Create("Host");
  auto* hostComponent = host->AddComponent<UIShaker::State>();  // any component hosts routines
  auto* board = engine::GameObject::Create("Board");
  board->transform()->SetLocalPosition({1, 2, 0});
  hostComponent->StartRoutine(UIShaker::StartShakeTransform(board->transform(), 0.2f, 0.15f));
  h.SetTimeScale(0);  // real time drives the shake
  // Both start at the resting x of 1 and collect the furthest positions seen over six frames.
  float minX = 1, maxX = 1;
  for (int i = 0; i < 6; ++i) {
    h.Step();
    if (i == 1)  // mid-shake: a second shake with a bigger swing changes nothing
      hostComponent->StartRoutine(UIShaker::StartShakeTransform(board->transform(), 1.0f, 5.0f));
    minX = std::min(minX, board->transform()->localPosition().x);
    maxX = std::max(maxX, board->transform()->localPosition().x);
  }
  // The first shake may swing 0.15 to either side of 1; a second one with a swing of 5 could break
  // these bounds. The small extra allows for float rounding.
  EXPECT_GE(minX, 1 - 0.15f - 1e-5f);
  EXPECT_LE(maxX, 1 + 0.15f + 1e-5f);
  // Without this the bounds would also hold for a board that never moved.
  EXPECT_LT(minX, 0.95f);
  // Long enough for the first shake to end, after which the exact starting position must be back
  // and the flag cleared.
  h.RunFor(0.3);
  EXPECT_EQ(board->transform()->localPosition(), (engine::Vector3{1, 2, 0}));
  EXPECT_FALSE(board->GetComponent<UIShaker::State>()->shaking);
}

TEST(LessonUICanvas, AnExistingCanvasIsReusedElseTheLessonCanvasIsMade) {
  engine::testing::Harness h;
  h.RegisterScene("Lesson", 0, [](engine::Scene&) {});
  h.Launch();
  engine::ui::Canvas* made = RuntimeUIFactory::EnsureCanvas();
  EXPECT_EQ(made->gameObject()->name(), "MathGameCanvas");
  EXPECT_NE(engine::GameObject::Find("EventSystem"), nullptr);
  // A second call must find the canvas made by the first instead of adding another.
  EXPECT_EQ(RuntimeUIFactory::EnsureCanvas(), made);
  auto* button = RuntimeUIFactory::CreateButton("7", made->transform());
  EXPECT_EQ(button->gameObject()->name(), "Button_7");
  auto* label = button->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>();
  EXPECT_EQ(label->text(), "7");
  // The engine's own font comes first and always exists: no fallback font.
  EXPECT_EQ(label->font(), engine::ui::Text::kBuiltinFont);
}

}  // namespace
}  // namespace MathGame::UI
