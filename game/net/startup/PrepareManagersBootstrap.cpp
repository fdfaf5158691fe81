/*
 * Takes the game from its preparation scene to the main scene. A launch hook attaches the
 * component if the scene has none, and its start routine then goes through the privacy gate,
 * analytics, the update, device registration and login, and finally the scene change, awaiting
 * each step before the next. The gate can end without consent, so the login routine waits for
 * consent itself. A failed or skipped login is only logged and does not hold back the main scene.
 * The static analytics user id is "0" from launch until a login succeeds.
 */
#include "game/net/startup/PrepareManagersBootstrap.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Completion.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Templates.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemInfo.h"
#include "game/frame/privacy/Analytics.h"
#include "game/frame/privacy/AnalyticsTracker.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/startup/ServiceSettings.h"
#include "game/frame/update/UpdateManager.h"
#include "game/net/ManagerUtils.h"
#include "game/net/PlayerProgressManager.h"
#include "game/net/ProtobuffManager.h"

namespace game::net {
namespace {

using frame::Analytics;
using frame::PrivacyConsentManager;
using frame::PrivacyDialogController;
using frame::ServiceSettings;
using frame::UpdateManager;

constexpr std::string_view kTag = "[PrepareManagersBootstrap] ";
// Tried in this order; the first that exists and loads is used.
constexpr std::array<std::string_view, 4> kDialogTemplates = {
    "Prefab/Common/PrivacyDialog", "Common/PrivacyDialog", "PrivacyDialog", "UI/PrivacyDialog"};
constexpr double kGatePollSeconds = 0.1;
constexpr double kConsentPollSeconds = 0.5;

void Info(std::string_view text) { engine::Log::Info(std::string(kTag) + std::string(text)); }
void Warn(std::string_view text) { engine::Log::Warning(std::string(kTag) + std::string(text)); }
// Goes through Info, so these lines carry both the class tag and the debug tag.
void Debug(std::string_view text) { Info("[ProgressDebug] " + std::string(text)); }
void DebugWarn(std::string_view text) { Warn("[ProgressDebug] " + std::string(text)); }
std::string Ok(bool ok) { return ok ? "OK" : "FAIL"; }

// The event log's base; without a separate one, the back end's API root: the
// "apiRoot" host with the "/api" path under which the gateway lies too.
std::string AnalyticsBase() {
  std::string base = engine::Settings::GetString("eventLogBase");
  if (!base.empty()) return base;
  // Trimming first keeps a host written with a closing slash from giving a double one: "host/"
  // becomes "host/api".
  const std::string host = engine::Strings::TrimEnd(engine::Settings::GetString("apiRoot"), '/');
  // An empty host stays empty instead of turning into a bare "/api".
  return host.empty() ? host : host + "/api";
}

}  // namespace

void PrepareManagersBootstrap::RegisterLaunchHook() {
  // Per launch: the events of this launch go where its settings say, as
  // another user's until its own login.
  frame::AnalyticsTracker::Reset();
  // The value is static and would otherwise carry over from an earlier launch in the same process.
  s_analyticsUid = "0";
  engine::Engine::Current().AddLaunchHook(engine::LaunchPoint::AfterFirstScene,
                                          &PrepareManagersBootstrap::AutoAttachOnPrepareScene);
}

void PrepareManagersBootstrap::AutoAttachOnPrepareScene() {
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  // The name is matched as a substring, so a prefix or suffix around it is accepted.
  if (!scene.isLoaded() || scene.name().find("_PrepareManagersScene") == std::string::npos) return;
  // A component that is already there runs the sequence itself; adding another would run it twice.
  if (engine::FindObjectOfType<PrepareManagersBootstrap>(true)) return;
  auto* obj = engine::GameObject::Create(kAutoObjectName);
  obj->AddComponent<PrepareManagersBootstrap>();
  engine::DontDestroyOnLoad(obj);
}

// Also covers a component placed in the scene by hand. The start routine stops with its object, so
// the object has to outlive scene changes.
void PrepareManagersBootstrap::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void PrepareManagersBootstrap::Start() { StartRoutine(StartSequence()); }

engine::Routine PrepareManagersBootstrap::StartSequence() {
  Info("准备检查隐私弹窗...");
  co_await EnsurePrivacyDialogShown();

  Info("隐私弹窗检查完成。");
  // The user id is passed as a function that reads the static when called, so a later login is
  // picked up without initialising again.
  Analytics::Initialize(
      AnalyticsBase(), [] { return std::optional<std::string>(s_analyticsUid); },
      engine::SystemInfo::identifier(), engine::SystemInfo::version());
  engine::Log::Info("[AnalyticsTrigger] app_start 事件触发，uid=" + s_analyticsUid);
  // Comes before the login, while the user id is still the "0" set at launch.
  Analytics::Track("app_start");

  co_await UpdateManager::Instance().RunRoutine();
  co_await UpdateManager::Proceeding();

  Info("准备执行自动登录流程...");
  // The outcome is not checked here, but the routine can wait without limit for consent.
  co_await AutoRegisterAndLogin();

  Info("自动登录流程执行完成，准备切换场景...");
  // Only a negative index ends the sequence without a scene change; 0 is accepted.
  if (nextSceneBuildIndex < 0) {
    Warn("nextSceneBuildIndex 无效，无法切换场景");
    co_return;
  }
  Info("正在进入主场景: index=" + std::to_string(nextSceneBuildIndex));
  Game::Routing::RouterManager::EnterMainScene(nextSceneBuildIndex, {});
}

// ---- privacy gate ----

engine::Routine PrepareManagersBootstrap::EnsurePrivacyDialogShown() {
  Info("正在检查是否需要显示隐私弹窗...");
  // True means that a template was loaded, not that consent was given. The dialog in the scene is
  // a fallback for when no template loads.
  if (co_await GateThroughTemplate()) co_return;

  std::string tried;
  for (auto name : kDialogTemplates) tried += (tried.empty() ? "" : ", ") + std::string(name);
  Warn("加载隐私弹窗预制体失败，已尝试: " + tried);
  co_await GateThroughSceneDialog();
}

engine::Task<bool> PrepareManagersBootstrap::GateThroughTemplate() {
  std::string_view loadedName;
  for (auto name : kDialogTemplates) {
    if (!engine::Templates::Exists(name) || !engine::Templates::Load(name)) continue;
    loadedName = name;
    break;
  }
  if (loadedName.empty()) co_return false;
  Info("已加载隐私弹窗预制体: " + std::string(loadedName));

  engine::GameObject* instance = engine::Templates::Instantiate(loadedName);
  // Still reports true, so the fallback is not tried. The consent loop in AutoRegisterAndLogin
  // then does the waiting.
  if (!instance) co_return true;
  instance->SetName("PrivacyDialog");
  engine::DontDestroyOnLoad(instance);
  engine::Ref<PrivacyDialogController> dialog =
      instance->GetComponentInChildren<PrivacyDialogController>(true);
  if (!dialog) {
    Warn("隐私弹窗预制体上没有 PrivacyDialogController 组件，跳过隐私检查");
    co_return true;
  }
  // The dialog's answer, or consent given elsewhere once it has closed; the
  // consent store has no callback, so the gate looks at it on the game clock.
  engine::Completion<void> agreed;
  // Set before the dialog is shown, so an answer given during that call is not missed.
  dialog->OnPrivacyAgreed = [agreed] {
    agreed.Resolve();
    Info("收到隐私政策同意回调");
  };
  dialog->EnsureAndShowIfNeeded();
  co_await engine::NextFrame{};
  while (true) {
    // A dialog that has been destroyed counts as not visible, which leaves the decision to the
    // stored consent.
    const bool visible = dialog && dialog->IsVisible();
    // While the dialog is visible only its callback ends the wait. If it closes without consent,
    // polling goes on with no time limit.
    if (agreed.IsResolved() || (!visible && PrivacyConsentManager::HasConsent())) break;
    co_await engine::WaitForSeconds{kGatePollSeconds};
  }
  Info("隐私政策检查通过，继续后续流程");
  co_return true;
}

engine::Routine PrepareManagersBootstrap::GateThroughSceneDialog() {
  auto dialogs = engine::FindObjectsOfType<PrivacyDialogController>(true);
  // With no dialog at all the gate ends here without consent.
  if (dialogs.empty()) co_return;
  Info("找到场景中已有的隐私弹窗实例");
  engine::Completion<void> agreed;
  // Only the first dialog found is wired up and shown.
  dialogs.front()->OnPrivacyAgreed = agreed.Resolver();
  dialogs.front()->EnsureAndShowIfNeeded();
  // Unlike the template gate, stored consent ends this wait even while the dialog is visible.
  while (!agreed.IsResolved() && !PrivacyConsentManager::HasConsent())
    co_await engine::WaitForSeconds{kGatePollSeconds};
}

// ---- register and login ----

engine::Routine PrepareManagersBootstrap::AutoRegisterAndLogin() {
  // Needed although the gate ran before, because that can return without consent. The device id is
  // generated only after this loop.
  while (!PrivacyConsentManager::HasConsent()) {
    Info("等待用户同意隐私政策...");
    co_await engine::WaitForSeconds{kConsentPollSeconds};
  }
  Info("用户已同意隐私政策，开始收集设备信息");
  if (!ServiceSettings::GatewayOn()) {
    // Offline: progress stays queued in the store until a gateway is set.
    Info("no gateway configured (\"apiRoot\"): device login skipped");
    co_return;
  }
  auto& pm = ProtobuffManager::Instance();
  pm.Initialize(std::string());

  // Callbacks may outlive this routine (it stops with its object); the
  // completions they resolve are shared with them.
  struct Registration {
    std::uint64_t userId = 0;
    std::string uuid;
  };
  const std::string deviceId = ManagerUtils::GenerateUniqueDeviceId();
  Info("启动自动注册/登录流程，deviceId=" + GatewayLog::Mask(deviceId));

  // Only the success callback resolves this. After the await, an unresolved completion is how the
  // routine knows that registration failed.
  engine::Completion<Registration> registered;
  co_await pm.RegisterDevice(
      deviceId,
      [registered, client = engine::Ref<ProtobuffManager>(&pm)](
          const api::register_device_reply& reply) {
        // The identity the session kept, which a reply without a user id leaves alone.
        const ProtobuffManager* kept = client.Get();
        // If the manager is gone by now, the reply's own values are used instead.
        registered.Resolve(kept ? Registration{kept->currentUserId, kept->currentUuid}
                                : Registration{reply.user_id(), reply.uuid()});
        Info("设备注册成功 -> userId=" + std::to_string(reply.user_id()) +
             ", uuid=" + GatewayLog::Mask(reply.uuid()));
      },
      [](const std::string& error) { Warn("设备注册失败: " + error); });
  if (!registered.IsResolved()) {
    Warn("跳过设备登录：因注册失败或返回无效");
    co_return;
  }

  // The login callback may run after this component is destroyed, so it checks this reference
  // before calling back.
  engine::Ref<PrepareManagersBootstrap> self(this);
  engine::Completion<void> loggedIn;
  // Refers to the value held by registered, which lives in this routine until it ends.
  const Registration& device = registered.Value();
  co_await pm.LoginDevice(
      device.userId, device.uuid, deviceId,
      [loggedIn, self](const api::login_device_reply& reply) {
        // Resolved before the component is looked up, so the login counts as successful even if
        // the component is gone.
        loggedIn.Resolve();
        if (auto* bootstrap = self.Get())
          bootstrap->OnLoginSucceeded(reply.user_id(), reply.uuid(),
                                      engine::Strings::Utf16Length(reply.token()),
                                      reply.expire_in());
      },
      [](const std::string& error) { Warn("设备登录失败: " + error); });
  if (!loggedIn.IsResolved()) Warn("自动登录未成功（将不阻断进入主场景），可在主场景内提示或重试");
}

void PrepareManagersBootstrap::OnLoginSucceeded(std::uint64_t userId, const std::string& uuid,
                                                int tokenLength, std::uint32_t expireIn) {
  // The token appears only as its length and the uuid only masked, which keeps both out of the
  // log.
  Info("设备登录成功 -> userId=" + std::to_string(userId) + ", uuid=" + GatewayLog::Mask(uuid) +
       ", tokenLen=" + std::to_string(tokenLength) + ", expireIn=" + std::to_string(expireIn));
  // Has to precede the tracking below, so that login_success is reported under the real user id.
  s_analyticsUid = std::to_string(userId);
  Analytics::SetUid(s_analyticsUid);
  engine::Log::Info("[AnalyticsTrigger] login_success 事件触发，uid=" + s_analyticsUid);
  Analytics::Track("login_success");
  PlayerProgressManager::Instance().OnLoginSync();
  // Started but not awaited, so the check runs alongside the scene change and does not delay it.
  if (enableProgressDebug) StartRoutine(CoDebugProgressApis());
}

// ---- progress check ----

engine::Routine PrepareManagersBootstrap::CoDebugProgressApis() {
  auto& pm = ProtobuffManager::Instance();
  engine::Completion<void> gotKey, fetched;

  Debug("开始 -> 获取进度Key");
  // The fetch below does not depend on this result and runs even if the key request fails, so the
  // summary can read "GetKey=FAIL, Fetch=OK".
  co_await pm.ProgressGetKey(
      [gotKey](const api::progress_get_key_reply& reply) {
        Debug("获取Key成功 -> server_key=" + std::to_string(reply.server_key()));
        gotKey.Resolve();
      },
      [](const std::string& error) { DebugWarn("获取Key失败: " + error); });

  Debug("继续 -> 拉取完整快照");
  co_await pm.ProgressFetchSnapshot(
      [fetched](const api::progress_fetch_reply& reply) {
        // A reply without a snapshot still counts as a successful fetch and is logged with 0 maps
        // and 0 levels.
        const bool has = reply.has_snapshot();
        Debug("拉取快照成功 -> server_key=" + std::to_string(reply.server_key()) +
              ", 解锁地图数=" + std::to_string(has ? reply.snapshot().unlocked_map_ids_size() : 0) +
              ", 关卡记录数=" + std::to_string(has ? reply.snapshot().levels_size() : 0));
        fetched.Resolve();
      },
      [](const std::string& error) { DebugWarn("拉取快照失败: " + error); });

  Debug("完成 -> GetKey=" + Ok(gotKey.IsResolved()) + ", Fetch=" + Ok(fetched.IsResolved()));
}

}  // namespace game::net
