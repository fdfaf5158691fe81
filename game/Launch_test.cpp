// The whole launch of the game against loopback servers: the gateway with its
// back end, the content host (update configuration, remote catalogue and a
// bundle) and the event log. The order is read from what the servers recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/update/UpdateDialogController.h"
#include "tests/support/LaunchServers.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

using engine::Settings;
using engine::testing::LoopbackServer;
using ::testing::HasSubstr;

namespace {

// Serves both as the sign that the dialog has been built and as the button to click.
constexpr const char* kAgreePath = "PrivacyDialog/Panel/AgreeBtn";

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

// The launch as the game makes it: every scene and hook of the game, the
// built-in content and settings, only the addresses pointed at loopback.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Set("dataDir", (data / "data").string());
    Settings::Set("deviceId", "RAW-ANDROID-ID-launch");
    Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
    engine::Application::Reset();
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
    // The input driver was made from the harness, so it goes first. The store is closed after the
    // harness has gone, and the settings are reset last so that the next test starts from the
    // defaults.
    input.reset();
    h.reset();
    engine::PlayerPrefs::Close();
    Settings::Reset();
    engine::Application::Reset();
  }

  // The addresses are used as given, with nothing added between base and path, except that the
  // probe becomes events + "/probe". A caller must therefore put the trailing slash on content
  // itself, as the offline fixture does.
  void PointAt(const std::string& api, const std::string& content, const std::string& events) {
    Settings::Set("probeUrl", events + "/probe");
    Settings::Set("apiRoot", api);
    Settings::Set("updateConfigBase", content);
    Settings::Set("eventLogBase", events);
  }

  // The harness is made here and not in SetUp, so that a test can first store consent or change
  // settings and have the launch find them.
  void Launch(double frameDelta = 1.0 / 60) {
    h.emplace(engine::testing::HarnessOptions{.frameDelta = frameDelta});
    game::RegisterAll();
    // Added before the launch starts, so that no entry into the hub is missed. The counter shows a
    // hub opened twice, and the time kept is that of the latest entry.
    engine::SceneManager::sceneLoaded().Add([this](engine::Scene& scene, engine::LoadSceneMode) {
      if (scene.name() == "MainScene") {
        ++mainSceneEntries;
        mainSceneEnteredAt = engine::Time::realtimeSinceStartup();
      }
    });
    h->Launch();
    input.emplace(*h);
  }

  // Callers assert the result, so a launch that stalls fails at the wait and not in some later
  // check.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::seconds guard = std::chrono::seconds(20)) {
    return engine::testing::RunUntilNetwork(*h, done, guard);
  }

  engine::testing::TempFolder data;
  // Optional, so that Launch can make them late and TearDown can destroy them in its own order,
  // before the fixture's other members.
  std::optional<engine::testing::Harness> h;
  std::optional<engine::testing::InputDriver> input;
  int mainSceneEntries = 0;
  // Below any real time, so a hub that never opened cannot pass the check for a late entry.
  double mainSceneEnteredAt = -1;
};

class OnlineLaunchTest : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    // Runs after the base fixture, so where both set the same setting, the address of the loopback
    // server wins.
    servers.ApplySettings();
  }
  std::vector<engine::testing::LoopbackServer::Request> Events(const std::string& name) const {
    return servers.Events(name);
  }
  // Whether the first line containing `first` comes before the first containing
  // `second`; a missing line is a failure that names it.
  static ::testing::AssertionResult LoggedBefore(std::string_view first, std::string_view second) {
    const auto log = engine::Log::Recent();
    auto find = [&log](std::string_view fragment) -> std::optional<std::size_t> {
      for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].text.find(fragment) != std::string::npos) return i;
      return std::nullopt;
    };
    const auto a = find(first), b = find(second);
    if (!a) return ::testing::AssertionFailure() << "no log line contains \"" << first << "\"";
    if (!b) return ::testing::AssertionFailure() << "no log line contains \"" << second << "\"";
    if (*a < *b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << first << "\" (line " << *a << ") is not before \"" << second << "\" (line "
           << *b << ")";
  }

  // Belongs to the derived fixture, so it is made after the data folder whose path it takes and
  // destroyed before it.
  game::testing::LaunchServers servers{data.path()};
};

