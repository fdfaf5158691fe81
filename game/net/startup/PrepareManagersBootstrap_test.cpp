// The start-up bootstrap and the first scene's gate in a small first scene of
// their own, against the launch's loopback servers. The update check is held as if
// another run of it were going on, so each test says when it lets the app go on.
#include "game/net/startup/PrepareManagersBootstrap.h"

#include <gtest/gtest.h>

#include "game/net/ProtobuffManager.h"

#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/ui/ConfirmPopUp.h"
#include "game/frame/startup/GameConfig.h"
#include "game/frame/startup/PrepareScript.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/privacy/PrivacyDialogTemplate.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/UpdateManager.h"
#include "tests/support/LaunchServers.h"
#include "tests/support/RunUntilNetwork.h"

using game::net::PrepareManagersBootstrap;
using game::frame::PrivacyConsentManager;
using game::frame::PrivacyDialogController;
using game::frame::UpdateManager;
using game::testing::LoopbackGateway;

namespace {

// These two lines mark the end of the gate and the end of the login attempt, so the tests wait on
// them instead of counting frames.
constexpr const char* kGateLog = "[PrepareManagersBootstrap] 隐私政策检查通过，继续后续流程";
constexpr const char* kLoginDone = "[PrepareManagersBootstrap] 自动登录流程执行完成";

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

// Describes the first scene a test wants. The build index and the progress switch reach only a
// placed bootstrap, because the scene builder returns before using them when placeBootstrap is
// false.
struct FirstScene {
  bool placeBootstrap = false;  // else the launch hook adds one
  int nextSceneBuildIndex = 1;
  bool enableProgressDebug = true;
  bool prepareScript = false;
};

// Each test scripts its settings, consent and gateway replies first, then calls Launch, and calls
// AllowProceed when the app may go past the update check. The state involved is static, so the
// constructor sets it up and the destructor clears most of it again.
class BootstrapTest : public ::testing::Test {
 protected:
  BootstrapTest() {
    servers.ApplySettings();
    engine::Settings::Set("dataDir", (data / "data").string());
    engine::Settings::Set("deviceId", "RAW-ID-bootstrap");
    UpdateManager::IsRunning = true;  // RunRoutine returns at once; the test opens the gate
    UpdateManager::HoldProceed();
    // The parts of a launch this first scene leaves out start as a launch would.
    PrivacyConsentManager::ResetConsent();
    // The flag is static, so without this a test could begin as if an earlier one had already
    // entered the hub.
    Game::Routing::RouterManager::s_hasEnteredMain = false;
  }
  // Recent log lines are printed on a failure while the harness still exists. The input driver
  // goes before the harness it was built on, and the gateway stops only once nothing steps the app
  // any more.
  ~BootstrapTest() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
    input.reset();
    h.reset();
    gateway.Stop();
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
    engine::Application::Reset();
    UpdateManager::IsRunning = false;
  }

  // Writes the agreed key straight to the stored preferences, so it has to run before Launch for
  // the gate to find consent at start-up.
  static void StoreConsent() {
    engine::PlayerPrefs::SetInt(PrivacyConsentManager::kAgreedKey, 1);
    engine::PlayerPrefs::Save();
  }

  // `templates` registers the dialog templates in place of the game's own.
  void Launch(FirstScene scene = {}, std::function<void()> templates = {}) {
    h.emplace();
    // An empty lambda still counts as a function here, so Launch({}, [] {}) registers no template
    // at all. Only the default argument, which holds no function, brings in the game's own dialog.
    if (templates)
      templates();
    else
      PrivacyDialogController::Register();
    // The hook acts when the first scene has loaded, so it must be registered before h->Launch()
    // below loads that scene.
    PrepareManagersBootstrap::RegisterLaunchHook();
    h->RegisterScene("_PrepareManagersScene", 0, [scene](engine::Scene&) {
      game::frame::CreateConfirmPopUp();
      if (scene.prepareScript)
        engine::GameObject::Create("PrepareManagers")->AddComponent<game::frame::PrepareScript>();
      if (!scene.placeBootstrap) return;
      auto* b = engine::GameObject::Create("Bootstrap")->AddComponent<PrepareManagersBootstrap>();
      b->nextSceneBuildIndex = scene.nextSceneBuildIndex;
      b->enableProgressDebug = scene.enableProgressDebug;
    });
    h->RegisterScene("MainScene", 1, [this](engine::Scene&) {
      // Taken while the main scene is being built, this count tells a login sent before the entry
      // from one sent after it.
      loginsAtEntry = gateway.RequestCount(api::up_msg::kLoginDevice);
    });
    h->Launch();
    input.emplace(*h);
  }

