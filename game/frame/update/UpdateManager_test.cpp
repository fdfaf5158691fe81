// The update check against the loopback HTTPS server, which serves the update
// configuration and, under /cdn2, a remote catalogue with its bundles; the
// built catalogue points at a content host that does not exist, so content
// arrives only through the location transform.
#include "game/frame/update/UpdateManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/ui/ConfirmPopUp.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

using engine::LogLevel;
using engine::Settings;
using engine::testing::LoopbackServer;
using game::frame::UpdateDialogController;
using game::frame::UpdateManager;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// Holds the built catalogue, catalog.json, and, in its remote folder, the files that SetUp puts on
// the server.
const fs::path kFixture = fs::path(GAME_SOURCE_DIR) / "engine/assets/testdata";

// Reads in binary mode so that pictures and bundles reach the server byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// These helpers are static and need neither server nor harness, so this test stands outside the
// fixture.
TEST(UpdateManagerHelpers, VersionsBytesAndNames) {
  struct {
    const char *a, *b;
    bool less;
  } versions[] = {{"1.2.3", "1.2.10", true}, {"1.0", "1.0.0", false},
                  {"1.0.0", "1.0", false},   {"1.9", "2.0", true},
                  {"2.0", "1.9", false},     {"1.2.3-beta", "9.0", false},
                  {"1", "2", false},         {"1.2.3.4", "1.2.3.5", true},
                  {"1.0.2023123199", "1.0.2024010101", true},
                  {"1.0.2024010101", "1.0.2023123199", false},
                  {"1.0.99999999999999999999", "1.0.100000000000000000000", true},
                  {"1.007", "1.7", false},   {"1.007", "1.10", true},
                  {"1.0.9", "1.0.2024010101", true}};
  // Parts compare as numbers: 1.2.3 is below 1.2.10, and 1.007 equals 1.7 but is below 1.10. A
  // missing part counts as zero, so 1.0 and 1.0.0 are equal both ways. A version with a part that
  // is no number, or with a single part, is never reported as less here, not even 1.2.3-beta
  // against 9.0. The twenty-digit row is too large for 64 bits, so a plain integer conversion
  // would not do.
  for (const auto& v : versions) EXPECT_EQ(UpdateManager::IsLess(v.a, v.b), v.less) << v.a << v.b;

  // Units step by 1024: 1023 stays in bytes and 1536 / 1024 gives 1.5 KB. Gigabytes carry two
  // decimals where the smaller units carry one.
  EXPECT_EQ(UpdateManager::FormatBytes(1023), "1023 B");
  EXPECT_EQ(UpdateManager::FormatBytes(1536), "1.5 KB");
  EXPECT_EQ(UpdateManager::FormatBytes(1048576), "1.0 MB");
  // The LL keeps the shift in 64 bits; 3 << 30 is 3221225472, more than a 32-bit int holds.
  EXPECT_EQ(UpdateManager::FormatBytes(3LL << 30), "3.00 GB");

  for (const char* ok : {"catalog_2024", "cat.v-1_2"})
    EXPECT_TRUE(UpdateManager::IsSafeCatalogName(ok));
  // The name becomes part of an address, so separators and parent steps are refused, while single
  // dots inside a name, as in cat.v-1_2, pass.
  for (const char* bad : {"../x", "a/b", "a b", "..", ""})
    EXPECT_FALSE(UpdateManager::IsSafeCatalogName(bad)) << bad;

  const std::string def = "https://CDN.example/base", remote = "https://new.example/r";
  EXPECT_EQ(UpdateManager::TransformLocation("https://cdn.example/base/b/x.bin", def, remote, ""),
            "https://cdn.example/base/b/x.bin");  // the replacement matches case exactly
  // Two replacements work together: the base becomes the remote one, and catalog_1 becomes
  // catalog_9 while the .hash ending stays.
  EXPECT_EQ(UpdateManager::TransformLocation("https://CDN.example/base/catalog_1.hash", def, remote,
                                             "catalog_9"),
            "https://new.example/r/catalog_9.hash");
  // A file that is not a catalogue keeps its own name, even though a catalogue name is given.
  EXPECT_EQ(UpdateManager::TransformLocation("https://CDN.example/base/other.json", def, remote,
                                             "catalog_9"),
            "https://new.example/r/other.json");

  nlohmann::json j;
  // Valid JSON is not enough: the top level must be an object, so an array is refused just like
  // broken text.
  EXPECT_FALSE(UpdateManager::TryParseJson("[1]", j));
  EXPECT_FALSE(UpdateManager::TryParseJson("{", j));
  EXPECT_TRUE(UpdateManager::TryParseJson(R"({"a":1})", j));
}

