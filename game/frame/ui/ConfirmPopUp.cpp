/*
 * Builds the confirm dialog as a tree of centred UI objects and returns the card, the parent of
 * its texts and buttons. Each text is given a translation follower, so wording written later is
 * translated too. No click handlers are attached here; that is left to the code that uses the
 * popup.
 */
#include "game/frame/ui/ConfirmPopUp.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/frame/ui/DialogStyle.h"

namespace game::frame {
namespace {

using DialogStyle::Centred;

engine::ui::Text* Label(engine::GameObject* obj, const std::string& text, int size) {
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(DialogStyle::kInk);
  // Comes after SetText because the follower takes the text already in the label as its phrase.
  TranslatedLabel::Follow(obj);  // what it is told to show, in the chosen language
  return label;
}

void MakeButton(const char* name, engine::GameObject* popup, float x, const char* caption,
                engine::Color face) {
  // With x at -170 and 170 the buttons span -300 to -40 and 40 to 300, leaving a gap of 80.
  engine::GameObject* button = Centred(name, popup, {x, -150}, {260, 90});
  button->AddComponent<engine::ui::Image>()->SetColor(face);
  button->AddComponent<engine::ui::Button>();
  engine::GameObject* label = Centred("Label", button, {0, 0}, {260, 90});
  // The caption covers the whole button, so it is taken out of raycasts to let the pointer reach
  // the button's face.
  Label(label, caption, 34)->SetRaycastTarget(false);
}

}  // namespace

engine::GameObject* CreateConfirmPopUp(const char* canvasName) {
  // Reuses an object of this name if there is one, so a second popup adds no second event system.
  if (!engine::GameObject::Find("EventSystem"))
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  engine::GameObject* canvas = engine::ui::CreateCanvas(canvasName);
  DialogStyle::ScaleFromFullHd(canvas);
  engine::GameObject* popup = Centred("ConfirmPopUp", canvas, {0, 0}, {800, 500});
  popup->AddComponent<engine::ui::Image>()->SetColor(DialogStyle::kPaper);
  Label(Centred("TitleTxt", popup, {0, 180}, {700, 80}), "提示", 44);
  // Spans y -90 to 130, between the buttons' top at -105 and the title's bottom at 140.
  Label(Centred("ContentTxt", popup, {0, 20}, {700, 220}), "", 34);
  MakeButton("ConfirmBtn", popup, -170, "确定", DialogStyle::kMainFace);
  MakeButton("CancelBtn", popup, 170, "取消", DialogStyle::kOtherFace);
  return popup;
}

}  // namespace game::frame
