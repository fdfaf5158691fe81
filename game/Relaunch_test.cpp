// The game launched twice in one process, as benchmarks and tests do: the
// first launch is torn down while its update check is still under way, and
// the second, on a data folder of its own, starts as a new process would.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/store/StagesParser.h"
#include "tests/support/LaunchServers.h"
#include "tests/support/RunUntilNetwork.h"

namespace {

constexpr const char* kAgree = "PrivacyDialog/Panel/AgreeBtn";

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

class RelaunchTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
    TearDownLaunch();
  }

  // A launch on the data folder `name`, consent given there, `coins` saved;
  // without them, a folder as a first run leaves it.
  void Launch(const std::string& name, std::optional<int> coins, bool consent = true) {
    engine::Settings::Reset();
    servers.ApplySettings();
    engine::Settings::Set("dataDir", (folder / name).string());
    engine::Settings::Set("deviceId", "RAW-ANDROID-ID-" + name);
    engine::Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
    engine::Application::Reset();
    if (consent) engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
    if (coins) engine::PlayerPrefs::SetInt("TotalMoney", *coins);
    engine::PlayerPrefs::Save();
    h.emplace();
    game::RegisterAll();
    h->Launch();
    input.emplace(*h);
  }
  bool Agree() {
    return RunUntil([] { return engine::GameObject::Find(kAgree) != nullptr; }) &&
           input->ClickButton(kAgree);
  }
  // What the benchmarks do between launches, and nothing more.
  void TearDownLaunch() {
    input.reset();
    h.reset();
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
    engine::Application::Reset();
  }
  bool RunUntil(const std::function<bool()>& done) {
    return engine::testing::RunUntilNetwork(*h, done, std::chrono::seconds(20));
  }

  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers{folder.path()};
  std::optional<engine::testing::Harness> h;
  std::optional<engine::testing::InputDriver> input;
};

TEST_F(RelaunchTest, ALaunchTornDownMidUpdateLeavesTheNextOneToStartClean) {
  Launch("first", 700);
  ASSERT_TRUE(RunUntil([this] { return h->LogContains("[UpdateManager] 开始一轮更新尝试"); }));
  ASSERT_NE(Active(), "MainScene") << "the update check is still under way";
  TearDownLaunch();
  engine::Log::Clear();

  Launch("second", 40);
  ASSERT_TRUE(RunUntil([] { return Active() == "MainScene"; }));
  EXPECT_FALSE(h->LogContains("更新流程已在运行中"));
  EXPECT_EQ(game::frame::StagesParser::currentMoney, 40) << "the second folder's coins";
  TearDownLaunch();

  // A launch that reached the hub, then another: the hub opens again, once
  // this launch's own update check is through.
  engine::Log::Clear();
  Launch("third", 5);
  bool checkedFirst = false;
  ASSERT_TRUE(RunUntil([&] {
    if (Active() != "MainScene") return false;
    checkedFirst = h->LogContains("[UpdateManager] 更新流程成功完成");
    return true;
  }));
  EXPECT_TRUE(checkedFirst);
  EXPECT_EQ(game::frame::StagesParser::currentMoney, 5);
}

// What one launch was given is not the next one's: a first run on a fresh
// folder after a launch that was agreed to and held coins asks again, holds
// none, and its events start a session of their own.
TEST_F(RelaunchTest, AFreshFolderAfterAnAgreedLaunchAsksAgainAndHoldsNothing) {
  Launch("agreed", 700, /*consent=*/false);
  ASSERT_TRUE(Agree());
  ASSERT_TRUE(RunUntil([] { return Active() == "MainScene"; }));
  EXPECT_EQ(game::frame::StagesParser::currentMoney, 700);
  TearDownLaunch();
  engine::Log::Clear();

  Launch("fresh", std::nullopt, /*consent=*/false);
  ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find(kAgree) != nullptr; }));
  h->RunFor(2);
  auto* dialog = engine::FindObjectOfType<game::frame::PrivacyDialogController>(true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(Active(), "_PrepareManagersScene");
  EXPECT_FALSE(h->LogContains("[AnalyticsTrigger] app_start")) << "nothing before consent";
  EXPECT_EQ(game::frame::StagesParser::currentMoney, 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalMoney", -1), 0) << "the fresh store's default";

  ASSERT_TRUE(input->ClickButton(kAgree));
  ASSERT_TRUE(RunUntil([] { return Active() == "MainScene"; }));
  EXPECT_TRUE(h->LogContains("[Analytics] Initialize done. baseUrl="));
}

}  // namespace
