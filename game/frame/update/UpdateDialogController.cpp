/*
 * Runs one confirm popup that lives in the scene and is reused for each kind of update message.
 * Awake() hides it and looks up its parts; each Show method makes it visible through
 * EnsureVisible(), fills in the texts, chooses the buttons and, except for progress, stores what
 * the buttons will do. Clicks arrive at OnConfirmButton() and OnCancelButton(), which run the
 * stored actions or fall back to opening an address or letting the game proceed. Phrases are
 * stored untranslated, so a language change can write the visible texts again.
 */
#include "game/frame/update/UpdateDialogController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Query.h"
#include "engine/device/Application.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/update/UpdateManager.h"

namespace game::frame {
namespace {

constexpr std::string_view kPopupName = "ConfirmPopUp";

engine::GameObject* FindActivePopup() { return engine::GameObject::Find(kPopupName); }

// Inactive ones too, as long as they belong to a loaded scene.
engine::GameObject* FindAnyPopup() {
  return engine::Query::FirstObject(
      engine::Query::Inactive::Include,
      [](const engine::GameObject& o) { return o.name() == kPopupName && o.scene()->isLoaded(); });
}

}  // namespace

// Replaces each "{i}" with values[i], every occurrence of it. With the values {"1.3"}, "New {0},
// get {0}" becomes "New 1.3, get 1.3".
std::string UpdateDialogController::Message::Said() const {
  std::string text = Phrases::Say(phrase);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string slot = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted value, so a value that itself contains the slot does
    // not loop forever.
    for (auto at = text.find(slot); at != std::string::npos;
         at = text.find(slot, at + values[i].size()))
      text.replace(at, slot.size(), values[i]);
  }
  return text;
}

void UpdateDialogController::Awake() {
  InitializeAndHideIfFound();
  LanguageManager::LanguageChanged.Add(this, [this] { ShowTexts(); });
}

void UpdateDialogController::ShowTexts() {
  if (!isVisible_ || !isInitialized_) return;
  if (!title_.empty()) SetText(titleText_.Get(), Phrases::Say(title_));
  ShowContent();
  if (!confirmLabel_.empty()) SetButtonLabel(confirmButton_.Get(), Phrases::Say(confirmLabel_));
  if (!cancelLabel_.empty()) SetButtonLabel(cancelButton_.Get(), Phrases::Say(cancelLabel_));
}

// Builds the text from the stored phrase each time, so percentages replace one another and don't
// pile up. A phrase "Loading (1/2)" at 40 percent shows as "Loading (40%)"; without a percentage
// it is shown whole.
void UpdateDialogController::ShowContent() {
  std::string text = message_.Said();
  if (percent_) {
    auto open = text.rfind(" (");
    // A bracket at the very start is kept, as cutting there would leave no message.
    if (open != std::string::npos && open > 0) text.resize(open);
    text += " (" + std::to_string(*percent_) + "%)";
  }
  SetText(contentText_.Get(), text);
}

void UpdateDialogController::Fill(const char* title, const Message& message) {
  title_ = title;
  message_ = message;
  // A new message starts without a percentage; otherwise the last progress value would be appended
  // to it.
  percent_.reset();
  SetText(titleText_.Get(), Phrases::Say(title_));
  ShowContent();
}

// Considers only a popup that is active now, and hides it even if its parts are incomplete. In
// that case the reference stays, and TryFindConfirmPopUp() later tries the same popup again.
void UpdateDialogController::InitializeAndHideIfFound() {
  if (isInitialized_) return;
  engine::GameObject* popup = FindActivePopup();
  if (!popup) return;
  confirmPopUp_ = popup;
  popup->SetActive(false);
  isVisible_ = false;
  if (InitComponents(popup)) {
    isInitialized_ = true;
    engine::Log::Info("[UpdateDialogController] 已在启动时自动捕获并隐藏 ConfirmPopUp");
  }
}

engine::Transform* UpdateDialogController::FindChildRecursive(engine::Transform* node,
                                                              std::string_view name) {
  if (!node || name.empty()) return nullptr;
  // The node itself is tested here because the shared walk starts with its children.
  if (node->gameObject()->name() == name) return node;
  return PrivacyDialogController::RecursiveFindChild(node, name);  // the same walk below the node
}