TEST_F(OnlineLaunchTest, FirstRunGoesFromConsentToTheHubInOrder) {
  Launch();
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find(kAgreePath) != nullptr; }));
  // Gives a request sent too early the time to arrive before the count is read.
  h->RunFor(2);
  EXPECT_EQ(servers.RequestsSoFar(), 0u) << "nothing leaves before consent";
  EXPECT_EQ(Active(), "_PrepareManagersScene");

  ASSERT_TRUE(input->ClickButton(kAgreePath));
  // Waits for all three signs, because the progress sync, the login event and the hub's event need
  // not finish in a set order, and the checks below read every one of them.
  ASSERT_TRUE(RunUntil([this] {
    return h->LogContains("[PrepareManagersBootstrap] [ProgressDebug] 完成") &&
           !Events("login_success").empty() && !Events("enter_main_scene").empty();
  }));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("PrivacyPolicyAgreed"));

  const auto appStart = Events("app_start");
  const auto registers = servers.Gateway(api::up_msg::kRegisterDevice);
  const auto logins = servers.Gateway(api::up_msg::kLoginDevice);
  const auto keys = servers.Gateway(api::up_msg::kProgressGetKey);
  const auto loginSuccess = Events("login_success");
  // These are assertions because the first element of each list is read further down. The key
  // request may come more than once, so it only has to be there.
  ASSERT_EQ(appStart.size(), 1u);
  ASSERT_EQ(registers.size(), 1u);
  ASSERT_EQ(logins.size(), 1u);
  ASSERT_EQ(loginSuccess.size(), 1u);
  ASSERT_FALSE(keys.empty());
  // Requests that each wait for the one before them arrive in that order.
  const std::vector<std::uint64_t> chain = {servers.ContentArrival("/api/update/config"),
                                            servers.ContentArrival("/cdn2/catalog_content.hash"),
                                            servers.ContentArrival("/cdn2/catalog_content.json"),
                                            servers.ContentArrival("/cdn2/bundles/welcome.txt"),
                                            registers[0].arrival,
                                            logins[0].arrival};
  // An arrival of 0 counts as a request that never came. The sort check alone would miss it: 0, 0,
  // 3, 4, 5, 6 is in order although the first two are absent.
  EXPECT_TRUE(std::find(chain.begin(), chain.end(), 0u) == chain.end());
  EXPECT_TRUE(std::is_sorted(chain.begin(), chain.end()));
  // Both follow the login, but nothing is claimed about which of the two comes first, so they stay
  // out of the chain.
  EXPECT_GT(loginSuccess[0].arrival, logins[0].arrival);
  EXPECT_GT(keys[0].arrival, logins[0].arrival);
  // "app_start" and the update check are in flight together: the event is sent first.
  EXPECT_TRUE(LoggedBefore("[Analytics] Track event=app_start", "[UpdateManager] RunRoutine"));

  // The login went to the account the register made, and events carry its id after it.
  auto account = servers.gateway.backend().AccountOf(registers[0].up.register_device().device_id());
  ASSERT_TRUE(account);
  EXPECT_EQ(logins[0].up.login_device().user_id(), account->userId);
  // The closing ampersand makes the match exact: "&uid=12&" is not found in a query that carries
  // uid=123. Before the login the id is sent as 0.
  EXPECT_THAT(appStart[0].query, HasSubstr("&uid=0&"));
  EXPECT_THAT(loginSuccess[0].query, HasSubstr("&uid=" + std::to_string(account->userId) + "&"));
  EXPECT_TRUE(
      h->LogContains("[PrepareManagersBootstrap] [ProgressDebug] 完成 -> GetKey=OK, Fetch=OK"));

  // The hub opened once, after the update check, although two parts asked for it.
  h->RunFor(2);
  // A second request for the hub would show up in the extra time just run, as a count of 2.
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_EQ(mainSceneEntries, 1);
  const auto entered = Events("enter_main_scene");
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_GT(entered[0].arrival, servers.ContentArrival("/api/update/config"));
  EXPECT_TRUE(h->LogContains("[PrepareManagersBootstrap] 正在进入主场景: index=1"));
}

TEST_F(OnlineLaunchTest, ALaterRunWithStoredConsentGoesStraightOn) {
  // Stored before Launch, since the start-up reads consent on its way; the test thus begins where
  // an earlier run would have left off.
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  engine::PlayerPrefs::Save();
  Launch();
  ASSERT_TRUE(
      RunUntil([this] { return !Events("login_success").empty() && mainSceneEntries > 0; }));
  auto* dialog = engine::GameObject::Find("PrivacyDialog");
  ASSERT_NE(dialog, nullptr);
  // The dialog object is still part of the scene, so the test asks whether it is shown, not
  // whether it exists.
  EXPECT_FALSE(
      dialog->GetComponentInChildren<game::frame::PrivacyDialogController>(true)->IsVisible());
  EXPECT_EQ(Events("app_start").size(), 1u);
  EXPECT_EQ(mainSceneEntries, 1);
}

class OfflineLaunchTest : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    LoopbackServer gone;  // a port on which nothing listens any more
    // The address has to be read while the server is running; stopping it then leaves a
    // well-formed address where connections fail.
    const std::string nowhere = gone.Url("");
    gone.Stop();
    PointAt(nowhere, nowhere + "/", nowhere);
  }
};