// Runs the whole update flow in a harness against the loopback server. SetUp puts the settings,
// the static state and the start scene in place; a test then scripts the configuration reply,
// calls Start and steps frames until the dialog, the log or the proceed flag shows the outcome.
class UpdateFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Serves each fixture file under /cdn2 with its relative path, renamed on the way:
    // catalog_fixture.hash is requested as /cdn2/catalog_2024.hash, the name that WithContent
    // announces.
    for (const auto& item : fs::recursive_directory_iterator(kFixture / "remote")) {
      if (!item.is_regular_file()) continue;
      std::string rel = item.path().lexically_relative(kFixture / "remote").string();
      rel = engine::Strings::Replace(rel, "catalog_fixture", "catalog_2024");
      server_.Script("/cdn2/" + rel, {.body = ReadFile(item.path())});
    }
    // The settings come before the harness and Launch, so that everything started there already
    // sees the temporary folder and the loopback addresses.
    Settings::Set("caBundle", server_.CaBundlePath());
    Settings::Set("dataDir", data_.path().string());
    Settings::Set("remoteContentBase", "https://content.invalid/cdn/");
    Settings::Set("updateConfigBase", server_.Url("/"));
    Settings::Set("appIdentifier", "com.test.app");
    // The version the tests measure against: a minimum of 1.2.10 forces an update and a latest of
    // 1.3 offers one.
    Settings::Set("appVersion", "1.2.3");
    engine::Application::Reset();
    // This flag is static and outlives a test. Left true by a test that ends in the middle of a
    // run, it would make the next Start return as a repeated call.
    UpdateManager::IsRunning = false;
    // The permission to go on is static too; it is withdrawn here so that a test cannot pass on
    // the result of the one before.
    UpdateManager::HoldProceed();
    game::frame::LanguageManager::chosenLanguage = "_ch";  // the dialog's texts as written
    // Each frame counts as 0.1 s, so RunFor(59) is about 590 frames and the long limits need no
    // real waiting.
    h_.emplace(engine::testing::HarnessOptions{.frameDelta = 0.1});
    // The start scene holds nothing but the popup whose objects Text, Shown and Click look up by
    // path.
    h_->RegisterScene("_PrepareManagersScene", 0,
                      [](engine::Scene&) { game::frame::CreateConfirmPopUp(); });
    engine::AssetCatalog::Current()->SetCatalogFile(kFixture / "catalog.json");
    h_->Launch();
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
    // The harness goes first, while the transform, the hook and the settings its objects may use
    // are still in place; then the global state is put back for the next test.
    h_.reset();
    game::frame::LanguageManager::chosenLanguage = "_en";
    engine::AssetCatalog::SetLocationTransform({});
    engine::AssetCatalog::SetWebRequestHook({});
    Settings::Reset();
    engine::Application::Reset();
  }

  // Scripting the same path again replaces the reply, which lets one test go through several
  // configurations.
  void ScriptConfig(const nlohmann::json& reply) {
    server_.Script("/api/update/config", {.body = reply.dump(), .contentType = "application/json"});
  }
  // Builds the version block for the platform that the request names, android. A minimum above the
  // app's version forces the update; a latest above it only offers one.
  static nlohmann::json Config(std::string min, std::string latest) {
    return {{"android",
             {{"minAppVersion", min},
              {"latestAppVersion", latest},
              {"updateUrl", "https://store.example/app"}}}};
  }
  // Adds the remote content, pointing at this test's own server. The configuration is taken by
  // value, so the caller's object stays as it was.
  nlohmann::json WithContent(nlohmann::json config) {
    config["addressables"] = {{"remoteBaseUrl", server_.Url("/cdn2/")},
                              {"catalogName", "catalog_2024"}};
    return config;
  }
  // The routine runs up to its first wait inside this call; after that it moves on only as frames
  // are stepped.
  void Start() {
    auto& m = UpdateManager::Instance();
    m.StartRoutine(m.RunRoutine());
  }
  // Gives up after 20 seconds, so callers assert the result instead of hanging on a condition that
  // never comes true.
  bool RunUntil(const std::function<bool()>& done) {
    return engine::testing::RunUntilNetwork(*h_, done, std::chrono::seconds(20));
  }
  // Null until a run has brought up its dialog, so conditions polled from the start check the
  // pointer first.
  UpdateDialogController* Dialog() { return UpdateManager::Instance().dialog.Get(); }
  std::string Text(const char* name) {
    auto* obj = engine::GameObject::Find(std::string("Canvas/ConfirmPopUp/") + name);
    auto* label = obj ? obj->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return label ? label->text() : "<none>";
  }
  // Relies on Find passing over inactive objects: a hidden button counts as not shown.
  bool Shown(const char* name) {
    return engine::GameObject::Find(std::string("Canvas/ConfirmPopUp/") + name) != nullptr;
  }
  // The test must have emplaced input_ before its first click.
  bool Click(const char* name) {
    return input_->ClickButton(std::string("Canvas/ConfirmPopUp/") + name);
  }

  LoopbackServer server_;
  engine::testing::TempFolder data_;
  // Optional because the harness must be built after SetUp has written the settings, not together
  // with the fixture.
  std::optional<engine::testing::Harness> h_;
  std::optional<engine::testing::InputDriver> input_;
};

