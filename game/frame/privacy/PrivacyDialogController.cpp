/*
 * Decides whether the privacy dialog must appear and turns the player's answer into stored and
 * in-process consent. Awake finds the label, canvas and buttons and leaves the dialog invisible;
 * Start binds the buttons and then runs the check, which the launch hook runs as well. While the
 * dialog is visible, Update tests presses itself, alongside the buttons' own onClick, so one
 * agreement can arrive twice and agreeHandledThisOpen lets only the first through. Showing the
 * dialog pauses audio and switches off the main scene's tap targets, and agreeing is what restores
 * them.
 */
#include "game/frame/privacy/PrivacyDialogController.h"

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Templates.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIObject.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/frame/privacy/PrivacyDialogTemplate.h"

namespace game::frame {
namespace {

constexpr std::string_view kTag = "[PrivacyDialogController] ";

void Info(std::string_view text) { engine::Log::Info(std::string(kTag) + std::string(text)); }
void Warn(std::string_view text) { engine::Log::Warning(std::string(kTag) + std::string(text)); }
std::string TrueFalse(bool v) { return v ? "True" : "False"; }

// The text between <link="id"> and </link>, for the log line.
std::string LinkText(const std::string& body, const std::string& id) {
  // The tag must match exactly, quotes included; otherwise the result is empty. With no closing
  // tag the rest of the body is returned.
  const std::string open = "<link=\"" + id + "\">";
  auto start = body.find(open);
  if (start == std::string::npos) return {};
  start += open.size();
  auto end = body.find("</link>", start);
  return body.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsHttps(std::string_view url) {
  return engine::Strings::StartsWithIgnoreCase(url, "https://") && url.size() > 8;
}

// Trailing slashes of webBase are dropped, so a base with or without them gives the same address.
// An empty webBase yields the path alone, which is why OpenPage checks the setting itself.
std::string PageUrl(std::string_view path) {
  std::string base = engine::Strings::TrimEnd(engine::Settings::GetString("webBase"), '/');
  return base + std::string(path);
}

}  // namespace

// Needs a current Engine, because the launch hook is added to it.
void PrivacyDialogController::Register() {
  // Per launch: what an earlier launch in this process agreed to is not this one's.
  privacyAgreedInThisSession = false;
  PrivacyConsentManager::ResetConsent();
  engine::Templates::Register(std::string(kTemplatePath), [] { return BuildPrivacyDialog(); });
  engine::Engine::Current().AddLaunchHook(engine::LaunchPoint::AfterFirstScene,
                                          &PrivacyDialogController::AutoCheckAfterSceneLoad);
}

std::string PrivacyDialogController::PRIVACY_URL() { return PageUrl(kPrivacyPath); }
std::string PrivacyDialogController::AGREEMENT_URL() { return PageUrl(kAgreementPath); }

// References that are already set are kept; only empty ones are searched for. The label comes
// before the canvas and camera because both are derived from it, and later hit tests depend on
// that camera.
void PrivacyDialogController::Awake() {
  eventSystem = engine::ui::EventSystem::current();
  if (!eventSystem.Get()) eventSystem = engine::FindObjectOfType<engine::ui::EventSystem>(true);
  if (!eventSystem.Get()) Warn("场景中没有 EventSystem，界面点击可能无法响应");

  if (!bodyLabel.Get()) BindBodyLabel();
  if (auto* label = bodyLabel.Get()) {
    label->SetRaycastTarget(true);
    uiCanvas = label->gameObject()->GetComponentInParent<engine::ui::Canvas>(true);
    if (auto* canvas = uiCanvas.Get()) {
      // For an overlay canvas without a world camera uiCamera stays null and is passed on as null
      // to the hit tests; other render modes fall back to the main camera.
      uiCamera = canvas->worldCamera();
      if (!uiCamera.Get() && canvas->renderMode() != engine::ui::RenderMode::ScreenSpaceOverlay)
        uiCamera = engine::Camera::main();
      if (!canvas->gameObject()->GetComponent<engine::ui::GraphicRaycaster>()) {
        canvas->gameObject()->AddComponent<engine::ui::GraphicRaycaster>();
        Info("已为文本所在 Canvas 添加 GraphicRaycaster");
      }
    }
  }

  if (!agreeBtn.Get()) agreeBtn = FindButton("AgreeBtn", {"agree", "同意"});
  if (auto* b = agreeBtn.Get()) Info("找到同意按钮: " + b->gameObject()->name());
  if (!disagreeBtn.Get())
    disagreeBtn = FindButton("DisagreeBtn", {"disagree", "cancel", "不同意", "拒绝"});
  if (auto* b = disagreeBtn.Get()) Info("找到不同意按钮: " + b->gameObject()->name());

  // Without an assigned root the dialog's own object serves. It is hidden through the CanvasGroup
  // and not deactivated, so the routine that OnAgreeBtnClicked starts after Hide still has an
  // active owner.
  if (!dialogRoot.Get()) dialogRoot = gameObject();
  dialogCanvasGroup = dialogRoot->GetComponent<engine::ui::CanvasGroup>();
  if (!dialogCanvasGroup.Get())
    dialogCanvasGroup = dialogRoot->AddComponent<engine::ui::CanvasGroup>();
  SetDialogVisible(false);
  Info("弹窗初始为隐藏状态");
}

// Picks the label in falling order of preference: the first one with links, the first not named
// TitleText, a Text on this object, and last any label, even the title. Layout runs before links
// are read, here and in the other methods that read them.
void PrivacyDialogController::BindBodyLabel() {
  auto labels = gameObject()->GetComponentsInChildren<engine::ui::Text>(true);
  engine::ui::Text* chosen = nullptr;
  for (auto* label : labels) {
    if (label->gameObject()->name() == "TitleText") continue;
    label->Layout();
    if (!label->links().empty()) {
      chosen = label;
      break;
    }
  }
  if (!chosen)
    for (auto* label : labels)
      if (label->gameObject()->name() != "TitleText") {
        chosen = label;
        break;
      }
  if (!chosen) chosen = gameObject()->GetComponent<engine::ui::Text>();
  if (!chosen && !labels.empty()) chosen = labels.front();
  bodyLabel = chosen;
  if (chosen) Info("正文文本: " + chosen->gameObject()->name());
}

// Widens the search step by step: direct children, all descendants, the whole scene, then a
// partial name among the buttons below this object. An object with the right name but no Button
// does not end the search. Returns null when nothing fits, which the callers check.
engine::ui::Button* PrivacyDialogController::FindButton(
    std::string_view name, std::initializer_list<std::string_view> nameParts) const {
  for (auto* child : transform()->children())
    if (child->gameObject()->name() == name)
      if (auto* b = child->gameObject()->GetComponent<engine::ui::Button>()) return b;
  if (auto* node = RecursiveFindChild(transform(), name))
    if (auto* b = node->gameObject()->GetComponent<engine::ui::Button>()) return b;
  if (auto* obj = engine::GameObject::Find(name))
    if (auto* b = obj->GetComponent<engine::ui::Button>()) return b;
  // Only the object's name is lowered, so nameParts must be given in lower case.
  for (auto* b : gameObject()->GetComponentsInChildren<engine::ui::Button>(true)) {
    std::string lower = engine::Strings::ToLowerInvariant(b->gameObject()->name());
    for (auto part : nameParts)
      if (lower.find(part) != std::string::npos) return b;
  }
  return nullptr;
}

// Alpha, raycast blocking and interactability change together, so an invisible dialog does not
// swallow presses. isDialogVisible is what switches the press handling in Update on and off.
void PrivacyDialogController::SetDialogVisible(bool visible) {
  if (!dialogCanvasGroup.Get() && dialogRoot.Get())
    dialogCanvasGroup = dialogRoot->AddComponent<engine::ui::CanvasGroup>();
  if (auto* group = dialogCanvasGroup.Get()) {
    group->SetAlpha(visible ? 1 : 0);
    group->SetBlocksRaycasts(visible);
    group->SetInteractable(visible);
  }
  isDialogVisible = visible;
  Info("SetDialogVisible -> " + TrueFalse(visible));
}

void PrivacyDialogController::Start() {
  auto state = [](engine::ui::Button* b) {
    return "interactable=" + TrueFalse(b->interactable()) +
           ", active=" + TrueFalse(b->gameObject()->activeInHierarchy());
  };
  if (auto* b = agreeBtn.Get()) {
    // Drops every listener added in code before this Start, so other code that wants this button's
    // click must subscribe later.
    b->onClick.RemoveAllListeners();
    agreeListener_ = b->onClick.AddListener([this] { OnAgreeBtnClicked(); });
    b->SetInteractable(true);
    Info("已绑定同意按钮点击事件，按钮状态: " + state(b));
  } else {
    Warn("未找到同意按钮 AgreeBtn，请检查场景中的按钮名称");
  }
  if (auto* b = disagreeBtn.Get()) {
    b->onClick.RemoveAllListeners();
    disagreeListener_ = b->onClick.AddListener([this] { OnDisagreeBtnClicked(); });
    b->SetInteractable(true);
    Info("已绑定不同意按钮点击事件，按钮状态: " + state(b));
  } else {
    Warn("未找到不同意按钮 DisagreeBtn，请检查场景中的按钮名称");
  }
  if (auto* label = bodyLabel.Get()) {
    label->Layout();
    auto count = label->links().size();
    Info("正文链接数量: " + std::to_string(count));
    if (count == 0) Warn("正文文本没有链接");
  } else {
    Warn("未找到正文文本，链接点击不可用");
  }
  // Comes last so that the buttons are bound before the dialog can appear.
  CheckAndShowPrivacyDialog();
}

// The listeners capture this, and FindButton may have taken a button from elsewhere in the scene
// that outlives the dialog, so they must be removed here.
void PrivacyDialogController::OnDestroy() {
  if (auto* b = agreeBtn.Get()) b->onClick.RemoveListener(agreeListener_);
  if (auto* b = disagreeBtn.Get()) b->onClick.RemoveListener(disagreeListener_);
}

// Loads at most once when it succeeds; while gameConfig is null each call tries again.
void PrivacyDialogController::LoadConfigIfNeeded() {
  if (!gameConfig) gameConfig = GameConfig::Load();
}

// AlwaysShow goes by the session flag; the other mode, and a missing config, go by whether the key
// exists, whatever its value. With the key stored by an earlier launch, AlwaysShow still shows the
// dialog once more, while the other paths skip it.
void PrivacyDialogController::CheckAndShowPrivacyDialog() {
  LoadConfigIfNeeded();
  const bool stored = engine::PlayerPrefs::HasKey(PrivacyConsentManager::kAgreedKey);
  bool show;
  if (!gameConfig) {
    show = !stored;
    Info(stored ? "(无配置)重装模式：玩家已同意隐私政策，跳过弹窗显示"
                : "(无配置)重装模式：首次运行游戏，将显示隐私政策弹窗");
  } else if (gameConfig->privacyPopupMode == PrivacyPopupMode::AlwaysShow) {
    show = !privacyAgreedInThisSession;
    Info(privacyAgreedInThisSession ? "AlwaysShow模式：本次启动已同意过，不再重复弹窗"
                                    : "AlwaysShow模式：本次启动首次显示隐私政策弹窗");
  } else {
    show = !stored;
    Info(stored ? "重装模式：玩家已同意隐私政策，跳过弹窗显示"
                : "重装模式：首次运行游戏，将显示隐私政策弹窗");
  }
  // Skipping leaves audio and tap targets as they are and does not call OnPrivacyAgreed.
  if (!show) return;
  Info("准备显示隐私政策弹窗");
  DisableMainSceneInteractions();
  Show();
}

// Each showing clears agreeHandledThisOpen, so a reopened dialog accepts agreement again. The
// audio pause is global and Hide does not lift it; code that closes the dialog by another route
// than agreeing must restore audio and tap targets itself.
void PrivacyDialogController::Show() {
  if (auto* root = dialogRoot.Get(); root && !root->activeSelf()) root->SetActive(true);
  SetDialogVisible(true);
  agreeHandledThisOpen = false;
  PlaySounds::Stop_BackgroundMusic_Menu();
  engine::AudioListener::SetPause(true);
  Info("已停止背景音乐并暂停全局音频（显示弹窗）");
  Info("显示隐私政策弹窗");
}

void PrivacyDialogController::Hide() {
  SetDialogVisible(false);
  Info("隐藏隐私政策弹窗");
}

void PrivacyDialogController::Update() {
  if (!isDialogVisible) return;
  bool pressed = engine::Input::GetMouseButtonDown(0) ||
                 (engine::Input::touchCount() > 0 &&
                  engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (!pressed) return;
  // Buttons are tested first, so a press where a button and a link overlap counts for the button
  // alone.
  if (!CheckButtonClick()) CheckLinkClick();
}

// A touch takes precedence over the mouse, matching the two kinds of press Update accepts.
engine::Vector2 PrivacyDialogController::PressPoint() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  auto p = engine::Input::mousePosition();
  return {p.x, p.y};
}

// A missing, non-interactable or inactive button is never hit. The camera is that of the body
// text's canvas, so the buttons must be seen through the same one.
bool PrivacyDialogController::WithinButton(const engine::ui::Button* button,
                                           engine::Vector2 point) const {
  if (!button || !button->interactable() || !button->gameObject()->activeInHierarchy())
    return false;
  return engine::ui::RectTransformUtility::RectangleContainsScreenPoint(
      engine::ui::RectOf(button->gameObject()), point, uiCamera.Get());
}

bool PrivacyDialogController::CheckButtonClick() {
  const engine::Vector2 point = PressPoint();
  if (WithinButton(agreeBtn.Get(), point)) {
    Info("检测到点击同意按钮区域");
    OnAgreeBtnClicked();
    return true;
  }
  if (WithinButton(disagreeBtn.Get(), point)) {
    Info("检测到点击不同意按钮区域");
    OnDisagreeBtnClicked();
    return true;
  }
  return false;
}

void PrivacyDialogController::CheckLinkClick() {
  auto* label = bodyLabel.Get();
  if (!label) return;
  label->Layout();
  auto links = label->links();
  if (links.empty()) return;
  const engine::Vector2 point = PressPoint();
  // A press outside the label's rectangle is ignored without a log line; if the label has no
  // rectangle, the link lookup runs directly.
  if (auto* rect = engine::ui::RectOf(label->gameObject());
      rect &&
      !engine::ui::RectTransformUtility::RectangleContainsScreenPoint(rect, point, uiCamera.Get()))
    return;
  std::string id = label->LinkAtScreenPoint(point, uiCamera.Get());
  if (id.empty()) {
    Info("点击了文本区域，但没有点击到链接。当前链接数量: " + std::to_string(links.size()));
    return;
  }
  Info("检测到链接点击，链接ID: " + id + ", 链接文本: " + LinkText(label->text(), id));
  HandleLinkClick(id);
}

void PrivacyDialogController::HandleLinkClick(std::string_view linkId) {
  if (linkId.empty()) {
    Warn("链接ID为空");
    return;
  }
  // Case and outer spaces do not matter: " Privacy " is handled as "privacy". The warning below
  // prints the id as it came.
  std::string id = engine::Strings::Trim(engine::Strings::ToLowerInvariant(linkId));
  Info("处理链接点击，链接ID: " + id);
  if (id == "privacy") {
    OpenPage("点击隐私政策链接，打开: ", PRIVACY_URL());
  } else if (id == "agreement") {
    OpenPage("点击用户协议链接，打开: ", AGREEMENT_URL());
  } else {
    Warn("未知的链接ID: " + std::string(linkId) + "（期望: privacy 或 agreement）");
  }
}

void PrivacyDialogController::OpenPage(std::string_view what, const std::string& url) {
  if (engine::Settings::GetString("webBase").empty()) {
    engine::Log::Error(std::string(kTag) + "no web site configured (\"webBase\"), cannot open " +
                       url);
    return;
  }
  // Only pages of the configured site, and only over https.
  if (!IsHttps(url) || !IsHttps(engine::Settings::GetString("webBase"))) {
    engine::Log::Error(std::string(kTag) + "网页地址不是 https，已拒绝打开: " + url);
    return;
  }
  Info(std::string(what) + url);
  engine::Application::OpenURL(url);
}

void PrivacyDialogController::OnAgreeBtnClicked() {
  if (agreeHandledThisOpen) return;
  // Set before any work, so that the second report of the same click, from Update or from onClick,
  // returns at once.
  agreeHandledThisOpen = true;
  Info("用户点击了同意按钮");
  LoadConfigIfNeeded();
  // The key is written in both modes, but only AlwaysShow sets the session flag, since the other
  // mode checks the key itself.
  engine::PlayerPrefs::SetInt(PrivacyConsentManager::kAgreedKey, 1);
  if (gameConfig && gameConfig->privacyPopupMode == PrivacyPopupMode::AlwaysShow) {
    privacyAgreedInThisSession = true;
    Info("AlwaysShow 模式：已标记本次游戏周期内已同意");
  }
  engine::PlayerPrefs::Save();
  Info("已保存隐私政策同意状态");
  Hide();
  // Tap targets stay off for the delay after the dialog vanishes, so the press that closed it
  // cannot reach a collider underneath in that time.
  StartRoutine(EnableInteractionsDelayed(static_cast<float>(kRestoreDelaySeconds)));
  if (PlaySounds::musicOn) PlaySounds::Play_BackgroundMusic_Menu();
  engine::AudioListener::SetPause(false);
  Info("已恢复全局音频并按开关恢复背景音乐");
  // Set before the callback, so that code run by OnPrivacyAgreed already finds consent granted.
  PrivacyConsentManager::SetConsentGranted(true);
  Info("已设置隐私同意标志，允许收集设备信息");
  if (OnPrivacyAgreed) {
    Info("触发隐私政策同意回调事件");
    OnPrivacyAgreed();
  }
}

void PrivacyDialogController::OnDisagreeBtnClicked() {
  Info("用户点击了不同意按钮，退出游戏");
  engine::Application::Quit();
}

// A delay of zero or less restores the targets without waiting.
engine::Routine PrivacyDialogController::EnableInteractionsDelayed(float delaySeconds) {
  if (delaySeconds > 0) co_await engine::WaitForSeconds{delaySeconds};
  EnableMainSceneInteractions();
  Info("已延迟恢复主场景交互");
}

void PrivacyDialogController::DisableMainSceneInteractions() {
  Info("禁用主场景所有按钮的交互（显示隐私弹窗期间）");
  SetTapTargets(false);
}

void PrivacyDialogController::EnableMainSceneInteractions() {
  Info("恢复主场景所有按钮的交互（隐私弹窗已关闭）");
  SetTapTargets(true);
}

// Names without an object or a collider are skipped. The earlier state is not recorded, so
// restoring switches on each collider it finds.
void PrivacyDialogController::SetTapTargets(bool enabled) {
  for (std::string_view name : kMainSceneTapTargets) {
    auto* obj = engine::GameObject::Find(name);
    if (!obj) continue;
    auto* collider = obj->GetComponent<engine::Collider2D>();
    if (!collider) continue;
    collider->SetEnabled(enabled);
    Info(std::string(enabled ? "已恢复 " : "已禁用 ") + std::string(name) + " 按钮的交互");
  }
}

// Searches depth first and never tests node itself: a match deep under the first child wins over a
// later sibling, which is why FindButton looks at the direct children beforehand. Returns null for
// a null node.
engine::Transform* PrivacyDialogController::RecursiveFindChild(engine::Transform* node,
                                                               std::string_view name) {
  if (!node) return nullptr;
  for (auto* child : node->children()) {
    if (child->gameObject()->name() == name) return child;
    if (auto* found = RecursiveFindChild(child, name)) return found;
  }
  return nullptr;
}

// Prefers an active dialog and otherwise takes the first one found with inactive objects included.
// Start may already have made the same check; once the player has agreed, a repeated check shows
// nothing in either mode.
void PrivacyDialogController::AutoCheckAfterSceneLoad() {
  auto* dialog = engine::FindObjectOfType<PrivacyDialogController>(false);
  if (!dialog) {
    auto all = engine::FindObjectsOfType<PrivacyDialogController>(true);
    if (!all.empty()) dialog = all.front();
  }
  if (!dialog) {
    Info("未在场景中找到实例，无法自动显示隐私弹窗");
    return;
  }
  dialog->CheckAndShowPrivacyDialog();
}

}  // namespace game::frame
