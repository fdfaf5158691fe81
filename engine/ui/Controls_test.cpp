// Toggles, sliders, input fields and scroll views driven through the pointer.
#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace engine::ui;
using engine::testing::Harness;
using engine::testing::InputDriver;
using engine::testing::UIScene;
using Calls = std::vector<std::string>;

namespace {

struct ControlsFixture {
  Harness h;
  std::optional<UIScene> ui;
  std::optional<InputDriver> input;
  ControlsFixture() {
    h.Launch();
    ui.emplace();
    input.emplace(h);
    h.Step();
  }
  template <class T>
  T* Make(const char* name, Rect r, GameObject* parent = nullptr) {
    Image* img = UIScene::MakeImage(name, parent ? parent : ui->canvas, r);
    return img->gameObject()->AddComponent<T>();
  }
};

}  // namespace

TEST(Toggle, GroupKeepsExactlyOneOn) {
  ControlsFixture f;
  auto* group = f.ui->canvas->AddComponent<ToggleGroup>();
  Calls calls;
  Toggle* a = f.Make<Toggle>("A", {0, 0, 100, 100});
  Toggle* b = f.Make<Toggle>("B", {200, 0, 100, 100});
  b->SetIsOnWithoutNotify(false);
  for (Toggle* t : {a, b}) {
    t->SetGroup(group);
    t->onValueChanged.AddListener(
        [&calls, t](bool on) { calls.push_back(t->name() + (on ? "+" : "-")); });
  }
  f.input->Tap({250, 50});
  EXPECT_EQ(calls, (Calls{"A-", "B+"}));
  EXPECT_EQ(group->ActiveToggle(), b);
  f.input->Tap({250, 50});  // the one that is on stays on
  EXPECT_TRUE(b->isOn());
  group->SetAllowSwitchOff(true);
  f.input->Tap({250, 50});
  EXPECT_FALSE(b->isOn());
  EXPECT_EQ(calls, (Calls{"A-", "B+", "B-"}));
}

TEST(Slider, PressAndDragSetTheValueAlongItsRect) {
  ControlsFixture f;
  Slider* s = f.Make<Slider>("Volume", {100, 100, 400, 20});
  GameObject* fill = UIScene::Box("Fill", s->gameObject(), {0, 0, 0, 0});
  s->SetFillRect(RectOf(fill));
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  f.input->Press({232, 110});  // 33% along
  EXPECT_EQ(s->value(), 3);
  EXPECT_FLOAT_EQ(RectOf(fill)->anchorMax().x, 0.3f);
  f.input->Move({400, 110});  // drags start without the threshold; 7.5 rounds to even
  f.input->Move({900, 110});
  f.input->Release();
  EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
  EXPECT_FLOAT_EQ(RectOf(fill)->anchorMax().x, 1);

  s->SetDirection(Slider::Direction::RightToLeft);
  f.input->Tap({232, 110});
  EXPECT_EQ(s->value(), 7);
  EXPECT_FLOAT_EQ(RectOf(fill)->anchorMin().x, 0.3f);

  s->SetInteractable(false);
  f.input->Tap({480, 110});
  EXPECT_EQ(s->value(), 7);
}

TEST(InputField, FocusedFieldTakesTypedTextWithinItsRules) {
  ControlsFixture f;
  InputField* field = f.Make<InputField>("Age", {0, 0, 300, 60});
  auto* label = UIScene::Box("Text", field->gameObject(), {0, 0, 300, 60})->AddComponent<Text>();
  label->SetRaycastTarget(false);
  auto* hint =
      UIScene::Box("Placeholder", field->gameObject(), {0, 0, 300, 60})->AddComponent<Text>();
  hint->SetRaycastTarget(false);
  field->SetTextComponent(label);
  field->SetPlaceholder(hint);
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetCharacterLimit(4);
  Calls changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  f.input->Type("5");  // not focused yet
  EXPECT_EQ(field->text(), "");
  ASSERT_TRUE(f.input->ClickButton("Canvas/Age"));
  EXPECT_TRUE(field->isFocused());
  f.input->Type("-12a34");
  EXPECT_EQ(changes, (Calls{"-", "-1", "-12", "-123"}));
  EXPECT_EQ(label->text(), "-123");
  EXPECT_FALSE(hint->enabled());
  f.input->Type("\b\b5\n");
  EXPECT_EQ(field->text(), "-15");
  EXPECT_EQ(ends, (Calls{"-15"}));
  EXPECT_FALSE(field->isFocused());

  // Tapping elsewhere deselects the field and ends the edit.
  f.input->ClickButton("Canvas/Age");
  f.input->Tap({1000, 1000});
  EXPECT_EQ(ends, (Calls{"-15", "-15"}));

  field->SetText("x7-y");
  EXPECT_EQ(field->text(), "7");
  field->SetText("");
  EXPECT_TRUE(hint->enabled());

  // The limit counts UTF-16 units: an emoji takes two.
  field->SetContentType(InputField::ContentType::Standard);
  field->SetCharacterLimit(3);
  field->ActivateInputField();
  f.input->Type("a😀b");
  EXPECT_EQ(field->text(), "a😀");
}

TEST(ScrollRect, DragScrollsThenInertiaAndElasticityBringItToRest) {
  ControlsFixture f;
  ScrollRect* scroll = f.Make<ScrollRect>("List", {0, 0, 400, 400});
  scroll->gameObject()->AddComponent<RectMask2D>();
  // 1000 high, showing its middle: normalized 0.5.
  GameObject* content = UIScene::Box("Content", scroll->gameObject(), {0, -300, 400, 1000});
  scroll->SetContent(RectOf(content));
  scroll->SetHorizontal(false);
  Button* item = UIScene::MakeButton("Item", content, {0, 400, 400, 100});  // on screen at 100..200
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);

  // From the item: the drag goes to the scroll view, not a click on the item.
  f.input->Drag({200, 150}, {200, 350}, 4);
  EXPECT_EQ(clicks, 0);
  // The finger moved the content 150 (from where it passed the threshold), and the
  // release frame's inertia a little more.
  float afterDrag = RectOf(content)->anchoredPosition().y;
  EXPECT_GT(afterDrag, -300 + 150);
  EXPECT_LT(afterDrag, -300 + 200);
  EXPECT_GT(scroll->velocity().y, 0);
  f.h.Step();
  EXPECT_GT(RectOf(content)->anchoredPosition().y, afterDrag);  // inertia carries on
  f.h.RunFor(3);
  EXPECT_EQ(scroll->velocity().y, 0);
  // It ran past the bottom end and the elastic edge brought it back there.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3);

  // Pushed past the bottom end, it springs back to it.
  scroll->SetInertia(false);
  scroll->SetVerticalNormalizedPosition(0.5f);
  RectOf(content)->SetAnchoredPosition(RectOf(content)->anchoredPosition() + Vector2{0, 400});
  EXPECT_LT(scroll->verticalNormalizedPosition(), -0.1f);
  f.h.RunFor(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3);

  // Without dragging past the threshold, the item is clicked.
  scroll->SetVerticalNormalizedPosition(0.5f);
  f.h.Step();
  f.input->Tap({200, 150});
  EXPECT_EQ(clicks, 1);
}