  bool RunUntil(const std::function<bool()>& done) {
    return engine::testing::RunUntilNetwork(*h, done);
  }
  bool RunUntilLog(std::string_view fragment) {
    return RunUntil([this, fragment] { return h->LogContains(fragment); });
  }
  // Counts log entries, not occurrences: an entry holding the fragment twice adds one. Only
  // entries that Recent still returns are seen.
  int LogCount(std::string_view fragment) const {
    int n = 0;
    for (const auto& e : engine::Log::Recent()) n += e.text.find(fragment) != std::string::npos;
    return n;
  }
  PrivacyDialogController* Dialog() {
    return engine::FindObjectOfType<PrivacyDialogController>(true);
  }

  // The folder is declared before the servers because they are built from its path, and it is
  // destroyed after them. The gateway is a reference into servers, not an object of its own.
  engine::testing::TempFolder data;
  game::testing::LaunchServers servers{data.path()};
  LoopbackGateway& gateway = servers.gateway;
  // Optional, so that the harness starts in Launch, after the test has made its settings, and can
  // be ended early in the destructor.
  std::optional<engine::testing::Harness> h;
  std::optional<engine::testing::InputDriver> input;
  std::size_t loginsAtEntry = 0;
};

TEST_F(BootstrapTest, StoredConsentPassesAtOnceAndAPlacedBootstrapEntersAfterTheLogin) {
  StoreConsent();
  Launch({.placeBootstrap = true, .enableProgressDebug = false});
  // Although the launch hook is registered too, the placed bootstrap stays the only one and no
  // object with the automatic name appears.
  EXPECT_EQ(engine::FindObjectsOfType<PrepareManagersBootstrap>(true).size(), 1u);
  EXPECT_EQ(engine::GameObject::Find(PrepareManagersBootstrap::kAutoObjectName), nullptr);

  h->Step(3);  // Start, one frame of the dialog, the test
  EXPECT_TRUE(h->LogContains(kGateLog));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Dialog()->IsVisible());
  EXPECT_TRUE(h->LogContains("[AnalyticsTrigger] app_start 事件触发，uid=0"));
  // A whole second passes with the update check held, so a login that ignored the hold would show
  // in the log.
  h->RunFor(1);
  EXPECT_FALSE(h->LogContains("准备执行自动登录流程")) << "waits for the update check";

  UpdateManager::AllowProceed();
  ASSERT_TRUE(RunUntil([] { return Active() == "MainScene"; }));
  EXPECT_EQ(loginsAtEntry, 1u) << "the bootstrap asks only after its login";
  EXPECT_FALSE(h->LogContains("等待用户同意隐私政策"));
  // The account is looked up by the device id of the very first gateway request, which must
  // therefore be the registration.
  auto account =
      gateway.backend().AccountOf(gateway.Requests()[0].up.register_device().device_id());
  ASSERT_TRUE(account);
  EXPECT_EQ(PrepareManagersBootstrap::s_analyticsUid, std::to_string(account->userId));
  EXPECT_TRUE(h->LogContains("[AnalyticsTrigger] login_success 事件触发，uid=" +
                             std::to_string(account->userId)));
  EXPECT_FALSE(h->LogContains("[ProgressDebug]"));
  // The bootstrap came along into the hub.
  EXPECT_NE(engine::GameObject::Find("Bootstrap"), nullptr);
}

