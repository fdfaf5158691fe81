#pragma once
// Drives the first scene's popup "ConfirmPopUp" for the update check: forced
// and optional app updates, content progress, and failures with retry/skip.
//
//   auto* dialog = obj->AddComponent<game::frame::UpdateDialogController>();
//   dialog->ShowProgress("正在检查资源更新...");  dialog->SetProgress(0.4f);  // "... (40%)"
//   dialog->ShowErrorWithRetry("失败", [] { Retry(); }, [] { Skip(); });
//
// The popup's parts are found by name below it: "TitleTxt" (optional),
// "ContentTxt", "ConfirmBtn" and "CancelBtn" (optional).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::frame {

class UpdateDialogController : public engine::Behaviour<UpdateDialogController> {
 public:
  using Action = std::function<void()>;

  void ShowForceUpdate(const std::string& message, const std::string& url);
  void ShowOptionalUpdate(const std::string& message, Action onConfirm, Action onCancel,
                          const std::string& reopenUrl);
  void ShowProgress(const std::string& message);
  void ShowErrorWithRetry(const std::string& message, Action onRetry, Action onSkip);
  // Writes "<message without its last ' (..)'> (<value*100>%)" while shown.
  void SetProgress(float value);
  void Close();
  static void OpenUrl(const std::string& url);

  void OnConfirmButton();
  void OnCancelButton();

  bool IsVisible() const { return isVisible_; }
  bool isInitialized() const { return isInitialized_; }
  const std::string& reopenUrl() const { return reopenUrl_; }

  void Awake() override { InitializeAndHideIfFound(); }

  static engine::Transform* FindChildRecursive(engine::Transform* node, std::string_view name);

 private:
  void InitializeAndHideIfFound();
  bool TryFindConfirmPopUp();
  bool InitComponents(engine::GameObject* popup);
  void EnsureVisible(bool show);
  static engine::ui::Text* LabelOn(engine::Transform* node);
  static engine::ui::Button* ButtonOn(engine::Transform* node);
  static void SetText(engine::ui::Text* label, const std::string& text);
  void SetButtonLabel(engine::ui::Button* button, const std::string& text);

  bool isVisible_ = false;
  bool isInitialized_ = false;
  engine::Ref<engine::GameObject> confirmPopUp_;
  engine::Ref<engine::ui::Text> titleText_;
  engine::Ref<engine::ui::Text> contentText_;
  engine::Ref<engine::ui::Button> confirmButton_;
  engine::Ref<engine::ui::Button> cancelButton_;
  Action onConfirmAction_;
  Action onCancelAction_;
  std::string reopenUrl_;
};

}  // namespace game::frame