TEST_F(UpdateFlowTest, WrappedConfigUpdatesCatalogueThroughTheTransformAndDownloads) {
  // The minimum lies below 1.2.3 and the latest equals it, so no version dialog comes up and the
  // flow goes straight to the content. The reply is wrapped in "data" here; the other tests send
  // it bare.
  ScriptConfig({{"data", WithContent(Config("1.0", "1.2.3"))}});
  Start();
  std::vector<std::string> texts;
  ASSERT_TRUE(RunUntil([&] {
    // The condition is polled again and again; a text is kept only when it differs from the last
    // one, which leaves the sequence of messages shown.
    if (Shown("ContentTxt") && (texts.empty() || texts.back() != Text("ContentTxt")))
      texts.push_back(Text("ContentTxt"));
    return UpdateManager::CanProceedToNextScene();
  }));
  EXPECT_FALSE(h_->LogContains("[UpdateManager] 更新流程未成功完成"));
  EXPECT_THAT(texts, ::testing::Contains(HasSubstr("正在检查资源更新...")));
  // Progress is written into the message the frame it is shown.
  EXPECT_THAT(texts, ::testing::Contains("正在计算下载大小..."));
  // The size comes from the fixture's remote content, so changing those bundles changes this text.
  EXPECT_THAT(texts, ::testing::Contains("需下载资源大小：121 B，开始下载... (0%)"));
  // The permission to go on may come before the run has ended; the checks on the dialog below need
  // the run to be over.
  ASSERT_TRUE(RunUntil([] { return !UpdateManager::IsRunning; }));

  auto requests = server_.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].path, "/api/update/config");
  EXPECT_EQ(requests[0].query, "platform=android&app=com.test.app&ver=1.2.3&channel=honor");
  std::vector<std::string> paths;
  for (const auto& r : requests) paths.push_back(r.path);
  // A superset, because order, repeats and further requests do not matter. The bundle paths show
  // that content went through the transform to /cdn2.
  EXPECT_THAT(paths,
              ::testing::IsSupersetOf({"/cdn2/catalog_2024.hash", "/cdn2/catalog_2024.json",
                                       "/cdn2/bundles/cover.png", "/cdn2/bundles/page1.txt"}));
  EXPECT_FALSE(Dialog()->IsVisible());
  // The request hook gives catalogue requests their time-out.
  EXPECT_TRUE(static_cast<bool>(engine::AssetCatalog::webRequestHook()));
}

TEST_F(UpdateFlowTest, ForcedUpdateShowsTheChannelStoreAndNeverCloses) {
  // 1.2.10 is above 1.2.3 as numbers though not as text, so the minimum forces the update.
  ScriptConfig(Config("1.2.10", ""));
  input_.emplace(*h_);
  Start();
  ASSERT_TRUE(RunUntil([this] { return Dialog() && Dialog()->IsVisible(); }));
  h_->Step(2);
  EXPECT_EQ(Text("TitleTxt"), "版本更新");
  EXPECT_EQ(Text("ContentTxt"), "发现新版本，需更新至 1.2.10 及以上方可继续使用。");
  EXPECT_FALSE(Shown("CancelBtn"));
  ASSERT_TRUE(Click("ConfirmBtn"));
  // The second click finds the dialog still up and opens the store again. The address is the
  // store's own scheme, not the updateUrl of the configuration.
  ASSERT_TRUE(Click("ConfirmBtn"));
  EXPECT_EQ(engine::Application::openedUrls(),
            (std::vector<std::string>{"appmarket://details?id=com.test.app",
                                      "appmarket://details?id=com.test.app"}));
  // 200 s is well past the two minutes after which the retry dialog skips by itself.
  h_->RunFor(200);  // no time limit on a forced update
  EXPECT_TRUE(Dialog()->IsVisible());
  EXPECT_FALSE(UpdateManager::CanProceedToNextScene());
}