TEST_F(BootstrapTest, WithoutAnEventLogBaseEventsGoUnderTheApiRoot) {
  engine::Settings::Set("eventLogBase", "");
  // The extra slash checks that the root is trimmed before "/api" is added. The comma after the
  // expected base ends the match, so a longer base would not pass.
  engine::Settings::Set("apiRoot", gateway.Url("") + "/");
  StoreConsent();
  Launch();
  h->Step(3);
  const std::string root = engine::Strings::TrimEnd(gateway.Url(""), '/') + "/api";
  EXPECT_TRUE(h->LogContains("[Analytics] Initialize done. baseUrl=" + root + ","))
      << "events go to " << root << "/log/track";
}

TEST_F(BootstrapTest, AlwaysShowWaitsForTheAgreementThoughConsentIsStored) {
  StoreConsent();
  Launch({}, [] {
    engine::Templates::Register(std::string(PrivacyDialogController::kTemplatePath), [] {
      auto* dialog = game::frame::BuildPrivacyDialog();
      // The mode is set on the dialog before the template returns it, so every instance made from
      // this template already carries AlwaysShow.
      dialog->GetComponentInChildren<PrivacyDialogController>(true)->gameConfig =
          game::frame::GameConfig::FromJson({{"privacyPopupMode", "AlwaysShow"}});
      return dialog;
    });
  });
  // Three seconds without a click show that stored consent alone opens neither the gate nor the
  // app_start event in this mode.
  h->RunFor(3);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Dialog()->IsVisible());
  EXPECT_FALSE(h->LogContains(kGateLog));
  EXPECT_FALSE(h->LogContains("[AnalyticsTrigger] app_start"));

  ASSERT_TRUE(input->ClickButton("PrivacyDialog/Panel/AgreeBtn"));
  ASSERT_TRUE(RunUntilLog(kGateLog));
  EXPECT_TRUE(h->LogContains("[PrepareManagersBootstrap] 收到隐私政策同意回调"));
  EXPECT_TRUE(h->LogContains("[AnalyticsTrigger] app_start"));
}

TEST_F(BootstrapTest, WithoutAnyDialogTheLoginWaitsForConsentWithoutEnd) {
  Launch({}, [] {});
  h->Step(2);
  EXPECT_TRUE(h->LogContains(
      "[PrepareManagersBootstrap] 加载隐私弹窗预制体失败，已尝试: Prefab/Common/PrivacyDialog, "
      "Common/PrivacyDialog, PrivacyDialog, UI/PrivacyDialog"));
  // With no dialog to show, the sequence still goes on to app_start; it is the login further on
  // that waits for consent.
  EXPECT_TRUE(h->LogContains("[AnalyticsTrigger] app_start"));
  UpdateManager::AllowProceed();
  h->RunFor(10);
  // At least 19 lines in 10 seconds means about two a second, so the wait keeps checking instead
  // of logging once and stopping.
  EXPECT_GE(LogCount("[PrepareManagersBootstrap] 等待用户同意隐私政策..."), 19);
  EXPECT_EQ(gateway.RequestCount(), 0u);
  EXPECT_EQ(Active(), "_PrepareManagersScene");

  // Consent is granted without a dialog or its callback, so the waiting login has to notice the
  // stored state by itself.
  PrivacyConsentManager::SetConsentGranted(true);  // as a dialog shown later would
  ASSERT_TRUE(RunUntil([] { return Active() == "MainScene"; }));
  // Exactly one registration goes out, so the repeated waiting did not start further logins.
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kRegisterDevice), 1u);
}

