#include "game/media/MediaControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/text/TranslatedLabel.h"

namespace game::media {
namespace {

void Stretch(engine::GameObject* obj, engine::Vector2 min, engine::Vector2 max, float inset) {
  auto* rt = obj->GetComponent<engine::ui::RectTransform>();
  rt->SetAnchorMin(min);
  rt->SetAnchorMax(max);
  rt->SetOffsetMin({inset, inset});
  rt->SetOffsetMax({-inset, -inset});
}

}  // namespace

engine::GameObject* MediaControls::Bar(const char* name, engine::GameObject* parent, float bottom,
                                       float top, engine::Color color) {
  auto* bar = engine::ui::CreateUIObject(name, parent);
  Stretch(bar, {0, bottom}, {1, top}, 0);
  auto* image = bar->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return bar;
}

engine::GameObject* MediaControls::LabelBox(const char* name, engine::GameObject* parent,
                                            const std::string& label, float from, float to) {
  auto* obj = engine::ui::CreateUIObject(name, parent);
  Stretch(obj, {from, 0}, {to, 1}, 8);
  obj->AddComponent<engine::ui::Image>()->SetColor({1.0f, 0.78f, 0.25f, 1});
  auto* text = Label("Label", obj, label, 0, 1);
  text->GetComponent<engine::ui::Text>()->SetColor({0.25f, 0.15f, 0.05f, 1});
  frame::TranslatedLabel::Follow(text);  // a caption in words follows the language
  return obj;
}

engine::GameObject* MediaControls::LabelButton(const char* name, engine::GameObject* parent,
                                               const std::string& label, float from, float to) {
  auto* obj = LabelBox(name, parent, label, from, to);
  obj->AddComponent<engine::ui::Button>();
  return obj;
}

engine::GameObject* MediaControls::Label(const char* name, engine::GameObject* parent,
                                         const std::string& text, float from, float to) {
  auto* obj = engine::ui::CreateUIObject(name, parent);
  Stretch(obj, {from, 0}, {to, 1}, 4);
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(30);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor({1, 1, 1, 1});
  label->SetRaycastTarget(false);
  return obj;
}

}  // namespace game::media
