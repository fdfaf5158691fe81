/*
 * Runs the launch-time update as a loop of attempts and holds the start-up until one succeeds, the
 * player skips or the choice times out. RunRoutine awaits RunUpdateFlow, which fetches the
 * configuration, settles the app version in AppUpdateStep and then brings the assets up to date in
 * ContentStep. Success is signalled through onSuccess alone, so an early return or an exception
 * leads to the retry dialog. The steps share that dialog, which may be gone after a wait and is
 * tested again before use, and the static running and proceeding flags. In ContentStep the
 * location transform goes in before initialisation.
 */
#include "game/frame/update/UpdateManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ScopedOperation.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WithTimeout.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/WebRequest.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/PercentEncoding.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/startup/GameConfig.h"
#include "game/frame/startup/ServiceSettings.h"
#include "game/frame/http/HttpManager.h"

namespace game::frame {
namespace {

// A member as text: missing or null is empty, other values their JSON text.
std::string Field(const nlohmann::json& block, const char* name) {
  // A block that is not an object reads as if the member were missing, so ReadConfig can pass on
  // whatever the server sent.
  if (!block.is_object()) return {};
  auto it = block.find(name);
  if (it == block.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  // A number or boolean becomes its JSON text: 12 gives "12" and true gives "true".
  return it->dump();
}

// A version's parts as decimal digits without leading zeros ("0" for zero),
// so parts of any length compare exactly: by length, then digit by digit.
std::optional<std::array<std::string, 4>> ParseVersion(std::string_view text) {
  auto pieces = engine::Strings::Split(text, '.');
  // Two to four parts are required: "1.05" becomes {"1","5","0","0"}, while "1", "1.2.3.4.5" and
  // "1.2b" give nullopt.
  if (pieces.size() < 2 || pieces.size() > 4) return std::nullopt;
  std::array<std::string, 4> v{"0", "0", "0", "0"};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& p = pieces[i];
    if (p.empty()) return std::nullopt;
    for (char c : p)
      if (c < '0' || c > '9') return std::nullopt;
    // Drops the leading zeros that would spoil the comparison by length: "007" becomes "7". A part
    // of zeros alone has no such position and becomes "0".
    const std::size_t first = p.find_first_not_of('0');
    v[i] = first == std::string::npos ? "0" : p.substr(first);
  }
  return v;
}

// Right only for digits without leading zeros, as ParseVersion leaves them: "9" is below "10"
// because it is shorter, and "12" is below "13" by its second digit. No number is built, so a long
// part cannot overflow.
bool PartLess(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The buffer holds 63 characters. The largest 64-bit byte count, which FormatBytes passes as
// gigabytes, needs 13, so nothing is cut off.
std::string Fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

}  // namespace

engine::Ref<UpdateManager> UpdateManager::instance_;

UpdateManager& UpdateManager::Instance() {
  if (auto* live = instance_.Get()) return *live;
  // The message is logged only when no such object is found; one that exists but has not
  // registered itself yet is picked up without it.
  if (!engine::FindObjectOfType<UpdateManager>(true))
    engine::Log::Info("[UpdateManager] 静态构造函数执行");
  return engine::Singleton<UpdateManager>::FindOrCreate(instance_, "UpdateManager");
}

void UpdateManager::Awake() {
  // A second manager returns here, before it can replace the registered one or fill in its own
  // addresses.
  if (auto* existing = instance_.Get(); existing && existing != this) return;
  instance_ = this;
  // No configured host leaves the address empty: the check is off.
  const std::string base = ServiceSettings::UpdateConfigBase();
  // An address set beforehand is kept. Slashes at the end of the base are trimmed, so joining the
  // path cannot double them.
  if (updateConfigUrl.empty() && !base.empty())
    updateConfigUrl = engine::Strings::TrimEnd(base, '/') + "/api/update/config";
  if (defaultRemoteBase.empty())
    defaultRemoteBase = engine::Settings::GetString("remoteContentBase");
}

void UpdateManager::RegisterLaunchHook() {
  // Per launch: an earlier launch in this process does not let this one on,
  // nor does its check count as running.
  HoldProceed();
  IsRunning = false;
  engine::Engine::Current().AddLaunchHook(engine::LaunchPoint::BeforeFirstScene, [] {
    Instance();
    EnsureRequestHook();
  });
}

void UpdateManager::EnsureRequestHook() {
  // A hook that is already installed stays, which lets both the launch hook and ContentStep call
  // this.
  if (engine::AssetCatalog::webRequestHook()) return;
  engine::AssetCatalog::SetWebRequestHook(
      [](engine::WebRequest& request) { request.SetTimeout(CatalogRequestTimeoutSeconds); });
}

double UpdateManager::Now() { return engine::Time::realtimeSinceStartup(); }

void UpdateManager::EnsureDialog() {
  // Cheap to call before any use: the dialog is made again only when there is none. It outlives
  // scene changes, as the manager's routine may still be waiting on it.
  if (dialog) return;
  auto* obj = engine::GameObject::Create("UpdateDialog");
  engine::DontDestroyOnLoad(obj);
  dialog = obj->AddComponent<UpdateDialogController>();
}

// ---- the attempt loop ----

engine::Routine UpdateManager::RunRoutine() {
  engine::Log::Info("[UpdateManager] RunRoutine 开始执行");
  // Tested before HoldProceed, so a repeated call returns without holding back a start-up that has
  // already been let on.
  if (IsRunning) {
    engine::Log::Warning("[UpdateManager] 更新流程已在运行中，跳过重复调用");
    co_return;
  }
  HoldProceed();
  IsRunning = true;
  // Cleared however the routine ends, also when its launch is torn down
  // while it waits: the next launch in this process runs its own check.
  struct RunningFlag {
    ~RunningFlag() { IsRunning = false; }
  } running;
  while (true) {
    engine::Log::Info("[UpdateManager] 开始一轮更新尝试...");
    bool succeeded = false;
    try {
      // RunUpdateFlow returns no result; it resolves this completion on success and leaves it
      // unresolved on its failing exits. A new one for each turn keeps an earlier result from
      // counting for this attempt.
      engine::Completion<void> done;
      co_await RunUpdateFlow(done.Resolver());
      succeeded = done.IsResolved();
    } catch (const std::exception& e) {
      // An exception counts as a failed attempt and goes on to the retry dialog, instead of ending
      // the routine with the start-up still held.
      engine::Log::Error(std::string("[UpdateManager] RunUpdateFlow 抛出未处理异常: ") + e.what());
      succeeded = false;
    }
    if (succeeded) {
      engine::Log::Info("[UpdateManager] 更新流程成功完成");
      break;
    }
    engine::Log::Error("[UpdateManager] 更新流程未成功完成，准备显示重试弹窗");
    EnsureDialog();
    // With no dialog nobody could choose, and waiting would hold the start-up for nothing, so the
    // app goes on without the update.
    if (!dialog) {
      engine::Log::Error("[UpdateManager] 严重错误：无法创建或获取 UpdateDialogController");
      AllowProceed();
      break;
    }
    // Made anew for each turn, so a late press on an earlier dialog's button cannot answer this
    // one.
    engine::Completion<Choice> choice;
    dialog->ShowErrorWithRetry(
        "检查资源更新失败，请检查网络后重试。", [choice] { choice.Resolve(Choice::Yes); },
        [choice] { choice.Resolve(Choice::No); });
    engine::Log::Info("[UpdateManager] 等待用户在重试弹窗上做出选择...");
    std::optional<Choice> answer =
        co_await engine::WithTimeout(choice, engine::RealSeconds{ChoiceTimeoutSeconds});
    // An empty answer means the 120 seconds ran out. It is turned into No, so a device left alone
    // still reaches the next scene.
    if (!answer) {
      engine::Log::Warning("[UpdateManager] 等待用户选择超时（2分钟），自动跳过");
      answer = Choice::No;
    }
    if (*answer == Choice::Yes) {
      engine::Log::Info("[UpdateManager] 用户选择重试更新流程");
      // The message stays up for half a second before the next attempt. The proceeding flag is not
      // touched here and stays held through the retry.
      if (dialog) dialog->ShowProgress("准备重新检查更新...");
      co_await engine::WaitForSeconds{0.5};
      continue;
    }
    engine::Log::Warning("[UpdateManager] 用户选择跳过资源更新，直接进入下一场景");
    AllowProceed();
    break;
  }
  engine::Log::Info("[UpdateManager] RunRoutine 执行结束");
}

// ---- one attempt ----

UpdateManager::Config UpdateManager::ReadConfig(const nlohmann::json& top,
                                                const std::string& platform) {
  // The settings may sit at the top level or inside "data": {"data":{"android":{...}}} and
  // {"android":{...}} read the same. A "data" that is not an object is passed over. root only
  // points into top, but the Config takes copies and may outlive it.
  const nlohmann::json* root = &top;
  if (auto data = top.find("data"); data != top.end() && data->is_object()) root = &*data;
  Config c;
  if (platform == "android" || platform == "ios") {
    auto block = root->find(platform);
    // Without the platform's block the version fields stay empty, and in Normal mode AppUpdateStep
    // then neither forces nor offers an update.
    if (block != root->end()) {
      c.minAppVersion = Field(*block, "minAppVersion");
      c.latestAppVersion = Field(*block, "latestAppVersion");
      c.updateUrl = Field(*block, "updateUrl");
    }
  }
  if (auto block = root->find("addressables"); block != root->end()) {
    c.remoteBaseUrl = Field(*block, "remoteBaseUrl");
    c.catalogName = Field(*block, "catalogName");
  }
  return c;
}

engine::Routine UpdateManager::RunUpdateFlow(std::function<void()> onSuccess) {
  // With no service configured the attempt counts as a success at once, before any dialog is made
  // or request sent.
  if (updateConfigUrl.empty()) {
    engine::Log::Info("[UpdateManager] no update service configured: no update, nothing to download");
    if (onSuccess) onSuccess();
    AllowProceed();
    co_return;
  }
  const std::string platform = GetPlatformString();
  std::string ver = engine::SystemInfo::version();
  if (ver.empty()) ver = "1.0.0";
  // Read once per attempt; the steps below all look at this copy.
  const std::optional<GameConfig> gameConfig = GameConfig::Load();
  const std::string channel = GetChannel(gameConfig);
  const std::string appId = engine::SystemInfo::identifier();
  engine::Log::Info("版本信息: platform: " + platform + " appId: " + appId + " version: " + ver +
                    " channel: " + channel);
  // The values are encoded because an "&" or "#" inside a channel would otherwise end it early and
  // change the query.
  const std::string url = updateConfigUrl + "?platform=" + platform +
                          "&app=" + engine::PercentEncoding::Encode(appId) +
                          "&ver=" + engine::PercentEncoding::Encode(ver) +
                          "&channel=" + engine::PercentEncoding::Encode(channel);

  struct Reply {
    bool failed = false;
    std::string text;  // the body, or the error
  };
  // Both callbacks resolve this one completion, with the failure carried as a value, so a single
  // wait covers body, error and timeout. The callbacks hold their own copies, so a reply after the
  // timeout still has something to resolve, though nobody reads it.
  engine::Completion<Reply> answer;
  HttpManager::Instance().Get(
      url,
      [answer](const std::string& body) {
        answer.Resolve({false, body});
      },
      [answer](const std::string& error) {
        answer.Resolve({true, error});
      });
  std::optional<Reply> reply =
      co_await engine::WithTimeout(answer, engine::RealSeconds{StepTimeoutSeconds});
  if (!reply) {
    engine::Log::Error("[UpdateManager] 获取更新配置超时");
    co_return;
  }
  if (reply->failed) {
    engine::Log::Error("[UpdateManager] 获取更新配置失败: " + reply->text);
    co_return;
  }
  nlohmann::json json;
  // Past this point json is an object, which ReadConfig needs for its lookups.
  if (!TryParseJson(reply->text, json)) {
    engine::Log::Error("[UpdateManager] 解析更新配置失败: JSON 无效\n" + reply->text);
    co_return;
  }
  Config config = ReadConfig(json, platform);
  engine::Log::Info(
      "服务端配置: remoteBaseUrl: " + config.remoteBaseUrl +
      "  catalogName: " + config.catalogName + "  minAppVersion: " + config.minAppVersion +
      "  latestAppVersion: " + config.latestAppVersion + "  updateUrl: " + config.updateUrl);

  // The app version comes first, so no content is fetched for an app that must be replaced. A
  // false from either step returns without onSuccess or AllowProceed, leaving the decision to
  // RunRoutine's dialog.
  if (!co_await AppUpdateStep(config, ver, channel, gameConfig)) co_return;
  if (!co_await ContentStep(config)) co_return;
  if (onSuccess) onSuccess();
  AllowProceed();
}

engine::Task<bool> UpdateManager::AppUpdateStep(Config config, std::string ver, std::string channel,
                                                const std::optional<GameConfig>& gameConfig) {
  EnsureDialog();
  ForceUpdateMode mode = ForceUpdateMode::Normal;
  if (gameConfig) {
    mode = gameConfig->forceUpdateMode;
    engine::Log::Info("[UpdateManager] 强制更新模式: " + std::string(GameConfig::ModeName(mode)));
  }
  std::string finalUpdateUrl = config.updateUrl;
  // An address refused here is cleared, not fatal: the update can still be announced, just without
  // the server's link.
  if (!finalUpdateUrl.empty() && !IsOpenableUpdateUrl(finalUpdateUrl, gameConfig)) {
    engine::Log::Error("[UpdateManager] 忽略不安全的 updateUrl: " + finalUpdateUrl);
    finalUpdateUrl.clear();
  }
  if (gameConfig) {
    // A store link configured for the channel takes the place of the server's address; with none,
    // the server's remains.
    std::string link = gameConfig->GetStoreUrlByChannelString(channel);
    if (!link.empty()) {
      finalUpdateUrl = link;
      engine::Log::Info("[UpdateManager] 使用渠道商店链接: channel=" + channel + ", url=" + link);
    }
  }
  // Refers into config, which this coroutine holds by value, so it stays valid across the waits
  // below.
  const std::string& latest = config.latestAppVersion;
  using Message = UpdateDialogController::Message;
  // The values travel apart from the text, so the dialog can say the message again when the
  // language changes. {0} is the latest version and {1} the running one.
  const Message optionalText =
      latest.empty() ? Message("发现新版本，是否现在更新？")
                     : Message("发现新版本：{0}\n是否现在更新？（当前版本：{1}）", {latest, ver});

  // The first match decides: the build's mode, then the minimum, then the latest version. In
  // Normal mode, version 1.2 with minimum 1.3 and latest 1.5 is forced; with minimum 1.1 it is
  // only offered the update; version 1.5 passes straight on.
  enum class Kind { None, Force, Optional } kind = Kind::None;
  Message forceText;
  if (mode == ForceUpdateMode::AlwaysForceUpdate) {
    kind = Kind::Force;
    forceText = latest.empty() ? Message("发现新版本，请更新后继续使用。")
                               : Message("发现新版本：{0}，请更新后继续使用。", {latest});
  } else if (mode == ForceUpdateMode::AlwaysRemindUpdate) {
    kind = Kind::Optional;
  } else if (!config.minAppVersion.empty() && IsLess(ver, config.minAppVersion)) {
    kind = Kind::Force;
    forceText = Message("发现新版本，需更新至 {0} 及以上方可继续使用。", {config.minAppVersion});
  } else if (!latest.empty() && IsLess(ver, latest)) {
    kind = Kind::Optional;
  }

  if (kind == Kind::Force) {
    // The loop after this looks once a frame and ends when the dialog is hidden or gone. If it
    // never came up, the step fails at once.
    if (dialog) dialog->ShowForceUpdate(forceText, finalUpdateUrl);
    while (dialog && dialog->IsVisible()) co_await engine::NextFrame{};
    co_return false;  // the forced dialog has gone: the attempt fails
  }
  if (kind == Kind::Optional) {
    // The callbacks keep this reference, not a plain pointer, so a press after the dialog is gone
    // finds null.
    engine::Ref<UpdateDialogController> dlg = dialog;
    if (!dlg) co_return false;
    engine::Completion<Choice> choice;
    dlg->ShowOptionalUpdate(
        optionalText,
        [choice, dlg, finalUpdateUrl] {
          choice.Resolve(Choice::Yes);
          if (auto* d = dlg.Get(); d && !finalUpdateUrl.empty()) d->OpenUrl(finalUpdateUrl);
        },
        [choice] { choice.Resolve(Choice::No); }, finalUpdateUrl);
    // Without a popup nobody can answer; the attempt fails as for a forced update.
    if (!dlg->IsVisible()) co_return false;
    // Yes sends the player to the update, so this attempt ends as failed and RunRoutine's retry
    // dialog follows. No carries on to the content. Unlike the retry dialog, this wait has no time
    // limit.
    if (co_await choice == Choice::Yes) co_return false;
    if (dialog) dialog->Close();
  }
  co_return true;
}

engine::Task<bool> UpdateManager::ContentStep(Config config) {
  using engine::AsyncOperationStatus;
  using engine::RealSeconds;
  using engine::WithTimeout;
  engine::AssetCatalog* catalog = engine::AssetCatalog::Current();
  // An empty base skips the block, and whatever transform is installed stays in place.
  if (!config.remoteBaseUrl.empty()) {
    // This check and the next come before the transform is installed, because TransformLocation
    // writes both values into asset addresses.
    if (!engine::Strings::StartsWithIgnoreCase(config.remoteBaseUrl, "https://")) {
      engine::Log::Error("[UpdateManager] remoteBaseUrl 必须是 https 地址: " +
                         config.remoteBaseUrl);
      co_return false;
    }
    if (!config.catalogName.empty() && !IsSafeCatalogName(config.catalogName)) {
      engine::Log::Error(
          "[UpdateManager] catalogName 无效（只允许字母、数字、\".\"、\"_\"、\"-\"）: " +
          config.catalogName);
      co_return false;
    }
    // Both bases lose their trailing slashes so that one replaces the other evenly: with "old/"
    // and "new", "old/a" becomes "new/a", not "newa".
    std::string defaultBase = engine::Strings::TrimEnd(defaultRemoteBase, '/');
    std::string remoteBase = engine::Strings::TrimEnd(config.remoteBaseUrl, '/');
    std::string catalogName = config.catalogName;
    // The strings are captured by value because the transform stays installed after this coroutine
    // has ended. It is set before initialisation so that addresses looked up from then on go
    // through it.
    engine::AssetCatalog::SetLocationTransform(
        [defaultBase, remoteBase, catalogName](const engine::ResourceLocation& location) {
          return TransformLocation(location.internalId, defaultBase, remoteBase, catalogName);
        });
  }
  EnsureRequestHook();
  engine::Log::Info("[UpdateManager] 开始执行 Catalog 更新流程...");
  if (dialog) dialog->ShowProgress("正在检查资源更新...");

  engine::Completion<void> initialized;
  AddressableManager::Instance().EnsureInitialized(initialized.Resolver());
  if (!co_await WithTimeout(initialized, RealSeconds{StepTimeoutSeconds})) {
    engine::Log::Error("[UpdateManager] AddressableManager 初始化超时");
    co_return false;
  }
  engine::Log::Info("[UpdateManager] Addressables 已初始化");
  if (!catalog) {
    engine::Log::Error("[UpdateManager] CheckForCatalogUpdates 失败");
    co_return false;
  }

  // Check for catalogue updates; a check stuck at 0% after 5 s says so once.
  std::vector<std::string> ids;
  {
    // The block releases this handle before the catalogue update starts; the ids are copied out
    // because the result belongs to the operation.
    engine::ScopedHandle<std::vector<std::string>> check(*catalog,
                                                         catalog->CheckForCatalogUpdates());
    auto showProgress = [this, check = check.get(), started = Now(), slowShown = false]() mutable {
      float p = check.PercentComplete();
      if (dialog) dialog->SetProgress(p);
      // Slow means below 1% after more than five seconds: 0.004 at second six changes the message,
      // 0.02 does not. slowShown lives in the lambda, so it lasts for the whole wait.
      if (!slowShown && p < 0.01f && Now() - started > 5) {
        slowShown = true;
        if (dialog) dialog->ShowProgress("正在检查资源版本... (0%)");
      }
    };
    if (!co_await WithTimeout(check, RealSeconds{StepTimeoutSeconds}).EachFrame(showProgress)) {
      engine::Log::Error("[UpdateManager] CheckForCatalogUpdates 超时");
      co_return false;
    }
    // Ending in time is not yet success: the operation may have finished as failed, so its status
    // is read as well.
    if (!check->IsValid() || check->Status() != AsyncOperationStatus::Succeeded) {
      engine::Log::Error("[UpdateManager] CheckForCatalogUpdates 失败");
      co_return false;
    }
    if (check->Result()) ids = *check->Result();
  }

  // No ids means the catalogues are current, and the flow goes straight to the sizes.
  if (!ids.empty()) {
    engine::ScopedHandle<> update(*catalog, catalog->UpdateCatalogs(ids));
    auto showProgress = [this, update = update.get()] {
      if (dialog) dialog->SetProgress(update.PercentComplete());
    };
    if (!co_await WithTimeout(update, RealSeconds{StepTimeoutSeconds}).EachFrame(showProgress)) {
      engine::Log::Error("[UpdateManager] UpdateCatalogs 超时");
      co_return false;
    }
    if (!update->IsValid() || update->Status() != AsyncOperationStatus::Succeeded) {
      engine::Log::Error("[UpdateManager] UpdateCatalogs 失败");
      co_return false;
    }
  }

  // Sizes per label; a label whose lookup or size does not come in time is left out.
  std::int64_t total = 0;
  std::vector<std::string> valid;
  if (dialog) dialog->ShowProgress("正在计算下载大小...");
  for (const std::string& label : downloadLabels) {
    engine::ScopedHandle<std::vector<engine::ResourceLocation>> lookup(
        *catalog, catalog->LoadResourceLocationsAsync(label));
    // The outcome of the wait is not used; IsDone below tells an answer from a timeout. From here
    // on a timeout costs the label, not the attempt.
    co_await WithTimeout(lookup, RealSeconds{StepTimeoutSeconds});
    bool hasContent = lookup.IsDone() && lookup->Status() == AsyncOperationStatus::Succeeded &&
                      lookup->Result() && !lookup->Result()->empty();
    // Released only after hasContent is worked out, since the result is read through this handle.
    lookup.Release();
    if (!hasContent) continue;
    engine::ScopedHandle<std::int64_t> size(*catalog, catalog->GetDownloadSizeAsync(label));
    co_await WithTimeout(size, RealSeconds{StepTimeoutSeconds});
    if (size.IsDone() && size->Status() == AsyncOperationStatus::Succeeded && size->Result()) {
      // A negative size counts as zero and cannot hide another label's bytes: -1 and 2048 add up
      // to 2048.
      total += std::max<std::int64_t>(0, *size->Result());
      // A label of size zero is kept too. With sizes 0 and 2048, both labels go through the
      // download loop.
      valid.push_back(label);
    }
  }

  // Also reached when every label dropped out above: with nothing to fetch, the step succeeds.
  if (total < 1) {
    if (dialog) dialog->ShowProgress("资源已是最新，准备进入游戏...");
    co_await engine::WaitForSeconds{0.5};
    if (dialog) dialog->Close();
    co_return true;
  }
  if (dialog) dialog->ShowProgress({"需下载资源大小：{0}，开始下载...", {FormatBytes(total)}});
  engine::Ref<UpdateDialogController> dlg = dialog;
  for (const std::string& label : valid) {
    // The labels download one after another and each reports its own share, so the shown
    // percentage starts over with each label.
    co_await AddressableDownloadWithProgress(label, [dlg](float p) {
      if (auto* d = dlg.Get()) d->SetProgress(p);
    });
  }
  if (dialog) dialog->Close();
  co_return true;
}

engine::Routine UpdateManager::AddressableDownloadWithProgress(
    std::string label, std::function<void(float)> onProgress) {
  // Refers to the onProgress parameter, which lives in the coroutine's frame as long as this
  // lambda does. An empty callback is allowed.
  auto report = [&onProgress](float p) {
    if (onProgress) onProgress(p);
  };
  engine::AssetCatalog* catalog = engine::AssetCatalog::Current();
  if (!catalog) {
    // With nothing to wait for, full progress is reported and the routine ends, so the caller goes
    // on to the next label.
    report(1);
    co_return;
  }
  // Released on every way out, including this routine being stopped.
  engine::ScopedHandle<> op(*catalog, catalog->DownloadDependenciesAsync(label, true));
  if (!op->IsValid()) {
    report(1);
    co_return;
  }
  double lastChange = Now();
  float lastProgress = 0;
  while (true) {
    if (op.IsDone()) {
      op.Release();
      report(1);
      co_return;
    }
    float p = op->PercentComplete();
    // Compared with the last counted value, not the last frame's, so slow progress adds up: steps
    // of 0.00006 count on the second, at 0.00012. The limit applies to time without progress, so a
    // long download may run on while it keeps moving.
    if (p > lastProgress + 0.0001f) {
      lastProgress = p;
      lastChange = Now();
    } else if (Now() - lastChange > DownloadStallSeconds) {
      // A stall ends the routine without reporting 1, and the handle is released as it goes out of
      // scope.
      engine::Log::Error("[UpdateManager] 下载停滞 (" + label + ")");
      co_return;
    }
    report(p);
    co_await engine::NextFrame{};
  }
}

// ---- helpers ----

bool UpdateManager::TryParseJson(std::string_view text, nlohmann::json& out) {
  // out is written only on success; bad JSON or a top level that is not an object leaves it as it
  // was.
  auto parsed = engine::ParseBoundedJson(text, "update configuration");
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  out = std::move(parsed);
  return true;
}

bool UpdateManager::IsLess(std::string_view a, std::string_view b) {
  auto va = ParseVersion(a);
  auto vb = ParseVersion(b);
  // A version that cannot be parsed is never less, so a malformed minimum or latest version
  // prompts no update. Otherwise "1.2.10" is less than "1.3", as the second part decides.
  if (!va || !vb) return false;
  // a missing part counts as 0
  return std::lexicographical_compare(va->begin(), va->end(), vb->begin(), vb->end(), PartLess);
}

std::string UpdateManager::GetChannel() { return GetChannel(GameConfig::Load()); }

// The build's configured channel wins, then the package's CHANNEL entry, then "default", so the
// result is never empty for want of a setting.
std::string UpdateManager::GetChannel(const std::optional<GameConfig>& config) {
  if (config && config->appChannel != AppChannel::Default)
    return GameConfig::ChannelToString(config->appChannel);
  std::string fromPackage = engine::SystemInfo::PackageMetadata("CHANNEL");
  return fromPackage.empty() ? "default" : fromPackage;
}

// Units step by 1024: 1536 gives "1.5 KB" and 5 * 1024^3 gives "5.00 GB". The unit is chosen
// before rounding, so 1048575 bytes shows as "1024.0 KB".
std::string UpdateManager::FormatBytes(std::int64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  double k = static_cast<double>(bytes) / 1024;
  if (k < 1024) return Fixed(k, 1) + " KB";
  double m = k / 1024;
  if (m < 1024) return Fixed(m, 1) + " MB";
  return Fixed(m / 1024, 2) + " GB";
}

std::string UpdateManager::TransformLocation(const std::string& idIn,
                                             const std::string& defaultBase,
                                             const std::string& remoteBase,
                                             const std::string& catalogName) {
  std::string id = idIn;
  if (!defaultBase.empty() && engine::Strings::StartsWithIgnoreCase(id, defaultBase))
    id = engine::Strings::Replace(id, defaultBase, remoteBase);
  // Only the last path segment changes, and only if it begins with "catalog_": with the name
  // "main", "new/x/catalog_1.hash" becomes "new/x/main.hash". The ending is added here, so
  // catalogName comes without one. An id without a slash keeps its name.
  if (!catalogName.empty() && (id.ends_with(".json") || id.ends_with(".hash"))) {
    auto slash = id.rfind('/');
    if (slash != std::string::npos) {
      std::string file = id.substr(slash + 1);
      if (engine::Strings::StartsWithIgnoreCase(file, "catalog_"))
        id = id.substr(0, slash + 1) + catalogName + (file.ends_with(".hash") ? ".hash" : ".json");
    }
  }
  return id;
}

bool UpdateManager::IsSafeCatalogName(std::string_view name) {
  // "." and ".." would pass the character test below, so they are refused by name. ContentStep
  // treats an empty name as "keep the built one" and does not ask about it.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // No slash, "%" or "?" gets through, so the name stays a single path segment when
    // TransformLocation inserts it.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool UpdateManager::IsOpenableUpdateUrl(const std::string& url,
                                        const std::optional<GameConfig>& gameConfig) {
  if (engine::Strings::StartsWithIgnoreCase(url, "https://")) return true;
  auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  // Only the scheme from the address is lowered; the build's schemes are compared as they are and
  // must be lower-case to match.
  const std::string scheme = engine::Strings::ToLowerInvariant(url.substr(0, colon));
  // Without the asset the build's default store links still count.
  const std::vector<std::string> schemes =
      gameConfig ? gameConfig->StoreSchemes()
                 : GameConfig::FromJson(nlohmann::json::object()).StoreSchemes();
  for (const auto& s : schemes)
    if (s == scheme) return true;
  return false;
}

}  // namespace game::frame
