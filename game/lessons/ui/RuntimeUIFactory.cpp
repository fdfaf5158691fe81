/*
 * Makes the objects of the lesson interface in code: a canvas, and under it panels, buttons, guide
 * labels and progress bars. EnsureCanvas comes first, as its result supplies the parent for the
 * others. Later calls in the same scene return a canvas already there, so repeated setup does not
 * stack canvases.
 */
#include "game/lessons/ui/RuntimeUIFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/lessons/ui/GuideText.h"
#include "game/lessons/ui/LessonFonts.h"
#include "game/lessons/ui/ProgressBar.h"
#include "game/lessons/ui/UILayout.h"

namespace MathGame::UI {

engine::ui::Canvas* RuntimeUIFactory::EnsureCanvas() {
  // Only the scene's own canvases: one kept across scenes belongs to something else.
  engine::Scene* active = &engine::SceneManager::GetActiveScene();
  for (auto* canvas : engine::FindObjectsOfType<engine::ui::Canvas>(false))
    if (canvas->gameObject()->scene() == active) return canvas;
  engine::GameObject* obj = engine::ui::CreateCanvas("MathGameCanvas");
  auto* scaler = obj->GetComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetScreenMatchMode(engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  // A match of 1 scales by height alone: a screen 720 high has scale 1 whatever its width, so a
  // wider one gains room at the sides.
  scaler->SetMatchWidthOrHeight(1);
  // The search includes inactive objects, and the new event system outlives its scene, so a later
  // scene finds it and does not add a second.
  if (!engine::FindObjectOfType<engine::ui::EventSystem>(true)) {
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::ui::EventSystem>();
    engine::DontDestroyOnLoad(events);
  }
  return obj->GetComponent<engine::ui::Canvas>();
}

engine::GameObject* RuntimeUIFactory::CreatePanel(const std::string& name,
                                                  engine::Transform* parent) {
  engine::GameObject* panel = engine::ui::CreateUIObject(name, parent);
  auto* image = panel->AddComponent<engine::ui::Image>();
  // Fully transparent and not a raycast target, so a panel that covers its parent neither hides
  // what is behind it nor takes its taps.
  image->SetColor({0, 0, 0, 0});
  image->SetRaycastTarget(false);
  UILayout::Stretch(panel);
  return panel;
}

engine::ui::Button* RuntimeUIFactory::CreateButton(const std::string& text,
                                                   engine::Transform* parent) {
  // The name uses the text as passed in, before Phrases::Say, so a path such as "Button_7" stays
  // the same in every language. Buttons with equal text get equal names.
  engine::GameObject* obj = engine::ui::CreateUIObject("Button_" + text, parent);
  auto* image = obj->AddComponent<engine::ui::Image>();
  image->SetColor({1, 1, 1, 0.9f});
  // The image is the tap area of the button; the label above it has raycasts off so that it does
  // not get in the way.
  image->SetRaycastTarget(true);
  auto* button = obj->AddComponent<engine::ui::Button>();
  engine::ui::RectOf(obj)->SetSizeDelta({140, 56});

  engine::GameObject* labelObj = engine::ui::CreateUIObject("Text", obj);
  auto* label = labelObj->AddComponent<engine::ui::Text>();
  label->SetText(game::frame::Phrases::Say(text));
  game::frame::TranslatedLabel::Follow(labelObj);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(engine::Color::black());
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(22);
  label->SetResizeTextMaxSize(34);
  label->SetRaycastTarget(false);
  LessonFonts::Apply(label);
  UILayout::Stretch(labelObj);
  return button;
}

GuideText* RuntimeUIFactory::CreateGuideText(engine::Transform* parent, const std::string& text) {
  return GuideText::Create(parent, text);
}

// The bar starts out continuous, and a totalSteps of 0 or less leaves it so.
ProgressBar* RuntimeUIFactory::CreateProgressBar(engine::Transform* parent, int totalSteps,
                                                 int current) {
  ProgressBar* bar = ProgressBar::Create(parent);
  bar->Configure(totalSteps, current);
  return bar;
}

}  // namespace MathGame::UI
