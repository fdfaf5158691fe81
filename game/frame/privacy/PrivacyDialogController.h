#pragma once
// The consent dialog shown before anything else: a body text with links to
// the privacy policy and the user agreement, an agree and a disagree button.
//
//   auto* dialog = engine::Templates::Instantiate(PrivacyDialogController::kTemplatePath);
//   auto* c = dialog->GetComponentInChildren<PrivacyDialogController>(true);
//   c->OnPrivacyAgreed = [] { Continue(); };  c->EnsureAndShowIfNeeded();
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/frame/startup/GameConfig.h"

namespace game::frame {

class PrivacyDialogController : public engine::Behaviour<PrivacyDialogController> {
 public:
  static constexpr std::string_view kTemplatePath = "Prefab/Common/PrivacyDialog";
  static constexpr std::string_view kPrivacyPath = "/h5/privacy";
  static constexpr std::string_view kAgreementPath = "/h5/agreement";
  static constexpr double kRestoreDelaySeconds = 0.15;
  // The hub's tap targets, switched off while the dialog shows, in this order.
  static constexpr std::array<std::string_view, 6> kMainSceneTapTargets{
      "Play", "ButtonSettings", "ButtonLeaderboard", "FreeCoins", "Custumization", "Zastava"};

  // The dialog template and the check after the first scene has loaded.
  static void Register();

  // The two pages on the configured web site ("webBase").
  static std::string PRIVACY_URL();
  static std::string AGREEMENT_URL();

  engine::Ref<engine::ui::Text> bodyLabel;
  engine::Ref<engine::ui::Button> agreeBtn, disagreeBtn;
  std::optional<GameConfig> gameConfig;  // loaded on first need when unset
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::ui::Canvas> uiCanvas;
  engine::Ref<engine::ui::EventSystem> eventSystem;
  engine::Ref<engine::ui::CanvasGroup> dialogCanvasGroup;
  engine::Ref<engine::GameObject> dialogRoot;
  bool isDialogVisible = false;
  // The agreement runs at most once per opening, whichever path reports it.
  bool agreeHandledThisOpen = false;
  std::function<void()> OnPrivacyAgreed;
  inline static bool privacyAgreedInThisSession = false;

  bool IsVisible() const { return isDialogVisible; }
  void CheckAndShowPrivacyDialog();
  void EnsureAndShowIfNeeded() { CheckAndShowPrivacyDialog(); }
  void Show();
  void Hide();
  void SetDialogVisible(bool visible);

  void DisableMainSceneInteractions();
  void EnableMainSceneInteractions();
  engine::Routine EnableInteractionsDelayed(float delaySeconds);

  bool CheckButtonClick();
  void CheckLinkClick();
  void HandleLinkClick(std::string_view linkId);
  void OnAgreeBtnClicked();
  void OnDisagreeBtnClicked();

  // The first descendant of that name, depth first; the node itself is not tested.
  static engine::Transform* RecursiveFindChild(engine::Transform* node, std::string_view name);
  static void AutoCheckAfterSceneLoad();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BindBodyLabel();
  engine::ui::Button* FindButton(std::string_view name,
                                 std::initializer_list<std::string_view> nameParts) const;
  void LoadConfigIfNeeded();
  bool WithinButton(const engine::ui::Button* button, engine::Vector2 point) const;
  static engine::Vector2 PressPoint();
  static void OpenPage(std::string_view what, const std::string& url);
  static void SetTapTargets(bool enabled);

  engine::ui::UIEvent<>::ListenerId agreeListener_{}, disagreeListener_{};
};

}  // namespace game::frame