TEST_F(OfflineLaunchTest, TheHubStillOpensOnceWhenTheUpdateWaitEnds) {
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  engine::PlayerPrefs::Save();
  // Larger steps keep the long wait cheap: 120 seconds take about 1200 frames at 0.1, against 7200
  // at the default 1/60.
  Launch(/*frameDelta=*/0.1);
  ASSERT_TRUE(RunUntil([this] { return mainSceneEntries > 0; }));
  // The retry dialog waits two minutes of real time, then the launch goes on.
  EXPECT_GE(mainSceneEnteredAt, 120.0);
  // Leaves five seconds for the rest of the launch, so a further long wait after the dialog would
  // fail here.
  EXPECT_LT(mainSceneEnteredAt, 125.0);
  EXPECT_TRUE(h->LogContains("[UpdateManager] 等待用户选择超时（2分钟），自动跳过"));
  // Waited for separately, because the hub's load is counted by the scene listener and this line
  // is written by the start-up, which may come later.
  ASSERT_TRUE(RunUntil(
      [this] { return h->LogContains("[PrepareManagersBootstrap] 正在进入主场景: index=1"); }));
  EXPECT_TRUE(h->LogContains("[PrepareManagersBootstrap] 设备注册失败: "));
  // The login needs the account that registering returns, so after a failed registration it is
  // skipped and not tried.
  EXPECT_TRUE(h->LogContains("[PrepareManagersBootstrap] 跳过设备登录：因注册失败或返回无效"));
  h->RunFor(2);
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_EQ(mainSceneEntries, 1);
}

// The shipped settings name no server: the game plays on its own.
TEST_F(LaunchTest, ShippedSettingsEnterTheHubAtOnceWithoutAnyRequest) {
  // Replaces the address that SetUp put in; it must happen before Launch.
  Settings::Set("remoteContentBase", "");  // as shipped
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  engine::PlayerPrefs::Save();
  Launch();
  std::size_t mostInFlight = 0;
  // Sixty frames of 1/60 are one second of game time, and the loop ends early once the hub is
  // active. The count in flight is sampled after each frame and its highest value kept.
  for (int frame = 0; frame < 60 && Active() != "MainScene"; ++frame) {
    h->Step();
    mostInFlight = std::max(mostInFlight, engine::WebRequests::Current()->InFlight());
  }
  EXPECT_EQ(Active(), "MainScene") << "within a second of game time";
  // Another second inside the hub, to catch requests that are sent only after it has opened.
  for (int frame = 0; frame < 60; ++frame) {
    h->Step();
    mostInFlight = std::max(mostInFlight, engine::WebRequests::Current()->InFlight());
  }
  EXPECT_EQ(mostInFlight, 0u) << "no request is ever sent";
  EXPECT_EQ(mainSceneEntries, 1);
  std::vector<std::string> off;
  for (const auto& e : engine::Log::Recent())
    if (e.text.starts_with("[Services] ")) off.push_back(e.text);
  // Each line must pair with one matcher and none may be left over, so a service that starts to
  // report itself as off has to be added here. The order of the lines is free.
  EXPECT_THAT(off, ::testing::UnorderedElementsAre(
                       HasSubstr("device login and progress sync: off; set \"apiRoot\""),
                       HasSubstr("update check: off; set \"updateConfigBase\""),
                       HasSubstr("event log: off; set \"eventLogBase\""),
                       HasSubstr("connectivity probe: off; set \"probeUrl\""),
                       HasSubstr("remote content: off; set \"remoteContentBase\""),
                       HasSubstr("web pages: off; set \"webBase\""),
                       HasSubstr("date service: off; set \"datePageUrl\""),
                       HasSubstr("e-mail sign-up: off; set \"signupUrl\"")));
  EXPECT_TRUE(h->LogContains("no update, nothing to download"));
  // With no server named, registration must not even be tried, so its failure line must be absent
  // too.
  EXPECT_FALSE(h->LogContains("[PrepareManagersBootstrap] 设备注册失败"));
}

TEST_F(LaunchTest, ShippedSettingsGoFromConsentToTheHubWithoutAnErrorDialog) {
  Settings::Set("remoteContentBase", "");  // as shipped
  Launch();
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find(kAgreePath) != nullptr; }));
  ASSERT_TRUE(input->ClickButton(kAgreePath));
  // Counts frames from the click, so the time spent waiting for the dialog does not use up the
  // second allowed for reaching the hub.
  for (int frame = 0; frame < 60 && Active() != "MainScene"; ++frame) h->Step();
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_FALSE(h->LogContains("准备显示重试弹窗"));
  auto* dialog = engine::FindObjectOfType<game::frame::UpdateDialogController>(true);
  // Passes both when no update dialog was ever made and when one exists but is hidden.
  EXPECT_TRUE(!dialog || !dialog->IsVisible()) << "no update dialog";
}

}  // namespace
