#pragma once
// Drives the first scene's popup "ConfirmPopUp" for the update check: forced
// and optional app updates, content progress, and failures with retry/skip.
//
//   auto* dialog = obj->AddComponent<game::frame::UpdateDialogController>();
//   dialog->ShowProgress("正在检查资源更新...");  dialog->SetProgress(0.4f);  // "... (40%)"
//   dialog->ShowErrorWithRetry("失败", [] { Retry(); }, [] { Skip(); });
//
// The popup's parts are found by name below it: "TitleTxt" (optional),
// "ContentTxt", "ConfirmBtn" and "CancelBtn" (optional). Its texts are said
// in the chosen language, now and after every language change:
//
//   dialog->ShowForceUpdate({"发现新版本：{0}，请更新后继续使用。", {"1.3"}}, url);
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::frame {

class UpdateDialogController : public engine::Behaviour<UpdateDialogController> {
 public:
  using Action = std::function<void()>;
  // A phrase (either language of the phrase table) whose "{0}", "{1}", ...
  // take the values, which are shown as they are.
  struct Message {
    Message(std::string phrase = "", std::vector<std::string> values = {})
        : phrase(std::move(phrase)), values(std::move(values)) {}
    Message(const char* phrase) : phrase(phrase) {}
    // In the chosen language.
    std::string Said() const;

    std::string phrase;
    std::vector<std::string> values;
  };

  void ShowForceUpdate(const Message& message, const std::string& url);
  void ShowOptionalUpdate(const Message& message, Action onConfirm, Action onCancel,
                          const std::string& reopenUrl);
  void ShowProgress(const Message& message);
  void ShowErrorWithRetry(const Message& message, Action onRetry, Action onSkip);
  // Writes "<message without its last ' (..)'> (<value*100>%)" while shown.
  void SetProgress(float value);
  void Close();
  static void OpenUrl(const std::string& url);

  void OnConfirmButton();
  void OnCancelButton();

  bool IsVisible() const { return isVisible_; }
  bool isInitialized() const { return isInitialized_; }
  const std::string& reopenUrl() const { return reopenUrl_; }

  void Awake() override;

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
  // Title, message (with its percentage) and the retry labels in the chosen language.
  void ShowTexts();
  void ShowContent();
  void Fill(const char* title, const Message& message);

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
  std::string title_;  // phrases of what is shown; empty: left as found
  Message message_;
  std::optional<long> percent_;
  std::string confirmLabel_, cancelLabel_;
};

}  // namespace game::frame