TEST_F(UpdateFlowTest, OptionalUpdateCancelGoesOnAndConfirmEndsInTheRetryDialog) {
  ScriptConfig(WithContent(Config("", "1.3")));
  input_.emplace(*h_);
  Start();
  ASSERT_TRUE(RunUntil([this] { return Dialog() && Dialog()->IsVisible(); }));
  h_->Step(1);
  EXPECT_EQ(Text("ContentTxt"), "发现新版本：1.3\n是否现在更新？（当前版本：1.2.3）");
  ASSERT_TRUE(Click("ConfirmBtn"));
  // Confirming opens the store once and ends the attempt without success, which is why the retry
  // dialog follows.
  ASSERT_TRUE(RunUntil([this] { return Text("TitleTxt") == "更新异常"; }));
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
  EXPECT_EQ(Text("ConfirmBtn"), "重试");
  EXPECT_EQ(Text("CancelBtn"), "跳过");

  // Retry: the next attempt offers the update again; cancel goes on to content.
  ASSERT_TRUE(Click("ConfirmBtn"));
  h_->Step(1);
  EXPECT_EQ(Text("ContentTxt"), "准备重新检查更新...");
  // The title is still that of the retry dialog at first, so its change marks the new attempt's
  // offer.
  ASSERT_TRUE(RunUntil([this] { return Text("TitleTxt") == "版本更新"; }));
  ASSERT_TRUE(Click("CancelBtn"));
  ASSERT_TRUE(RunUntil([] { return UpdateManager::CanProceedToNextScene(); }));
  EXPECT_FALSE(Dialog()->IsVisible());
}

TEST_F(UpdateFlowTest, FailedAttemptSkipsByButtonOrAfterTwoMinutes) {
  server_.Script("/api/update/config", {.status = 500, .body = "down"});
  input_.emplace(*h_);
  Start();
  ASSERT_TRUE(RunUntil([this] { return Text("TitleTxt") == "更新异常"; }));
  EXPECT_TRUE(h_->LogContains("[UpdateManager] 获取更新配置失败: HTTP错误: ", LogLevel::Error));
  // The wait above ends as the dialog appears, so 119 s and then 2 s more fall on either side of
  // the 120 s limit.
  h_->RunFor(119);
  EXPECT_FALSE(UpdateManager::CanProceedToNextScene());
  h_->RunFor(2);
  EXPECT_TRUE(UpdateManager::CanProceedToNextScene());
  EXPECT_TRUE(h_->LogContains("等待用户选择超时（2分钟），自动跳过", LogLevel::Warning));
  EXPECT_TRUE(Dialog()->IsVisible());  // stays until the scene goes

  // A second run: skip by button while the loop runs leaves the dialog up.
  Start();
  // The first run left the permission given and its dialog up, so the button alone would prove
  // nothing; the withdrawn permission shows that the new run is under way.
  ASSERT_TRUE(
      RunUntil([this] { return !UpdateManager::CanProceedToNextScene() && Shown("CancelBtn"); }));
  ASSERT_TRUE(Click("CancelBtn"));
  ASSERT_TRUE(RunUntil([] { return !UpdateManager::IsRunning; }));
  EXPECT_TRUE(UpdateManager::CanProceedToNextScene());
  EXPECT_TRUE(Dialog()->IsVisible());
}

TEST_F(UpdateFlowTest, UnansweredRequestTimesOutAfterSixtySeconds) {
  // Keeps the general HTTP time-out far away, so that the limit seen here is the flow's own 60 s:
  // nothing is logged at 59 s, the error is there at 61 s.
  Settings::Set("httpTimeoutSeconds", 1000);
  server_.Script("/api/update/config", {.hang = true});
  Start();
  h_->RunFor(59);
  EXPECT_FALSE(h_->LogContains("获取更新配置超时"));
  h_->RunFor(2);
  EXPECT_TRUE(h_->LogContains("[UpdateManager] 获取更新配置超时", LogLevel::Error));
  server_.Stop();
}

