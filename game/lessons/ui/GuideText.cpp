/*
 * Creates the instruction label and restyles it later. Create reads the static default size and
 * colour once, so a change through ConfigureDefaults reaches labels made afterwards and leaves
 * existing ones as they are. Text passes through Phrases::Say both at creation and in SetText.
 */
#include "game/lessons/ui/GuideText.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/lessons/ui/LessonFonts.h"
#include "game/lessons/ui/UILayout.h"

namespace MathGame::UI {

void GuideText::ConfigureDefaults(int fontSize, engine::Color color) {
  DefaultFontSize = std::max(1, fontSize);
  DefaultColor = color;
}

GuideText* GuideText::Create(engine::Transform* parent, const std::string& text) {
  engine::GameObject* obj = engine::ui::CreateUIObject("GuideText", parent);
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetText(game::frame::Phrases::Say(text));
  label->SetColor(DefaultColor);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  LessonFonts::Apply(label);
  // Best fit is off so that the font size set here and in ApplyStyle is the size drawn.
  label->SetResizeTextForBestFit(false);
  label->SetFontSize(DefaultFontSize);
  UILayout::Stretch(obj);
  auto* guide = obj->AddComponent<GuideText>();
  guide->uiText = label;
  game::frame::TranslatedLabel::Follow(obj);
  return guide;
}

void GuideText::SetText(const std::string& text) {
  if (auto* label = uiText.Get()) label->SetText(game::frame::Phrases::Say(text));
}

// An absent argument keeps the current value, and a size below 1 becomes 1.
void GuideText::ApplyStyle(std::optional<int> fontSize, std::optional<engine::Color> color) {
  auto* label = uiText.Get();
  if (!label) return;
  if (fontSize) label->SetFontSize(std::max(1, *fontSize));
  if (color) label->SetColor(*color);
}

}  // namespace MathGame::UI
