/*
 * Builds one dialog on first use and reuses it for two jobs: a question that runs a callback when
 * confirmed, and a notice with a single button. Ask and TellDone pick the title and texts for the
 * chosen language and hand them to Show, which fills the dialog and keeps the callback. Both
 * buttons and the Escape key end in Close, where only a confirmation runs the callback.
 */
#include "game/maps/hub/ResetConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/ui/ConfirmPopUp.h"
#include "game/frame/ui/DialogStyle.h"

namespace game::maps {
namespace {

// A path or label that is not there is passed over, leaving the rest of the dialog to be filled.
void SetText(engine::GameObject* popup, const char* path, const std::string& text) {
  if (engine::Transform* t = popup->transform()->Find(path))
    if (auto* label = t->gameObject()->GetComponent<engine::ui::Text>()) label->SetText(text);
}

// The hub dimmed behind the dialog, so the panel under it does not show
// around its edges as if it could still be tapped.
void ShowDim(engine::GameObject* popup, bool shown) {
  engine::Transform* canvas = popup->transform()->parent();
  engine::Transform* dim = canvas ? canvas->Find("Dim") : nullptr;
  if (canvas && !dim) {
    // Larger than any screen the canvas scales to: it covers the whole hub.
    engine::GameObject* obj = frame::DialogStyle::Centred("Dim", canvas->gameObject(), {0, 0}, {6000, 4000});
    obj->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.45f});
    // Siblings are drawn in order, so the first one lies behind the popup and darkens only what is
    // under the dialog.
    obj->transform()->SetAsFirstSibling();
    dim = obj->transform();
  }
  if (dim) dim->gameObject()->SetActive(shown);
}

engine::ui::Button* ButtonAt(engine::GameObject* popup, const char* path) {
  engine::Transform* t = popup->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

ResetConfirm::Texts ResetConfirm::TextsFor(const std::string& language) {
  if (language == "_ch" || language == "_tch")
    return {"要重新开始吗？所有的星星和关卡都会被清除。", "清除", "取消"};
  return {"Start again? All your stars and levels will be erased.", "Erase", "Cancel"};
}

// The empty third text is what makes this a notice: Show hides the cancel button and sets notice_
// because of it.
ResetConfirm::Texts ResetConfirm::DoneTextsFor(const std::string& language, bool progress) {
  if (language == "_ch" || language == "_tch")
    return {progress ? "所有的星星和关卡都已清除。" : "教程会重新开始。", "好的", ""};
  return {progress ? "All your stars and levels are erased." : "The tutorials will play again.",
          "OK", ""};
}

bool ResetConfirm::Showing() {
  engine::GameObject* popup = engine::GameObject::Find(kPopup);
  return popup && popup->activeInHierarchy();
}

void ResetConfirm::Ask(std::function<void()> onConfirm) {
  const Texts texts = TextsFor(frame::LanguageManager::chosenLanguage);
  Show(frame::LanguageManager::ResetProgress, texts, std::move(onConfirm));
  engine::Log::Info("[ResetConfirm] asking before the progress is erased");
}

void ResetConfirm::TellDone(bool progress) {
  using L = frame::LanguageManager;
  Show(progress ? L::ResetProgress : L::ResetTutorials, DoneTextsFor(L::chosenLanguage, progress),
       nullptr);
  engine::Log::Info(progress ? "[ResetConfirm] told the progress is erased"
                             : "[ResetConfirm] told the tutorials are reset");
}

void ResetConfirm::Show(const std::string& title, const Texts& texts, std::function<void()> onConfirm) {
  engine::GameObject* popup = engine::GameObject::Find(kPopup);
  if (!popup) {
    popup = frame::CreateConfirmPopUp("ResetConfirmCanvas");
    auto* self = popup->AddComponent<ResetConfirm>();
    // Added only when the popup is built; adding them at each Show would make one tap call Close
    // several times.
    ButtonAt(popup, "ConfirmBtn")->onClick.AddListener([self] { self->Close(true); });
    ButtonAt(popup, "CancelBtn")->onClick.AddListener([self] { self->Close(false); });
  }
  SetText(popup, "TitleTxt", title);
  SetText(popup, "ContentTxt", texts.question);
  SetText(popup, "ConfirmBtn/Label", texts.confirm);
  SetText(popup, "CancelBtn/Label", texts.cancel);
  // A notice has nothing to decline.
  if (engine::Transform* cancel = popup->transform()->Find("CancelBtn"))
    cancel->gameObject()->SetActive(!texts.cancel.empty());
  auto* self = popup->GetComponent<ResetConfirm>();
  self->notice_ = texts.cancel.empty();
  // Replaces the callback of the previous use, and a notice's null clears it.
  self->onConfirm_ = std::move(onConfirm);
  popup->SetActive(true);
  ShowDim(popup, true);
}

void ResetConfirm::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) Close(false);
}

void ResetConfirm::Close(bool confirmed) {
  gameObject()->SetActive(false);
  ShowDim(gameObject(), false);
  if (!notice_) engine::Log::Info(confirmed ? "[ResetConfirm] progress erased" : "[ResetConfirm] declined");
  // The callback is moved out and the dialog hidden before it runs, because it may open the dialog
  // again, for example through TellDone. Doing either afterwards would hide the new notice or wipe
  // its stored callback.
  auto onConfirm = std::move(onConfirm_);
  onConfirm_ = nullptr;
  if (confirmed && onConfirm) onConfirm();
}

}  // namespace game::maps