// The limits count real time: a paused game (time scale 0) still times out.
TEST_F(UpdateFlowTest, TimeLimitsRunOnTheRealClockWhileGameTimeStands) {
  Settings::Set("httpTimeoutSeconds", 1000);
  server_.Script("/api/update/config", {.hang = true});
  h_->SetTimeScale(0);
  Start();
  h_->RunFor(59);
  EXPECT_FALSE(h_->LogContains("获取更新配置超时"));
  h_->RunFor(2);
  EXPECT_TRUE(h_->LogContains("[UpdateManager] 获取更新配置超时", LogLevel::Error));
  // The request timed out at about 60 s. At 61 + 117 = 178 s the dialog's 120 s are not yet over;
  // at 182 s they are.
  h_->RunFor(117);  // the retry dialog came up within the last two seconds
  EXPECT_FALSE(UpdateManager::CanProceedToNextScene());
  h_->RunFor(4);
  EXPECT_TRUE(h_->LogContains("等待用户选择超时（2分钟），自动跳过", LogLevel::Warning));
  EXPECT_TRUE(UpdateManager::CanProceedToNextScene());
  server_.Stop();
}

TEST_F(UpdateFlowTest, UnsafeContentValuesFailTheAttempt) {
  struct {
    // Each row breaks one value and keeps the other valid, so the logged error can come only from
    // the value under test.
    std::string base, name, error;
  } cases[] = {{"http://plain.example/", "catalog_2024", "remoteBaseUrl 必须是 https 地址"},
               {"https://ok.example/", "../../x", "catalogName 无效"}};
  for (const auto& c : cases) {
    auto config = Config("", "");
    config["addressables"] = {{"remoteBaseUrl", c.base}, {"catalogName", c.name}};
    ScriptConfig(config);
    auto& m = UpdateManager::Instance();
    bool succeeded = false;
    bool ended = false;
    // The pointers are passed as parameters because a coroutine copies its parameters into its
    // frame, while captures would go with the temporary lambda at the end of this statement.
    // Calling RunUpdateFlow directly leaves out the retry dialog, so the attempt simply ends.
    m.StartRoutine([](UpdateManager* m, bool* s, bool* e) -> engine::Routine {
      co_await m->RunUpdateFlow([s] { *s = true; });
      *e = true;
    }(&m, &succeeded, &ended));
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(h_->LogContains(c.error, LogLevel::Error)) << c.error;
  }
  // A refused configuration must leave no transform behind, or later content requests would go to
  // the refused address.
  EXPECT_FALSE(static_cast<bool>(engine::AssetCatalog::locationTransform()));
}

TEST_F(UpdateFlowTest, StalledDownloadIsDroppedAndTheAttemptSucceeds) {
  // A hook without a time-out, so the hanging bundle stalls instead of failing.
  engine::AssetCatalog::SetWebRequestHook([](engine::WebRequest&) {});
  server_.Script("/cdn2/bundles/page1.txt", {.hang = true});
  ScriptConfig(WithContent(Config("", "")));
  Start();
  // The stall can start only once the remote catalogue is in use, so the 59 s are counted from
  // here.
  ASSERT_TRUE(RunUntil([this] { return h_->LogContains("Applied the remote catalogue"); }));
  h_->RunFor(59);
  EXPECT_FALSE(h_->LogContains("下载停滞"));
  ASSERT_TRUE(RunUntil([] { return UpdateManager::CanProceedToNextScene(); }));
  EXPECT_TRUE(h_->LogContains("[UpdateManager] 下载停滞 (Common)", LogLevel::Error));
  // A stalled download is logged as an error, yet the attempt still counts as successful.
  EXPECT_FALSE(h_->LogContains("更新流程未成功完成"));
  server_.Stop();
}

TEST_F(UpdateFlowTest, SecondRunReturnsAtOnce) {
  server_.Script("/api/update/config", {.hang = true});
  Start();
  // No frame is stepped between the two calls: the first has already set IsRunning, so the second
  // only logs its warning and leaves the first running.
  Start();
  EXPECT_TRUE(
      h_->LogContains("[UpdateManager] 更新流程已在运行中，跳过重复调用", LogLevel::Warning));
  EXPECT_TRUE(UpdateManager::IsRunning);
  server_.Stop();
}

}  // namespace
