#pragma once
// The launch-time update check: fetches the update configuration, forces or
// offers an app update, points the asset catalogue at the remote content,
// updates the catalogue and downloads the start labels, with retry or skip.
//
//   auto& updates = game::frame::UpdateManager::Instance();
//   StartRoutine(updates.RunRoutine());
//   co_await game::frame::UpdateManager::Proceeding();  // then EnterMainScene()
//
// Settings: "updateConfigBase" (else "apiRoot") is the host of the update
// configuration; "remoteContentBase" is the base the built catalogue's remote
// locations begin with. Time limits count real time. Each step awaits its
// answer (a completion or a catalogue operation) with WithTimeout on the
// real clock and hands its outcome back as a Task's value.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/frame/startup/GameConfig.h"
#include "game/frame/update/UpdateDialogController.h"

namespace game::frame {

class UpdateManager : public engine::Behaviour<UpdateManager> {
 public:
  static constexpr double StepTimeoutSeconds = 60;
  static constexpr double DownloadStallSeconds = 60;
  static constexpr double ChoiceTimeoutSeconds = 120;
  static constexpr double CatalogRequestTimeoutSeconds = 30;

  // Whether the start-up may go on to the next scene; it changes only through
  // AllowProceed and HoldProceed, so that no waiter is left waiting.
  static bool CanProceedToNextScene() { return canProceedToNextScene_; }
  static inline bool IsRunning = false;

  // Made on first use on "UpdateManager", which survives scene changes.
  static UpdateManager& Instance();
  static void AllowProceed() { proceeding_.Set(); }
  // A new round of update checks holds the start-up again.
  static void HoldProceed() { canProceedToNextScene_ = false; }
  // Resolved once proceeding is allowed; while it is not, a fresh one.
  static engine::Completion<void> Proceeding() { return proceeding_.Await(); }
  // Called from the frame's registration: makes the manager and installs
  // the catalogue request hook before the first scene loads.
  static void RegisterLaunchHook();

  engine::Routine RunRoutine();
  // One attempt; success calls onSuccess, then allows proceeding.
  engine::Routine RunUpdateFlow(std::function<void()> onSuccess);
  // Calls onProgress with values between 0 and 1, one frame apart.
  engine::Routine AddressableDownloadWithProgress(std::string label,
                                                  std::function<void(float)> onProgress);

  static bool TryParseJson(std::string_view text, nlohmann::json& out);
  static bool IsLess(std::string_view a, std::string_view b);
  static std::string GetPlatformString() { return "android"; }
  static std::string GetChannel();
  // The same from an already loaded GameConfig (nullopt: none).
  static std::string GetChannel(const std::optional<GameConfig>& config);
  static std::string FormatBytes(std::int64_t bytes);
  // "catalog_*.json|hash" and the default base rewritten; see the transform.
  static std::string TransformLocation(const std::string& id, const std::string& defaultBase,
                                       const std::string& remoteBase,
                                       const std::string& catalogName);
  static bool IsSafeCatalogName(std::string_view name);
  void EnsureDialog();

  std::string updateConfigUrl;
  std::string defaultRemoteBase;
  std::vector<std::string> downloadLabels{"Common"};
  engine::Ref<UpdateDialogController> dialog;

  void Awake() override;

 private:
  inline static bool canProceedToNextScene_ = false;
  inline static engine::FlagWait proceeding_{canProceedToNextScene_};
  struct Config {
    std::string minAppVersion, latestAppVersion, updateUrl, remoteBaseUrl, catalogName;
  };
  enum class Choice { Yes, No };

  static Config ReadConfig(const nlohmann::json& root, const std::string& platform);
  static void EnsureRequestHook();
  // False when the update url is neither https nor a store scheme of the build.
  static bool IsOpenableUpdateUrl(const std::string& url,
                                  const std::optional<GameConfig>& gameConfig);
  static double Now();

  // True when the content is up to date or downloaded.
  engine::Task<bool> ContentStep(Config config);
  // True when the flow may go on to the content. gameConfig is the caller's,
  // which awaits this step.
  engine::Task<bool> AppUpdateStep(Config config, std::string ver, std::string channel,
                                   const std::optional<GameConfig>& gameConfig);

  static engine::Ref<UpdateManager> instance_;
};

}  // namespace game::frame