TEST_F(BootstrapTest, ATemplateWithoutADialogControllerIsSkipped) {
  StoreConsent();
  Launch({}, [] {
    // This path is the second of the four the bootstrap tries. The object loads but carries no
    // dialog controller, so the gate cannot use it, and the stored consent carries the launch on.
    engine::Templates::Register("Common/PrivacyDialog",
                                [] { return engine::GameObject::Create("NotADialog"); });
  });
  h->Step(2);
  EXPECT_TRUE(
      h->LogContains("[PrepareManagersBootstrap] 已加载隐私弹窗预制体: Common/PrivacyDialog"));
  EXPECT_TRUE(h->LogContains("没有 PrivacyDialogController"));
  UpdateManager::AllowProceed();
  ASSERT_TRUE(RunUntil([] { return Active() == "MainScene"; }));
}

TEST_F(BootstrapTest, PrepareScriptEntersAsSoonAsTheUpdateCheckAllowsWhileTheLoginHangs) {
  StoreConsent();
  // The registration is never answered, so the bootstrap's login cannot finish and any entry into
  // the hub must come from elsewhere.
  gateway.Script(api::up_msg::kRegisterDevice, LoopbackGateway::Reply::Hang());
  Launch({.prepareScript = true});
  game::frame::StagesParser::stagesLoaded = true;  // the store has loaded
  h->RunFor(1);
  EXPECT_EQ(Active(), "_PrepareManagersScene") << "the update check has not allowed it yet";

  UpdateManager::AllowProceed();
  // Waiting for the request to arrive makes sure the login is really hanging before the scene is
  // checked two frames later.
  ASSERT_TRUE(RunUntil([this] { return gateway.RequestCount(api::up_msg::kRegisterDevice) > 0; }));
  h->Step(2);
  EXPECT_EQ(Active(), "MainScene");
  // The login sequence has not finished, which leaves PrepareScript as the one that entered the
  // hub.
  EXPECT_FALSE(h->LogContains(kLoginDone));
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

// What a failed step of the login changes, and what it never blocks.
struct LoginCase {
  const char* name;
  std::optional<api::up_msg::DataCase> failing;  // answered with a 500
  bool registerWithUserIdZero = false;
  int nextSceneBuildIndex = 1;
  std::vector<const char*> logged;
  // True also makes the test wait for the progress debug run, which follows a successful login.
  bool loggedIn = false;
  bool entersHub = true;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class BootstrapLoginTest : public BootstrapTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(BootstrapLoginTest, GoesOnToTheHubRequest) {
  const LoginCase& c = GetParam();
  StoreConsent();
  if (c.failing) gateway.Script(*c.failing, LoopbackGateway::Reply::Status(500));
  if (c.registerWithUserIdZero) {
    // The reply reports success but leaves the user id unset, which protobuf reads as 0.
    api::down_msg down;
    down.mutable_register_device_reply()->set_result(api::success);
    // This uuid has 12 characters, the 12 in the masked text "uuid=…(12)" that the case expects in
    // the log.
    down.mutable_register_device_reply()->set_uuid("uuid-of-zero");
    gateway.Script(api::up_msg::kRegisterDevice, LoopbackGateway::Reply::Answer(down));
  }
  Launch({.placeBootstrap = true, .nextSceneBuildIndex = c.nextSceneBuildIndex});
  UpdateManager::AllowProceed();
  // This line is logged after failed logins as well, so every case can wait for it.
  ASSERT_TRUE(RunUntilLog(kLoginDone));
  if (c.loggedIn) ASSERT_TRUE(RunUntilLog("[ProgressDebug] 完成"));
  h->Step(2);
  for (const char* line : c.logged) EXPECT_TRUE(h->LogContains(line)) << line;
  if (c.loggedIn) {
    EXPECT_TRUE(h->LogContains("[PrepareManagersBootstrap] 设备登录成功 -> userId="));
    // The uuid is read from the manager at run time, and the check then looks for its full text in
    // the log.
    const std::string uuid = game::net::ProtobuffManager::Instance().currentUuid;
    ASSERT_FALSE(uuid.empty());
    EXPECT_FALSE(h->LogContains(uuid)) << "the uuid is masked";
  }
  // Compares two truth values: the reported id must still be "0" exactly in the cases that do not
  // log in.
  EXPECT_EQ(PrepareManagersBootstrap::s_analyticsUid == "0", !c.loggedIn);
  EXPECT_EQ(Active(), c.entersHub ? "MainScene" : "_PrepareManagersScene");
  if (c.registerWithUserIdZero) {
    // The case leaves loggedIn false, so what counts is that the login was sent with id 0 and the
    // uuid, not how it was answered.
    auto logins = gateway.Requests();
    ASSERT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), 1u);
    for (const auto& r : logins)
      if (r.up.has_login_device()) {
        EXPECT_EQ(r.up.login_device().user_id(), 0u);
        EXPECT_EQ(r.up.login_device().uuid(), "uuid-of-zero");
      }
  }
  // An empty optional equals no request kind, so this runs for RegisterFails alone: without a
  // registration no login is sent.
  if (c.failing == api::up_msg::kRegisterDevice)
    EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), 0u);
}