engine::ui::Text* UpdateDialogController::LabelOn(engine::Transform* node) {
  return node ? node->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

// A button on the node itself wins over one further down.
engine::ui::Button* UpdateDialogController::ButtonOn(engine::Transform* node) {
  if (!node) return nullptr;
  if (auto* b = node->gameObject()->GetComponent<engine::ui::Button>()) return b;
  return node->gameObject()->GetComponentInChildren<engine::ui::Button>(true);
}

bool UpdateDialogController::InitComponents(engine::GameObject* popup) {
  if (!popup) return false;
  engine::Transform* root = popup->transform();
  titleText_ = LabelOn(FindChildRecursive(root, "TitleTxt"));
  contentText_ = LabelOn(FindChildRecursive(root, "ContentTxt"));
  confirmButton_ = ButtonOn(FindChildRecursive(root, "ConfirmBtn"));
  cancelButton_ = ButtonOn(FindChildRecursive(root, "CancelBtn"));
  // Title and cancel button may be missing, but without a content label or a confirm button the
  // dialog is unusable and counts as not initialized.
  if (!contentText_ || !confirmButton_) return false;
  // The listeners hold a reference that turns empty with this controller, so a click on a popup
  // that outlives it does nothing.
  engine::Ref<UpdateDialogController> self(this);
  // This can run more than once on the same popup; clearing first keeps one click from firing the
  // handler twice.
  confirmButton_->onClick.RemoveAllListeners();
  confirmButton_->onClick.AddListener([self] {
    if (auto* d = self.Get()) d->OnConfirmButton();
  });
  if (auto* cancel = cancelButton_.Get()) {
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener([self] {
      if (auto* d = self.Get()) d->OnCancelButton();
    });
  }
  return true;
}

bool UpdateDialogController::TryFindConfirmPopUp() {
  // Needs both: the flag alone may be left over from a popup that was destroyed with its scene.
  if (isInitialized_ && confirmPopUp_) return true;
  if (!confirmPopUp_) {
    engine::GameObject* popup = FindActivePopup();
    // The second search is needed because a popup that is switched off is not found by the first.
    if (!popup) popup = FindAnyPopup();
    if (!popup) {
      engine::Log::Error(
          "[UpdateDialogController] 未找到 ConfirmPopUp：它必须存在于场景 _PrepareManagersScene "
          "中");
      return false;
    }
    confirmPopUp_ = popup;
  }
  isInitialized_ = InitComponents(confirmPopUp_.Get());
  return isInitialized_;
}

void UpdateDialogController::EnsureVisible(bool show) {
  // A popup that went with its scene is searched for again.
  if (isInitialized_ && !confirmPopUp_) isInitialized_ = false;
  if (show && !isInitialized_) {
    if (!TryFindConfirmPopUp()) {
      engine::Log::Error("[UpdateDialogController] 无法初始化ConfirmPopUp，无法显示弹窗");
      isVisible_ = false;
      return;
    }
  } else if (!show && !isInitialized_) {
    // Hiding also looks for the popup, so that one not yet captured still gets switched off.
    TryFindConfirmPopUp();
  }
  if (auto* popup = confirmPopUp_.Get()) {
    popup->SetActive(show);
    isVisible_ = show;
  } else {
    if (show) engine::Log::Error("[UpdateDialogController] ConfirmPopUp未找到，无法显示弹窗");
    isVisible_ = false;
  }
}

void UpdateDialogController::SetText(engine::ui::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void UpdateDialogController::SetButtonLabel(engine::ui::Button* button, const std::string& text) {
  if (!button) return;
  SetText(button->gameObject()->GetComponentInChildren<engine::ui::Text>(true), text);
}

void UpdateDialogController::ShowForceUpdate(const Message& message, const std::string& url) {
  EnsureVisible(true);
  if (!confirmPopUp_ || !isInitialized_) {
    engine::Log::Error("[UpdateDialogController] ConfirmPopUp未初始化，无法显示强制更新提示");
    return;
  }
  Fill("版本更新", message);
  confirmButton_->gameObject()->SetActive(true);
  if (auto* cancel = cancelButton_.Get()) cancel->gameObject()->SetActive(false);
  // With no action stored, OnConfirmButton() opens reopenUrl_ and leaves the dialog up, so the
  // button can be pressed again and the player can't get past the update.
  onConfirmAction_ = nullptr;
  onCancelAction_ = nullptr;
  reopenUrl_ = url;
}

void UpdateDialogController::ShowOptionalUpdate(const Message& message, Action onConfirm,
                                                Action onCancel, const std::string& reopenUrl) {
  EnsureVisible(true);
  if (!confirmPopUp_ || !isInitialized_) {
    engine::Log::Error("[UpdateDialogController] ConfirmPopUp未初始化，无法显示可选更新提示");
    return;
  }
  Fill("版本更新", message);
  confirmButton_->gameObject()->SetActive(true);
  if (auto* cancel = cancelButton_.Get()) cancel->gameObject()->SetActive(true);
  onConfirmAction_ = std::move(onConfirm);
  onCancelAction_ = std::move(onCancel);
  // Used by the confirm button only when onConfirm is empty.
  reopenUrl_ = reopenUrl;
}

void UpdateDialogController::ShowProgress(const Message& message) {
  EnsureVisible(true);
  if (!confirmPopUp_ || !isInitialized_) {
    engine::Log::Error("[UpdateDialogController] ConfirmPopUp未初始化，无法显示进度消息");
    return;
  }
  Fill("资源更新", message);
  confirmButton_->gameObject()->SetActive(false);
  if (auto* cancel = cancelButton_.Get()) cancel->gameObject()->SetActive(false);
}

void UpdateDialogController::ShowErrorWithRetry(const Message& message, Action onRetry,
                                                Action onSkip) {
  EnsureVisible(true);
  if (!confirmPopUp_ || !isInitialized_) return;
  Fill("更新异常", message);
  confirmButton_->gameObject()->SetActive(true);
  // Stored as a phrase as well as shown, so that ShowTexts() can write it again in another
  // language.
  confirmLabel_ = "重试";
  SetButtonLabel(confirmButton_.Get(), Phrases::Say(confirmLabel_));
  if (auto* cancel = cancelButton_.Get()) {
    cancelLabel_ = "跳过";
    SetButtonLabel(cancel, Phrases::Say(cancelLabel_));
    // Without a skip action the button is hidden. This test has to come before onSkip is moved
    // from below.
    cancel->gameObject()->SetActive(static_cast<bool>(onSkip));
  }
  onConfirmAction_ = std::move(onRetry);
  onCancelAction_ = std::move(onSkip);
}

void UpdateDialogController::SetProgress(float value) {
  auto* label = contentText_.Get();
  if (!label || !confirmPopUp_ || !confirmPopUp_->activeInHierarchy()) return;
  // A message this dialog did not write is taken as the label shows it.
  if (message_.phrase.empty()) message_ = Message(label->text());
  // Halves go to the even neighbour.
  percent_ = std::lrint(static_cast<double>(value) * 100.0);
  // The value is not clamped: 0.4 gives 40, 1.2 would give 120. A half such as 12.5 (from 0.125)
  // becomes 12, while 37.5 (from 0.375) becomes 38.
  ShowContent();
}

// Dropping the actions also releases whatever they captured. reopenUrl_ is kept.
void UpdateDialogController::Close() {
  EnsureVisible(false);
  onConfirmAction_ = nullptr;
  onCancelAction_ = nullptr;
}

void UpdateDialogController::OpenUrl(const std::string& url) {
  if (!url.empty()) engine::Application::OpenURL(url);
}

void UpdateDialogController::OnConfirmButton() {
  if (onConfirmAction_) {
    Action action = onConfirmAction_;  // the action may replace the stored one
    action();
  } else if (!reopenUrl_.empty()) {
    OpenUrl(reopenUrl_);
  }
}

void UpdateDialogController::OnCancelButton() {
  if (onCancelAction_) {
    // Copied for the same reason as in OnConfirmButton(): the action may show another message or
    // close the dialog, which would destroy the function while it runs.
    Action action = onCancelAction_;
    action();
    // If the update is running after the action, the dialog stays for it to use. Otherwise, or
    // when no action was stored, the game is let through and the popup closes.
    if (UpdateManager::IsRunning) return;
  }
  UpdateManager::AllowProceed();
  Close();
}

}  // namespace game::frame
