#pragma once
// The start-up sequence of the first scene: privacy consent, analytics and
// "app_start", the update check, device register and login, then one request
// for the main scene. Its object survives scene changes, so a login still
// running when the hub opens finishes there.
//
//   PrepareManagersBootstrap::RegisterLaunchHook();  // from the frame's registration
//   // or place one in "_PrepareManagersScene"; it is used as it is.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"

namespace game::net {

class PrepareManagersBootstrap : public engine::Behaviour<PrepareManagersBootstrap> {
 public:
  static constexpr const char* kAutoObjectName = "PrepareManagersBootstrap(Auto)";

  // Build index handed to the router; negative: no entry.
  int nextSceneBuildIndex = 1;
  // After each successful login, exercise the progress requests and log them.
  bool enableProgressDebug = true;
  // The user id analytics reports: "0" until a login succeeds.
  inline static std::string s_analyticsUid = "0";

  // Adds the bootstrap to "_PrepareManagersScene" right after it has loaded.
  static void RegisterLaunchHook();
  static void AutoAttachOnPrepareScene();

  engine::Routine EnsurePrivacyDialogShown();
  engine::Routine AutoRegisterAndLogin();
  engine::Routine CoDebugProgressApis();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartSequence();
  // The gate through an instance of a dialog template; false when none loaded.
  engine::Task<bool> GateThroughTemplate();
  engine::Routine GateThroughSceneDialog();
  void OnLoginSucceeded(std::uint64_t userId, const std::string& uuid, int tokenLength,
                        std::uint32_t expireIn);
};

}  // namespace game::net
