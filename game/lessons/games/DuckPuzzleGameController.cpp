/*
 * Builds a riddle on the lesson canvas and judges the child's answer by the number of ducks in the
 * river. Initialize has to come first, as it reads the level and loads the picture; StartLevel
 * then creates the panel with the riddle, the river and three buttons. The buttons change or check
 * one list of ducks, whose length is the answer. A right check sets the completed state, after
 * which the buttons do nothing; a wrong one leaves the river as it is for another try.
 */
#include "game/lessons/games/DuckPuzzleGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/ui/LessonFonts.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UILayout.h"

namespace MathGame::Games {
namespace {

constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// Level text may hold a backslash followed by the letter n as two characters; each such pair
// becomes one real line break. The search goes on behind the inserted character.
std::string WithLineBreaks(std::string s) {
  for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1))
    s.replace(at, 2, "\n");
  return s;
}

engine::ui::Text* AddLabel(engine::GameObject* obj, const std::string& text, int size,
                           engine::Color color) {
  auto* label = obj->AddComponent<engine::ui::Text>();
  UI::LessonFonts::Apply(label);
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  // A label lies on top of its button, so it must let taps through to the image beneath.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

void DuckPuzzleGameController::Initialize(engine::Transform* parent,
                                          const Core::LevelConfig* levelConfig) {
  root = parent;
  config.reset();
  // The level is copied, so the caller's object need not outlive this call. Without a level the
  // built-in riddle and count stay in force.
  if (levelConfig) config = *levelConfig;
  completed = false;
  ReadParameters();
  duckSprite =
      Core::ResourcePathGuard::LoadSprite("MathGame/Prefabs/Duck/duck_sprite", "DuckPuzzle");
}

void DuckPuzzleGameController::ReadParameters() {
  if (!config) return;
  // Truncated, then kept to what the river can hold, so the riddle can be solved.
  const float m = Core::LevelParamUtils::GetNumber(&*config, "minCount", 4);
  // NaN is caught first, because clamp would let it through to the integer cast. The inner clamp
  // keeps huge values within what an int can hold, the outer one sets the real range: 3.9 gives 3,
  // 12.7 gives 11 and then 10, -5 gives -1 and then 0.
  targetMinCount =
      std::isnan(m)
          ? 4
          : std::clamp(static_cast<int>(std::trunc(std::clamp(m, -1.0f, 11.0f))), 0, kMaxDucks);
  const std::string text = Core::LevelParamUtils::GetString(&*config, "guideText", "");
  if (!text.empty()) puzzleText = WithLineBreaks(text);
}

void DuckPuzzleGameController::StartLevel() {
  // Under the lesson canvas, so the elements show and take taps in the lesson scene.
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  engine::GameObject* panel = engine::ui::CreateUIObject("DuckPuzzle", canvas);
  UI::UILayout::Stretch(panel);
  // Must be set before the buttons are made, as CreateButton hangs them on this panel. Having
  // everything under one panel also lets Dispose remove it all in one go.
  board = panel;

  engine::GameObject* guide = engine::ui::CreateUIObject("GuideText", panel);
  UI::UILayout::Place(guide, {0.5f, 0.8f}, {800, 300}, {0, 0});
  engine::ui::Text* label =
      AddLabel(guide, game::frame::Phrases::Say(puzzleText), 40, engine::Color::white());
  game::frame::TranslatedLabel::Follow(guide);
  auto* outline = guide->AddComponent<engine::ui::Outline>();
  outline->SetEffectColor(engine::Color::black());
  guideText = label;

  engine::GameObject* river = engine::ui::CreateUIObject("River", panel);
  auto* rect = engine::ui::RectOf(river);
  // With zero offsets the river fills its anchors exactly: the full width, and from 30 to 60
  // percent of the height, which is 216 to 432 on a 720-high canvas.
  rect->SetAnchorMin({0, 0.3f});
  rect->SetAnchorMax({1, 0.6f});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  river->AddComponent<engine::ui::Image>()->SetColor({0.2f, 0.6f, 0.9f, 0.5f});
  riverContainer = river;

  // The listeners capture a bare this, so the panel has to be disposed of before the controller
  // goes. At 200 apart and 180 wide, the buttons leave gaps of 20.
  CreateButton("BtnAdd", "加一只鸭子", {0, 1, 0, 1}, -200)
      ->GetComponent<engine::ui::Button>()
      ->onClick.AddListener([this] { OnAddDuck(); });
  CreateButton("BtnRemove", "减一只鸭子", {1, 0, 0, 1}, 0)
      ->GetComponent<engine::ui::Button>()
      ->onClick.AddListener([this] { OnRemoveDuck(); });
  CreateButton("BtnCheck", "确定", kYellow, 200)
      ->GetComponent<engine::ui::Button>()
      ->onClick.AddListener([this] { OnCheck(); });
}

engine::GameObject* DuckPuzzleGameController::CreateButton(const char* name, const char* text,
                                                           engine::Color color, float x) {
  engine::GameObject* obj = engine::ui::CreateUIObject(name, board.Get());
  // Level with their anchor, below the river: 300 below it would be off a
  // 720-high canvas.
  UI::UILayout::Place(obj, {0.5f, 0.2f}, {180, 80}, {x, 0});
  auto* image = obj->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(true);
  auto* button = obj->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  engine::GameObject* labelObj = engine::ui::CreateUIObject("Label", obj);
  AddLabel(labelObj, text, 24, engine::Color::black());
  UI::UILayout::Stretch(labelObj);
  return obj;
}

void DuckPuzzleGameController::OnAddDuck() {
  if (completed || DuckCount() >= kMaxDucks || !riverContainer) return;
  // The count is taken before the duck joins the list, so names start at Duck_0. Ducks leave only
  // from the end, so no two in the list share a name.
  engine::GameObject* duck =
      engine::ui::CreateUIObject("Duck_" + std::to_string(DuckCount()), riverContainer.Get());
  auto* image = duck->AddComponent<engine::ui::Image>();
  // Without the picture a plain yellow square stands in, and the riddle can still be played.
  if (duckSprite)
    image->SetSprite(duckSprite);
  else
    image->SetColor(kYellow);
  image->SetRaycastTarget(false);
  engine::ui::RectOf(duck)->SetSizeDelta({80, 80});
  ducks.emplace_back(duck);
  LayoutDucks();
  Core::AudioFeedback::PlayOneShot(kBubble, 1);
}

void DuckPuzzleGameController::OnRemoveDuck() {
  if (completed || ducks.empty()) return;
  // The object is destroyed before its entry is dropped, as the entry is the way to reach it. An
  // entry whose object is already gone is still removed, so the count goes down by one either way.
  if (auto* last = ducks.back().Get()) engine::Destroy(last);
  ducks.pop_back();
  LayoutDucks();
  Core::AudioFeedback::PlayOneShot(kBubble, 1);
}

void DuckPuzzleGameController::LayoutDucks() {
  const int n = DuckCount();
  // Spaces the ducks 100 apart, centred on the river: three stand at -100, 0 and 100, four at
  // -150, -50, 50 and 150. The shift depends on the total, so every change of the list has to lay
  // out all of them again.
  for (int i = 0; i < n; ++i)
    if (auto* duck = ducks[i].Get())
      engine::ui::RectOf(duck)->SetAnchoredPosition({100.0f * i - 50.0f * (n - 1), 0});
}

// Writes into the riddle's own label, so the hint takes the place of the question.
void DuckPuzzleGameController::ShowHint(const std::string& text, engine::Color color) {
  if (auto* label = guideText.Get()) {
    label->SetText(text);
    label->SetColor(color);
  }
}

void DuckPuzzleGameController::OnCheck() {
  if (completed) return;
  const int n = DuckCount();
  // Only equality with the level's number counts; the riddle itself is not worked out here. With 4
  // as the answer, 3 gets the red hint and 5 the yellow one that asks for fewer, both with the
  // fail sound.
  if (n == targetMinCount) {
    ShowHint("回答正确！\n河里至少有" + std::to_string(targetMinCount) + "只小鸭。", {0, 1, 0, 1});
    if (!sfxSuccess.empty()) Core::AudioFeedback::PlayOneShot(sfxSuccess, 1);
    completed = true;
  } else if (n < targetMinCount) {
    ShowHint("数量不够哦，无法满足所有条件。\n再试试？", {1, 0, 0, 1});
    if (!sfxFail.empty()) Core::AudioFeedback::PlayOneShot(sfxFail, 1);
  } else {
    ShowHint("虽然满足了条件，\n但是题目问的是“至少”有几只。\n能不能更少一点？", kYellow);
    if (!sfxFail.empty()) Core::AudioFeedback::PlayOneShot(sfxFail, 1);
  }
}

void DuckPuzzleGameController::Dispose() {
  // Drops only the references; the duck objects are children of the river and go with the panel.
  ducks.clear();
  if (auto* panel = board.Get()) engine::Destroy(panel);
}

}  // namespace MathGame::Games