// Each name becomes part of a test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootstrapLoginTest,
    ::testing::Values(
        LoginCase{.name = "RegisterFails",
                  .failing = api::up_msg::kRegisterDevice,
                  .logged = {"[PrepareManagersBootstrap] 设备注册失败: ",
                             "[PrepareManagersBootstrap] 跳过设备登录：因注册失败或返回无效"}},
        LoginCase{.name = "LoginFails",
                  .failing = api::up_msg::kLoginDevice,
                  .logged = {"[PrepareManagersBootstrap] 设备登录失败: ",
                             "[PrepareManagersBootstrap] 自动登录未成功（将不阻断进入主场景），"
                             "可在主场景内提示或重试"}},
        LoginCase{
            .name = "UserIdZeroStillLogsIn",
            .registerWithUserIdZero = true,
            .logged = {"[PrepareManagersBootstrap] 设备注册成功 -> userId=0, uuid=…(12)"}},
        LoginCase{.name = "SnapshotFetchFails",
                  .failing = api::up_msg::kProgressFetch,
                  .logged = {"[PrepareManagersBootstrap] [ProgressDebug] 拉取快照失败: ",
                             "[PrepareManagersBootstrap] [ProgressDebug] 完成 -> GetKey=OK, "
                             "Fetch=FAIL"},
                  .loggedIn = true},
        LoginCase{.name = "NegativeIndexMakesNoRequest",
                  .nextSceneBuildIndex = -1,
                  .logged = {"[PrepareManagersBootstrap] nextSceneBuildIndex 无效，无法切换场景"},
                  .loggedIn = true,
                  .entersHub = false}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST(PrepareScript, LowMemorySingleCoreDevicesUsePicturesOneLevelDown) {
  // The rows walk the edge of the rule: 1024 with one core lowers the pictures, while 1025 with
  // one core or 512 with two cores does not, so both conditions must hold.
  struct {
    int memory, cores, limit;
  } devices[] = {{1024, 1, 1}, {1025, 1, 0}, {512, 2, 0}, {4096, 8, 0}};
  for (const auto& d : devices) {
    engine::Settings::Set("systemMemorySize", d.memory);
    engine::Settings::Set("processorCount", d.cores);
    // Starting from 0 and 30 means that a limit of 1 and a rate of 60 can only come from the
    // launch.
    engine::QualitySettings::SetGlobalTextureMipmapLimit(0);
    engine::Application::SetTargetFrameRate(30);
    engine::testing::Harness h;
    h.RegisterScene("First", 0, [](engine::Scene&) {
      engine::GameObject::Create("PrepareManagers")->AddComponent<game::frame::PrepareScript>();
    });
    h.Launch();
    EXPECT_EQ(engine::QualitySettings::globalTextureMipmapLimit(), d.limit) << d.memory << d.cores;
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  }
  engine::Settings::Reset();
  engine::Application::Reset();
}

}  // namespace
