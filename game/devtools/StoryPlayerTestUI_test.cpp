// The story harness: what its set-up builds, showing and hiding the panel,
// play and stop against the story player, and its bounded log view.
#include "game/devtools/StoryPlayerTestUI.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/EngineFind.h"
#include "engine/core/Query.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/devtools/StoryPlayerSceneSetup.h"
#include "game/stories/player/StoryPlayer.h"

using StoryPlayerModule::StoryPlayerSceneSetup;
using StoryPlayerModule::StoryPlayerTestUI;

namespace {

// Counts log entries at any level that contain the fragment, one per entry.
int LogCount(std::string_view fragment) {
  int n = 0;
  for (const auto& e : engine::Log::Recent()) n += e.text.find(fragment) != std::string::npos;
  return n;
}

// Starts a scene that holds only the set-up component, whose Awake builds the panel under test.
// Members are destroyed in reverse order, so the harness goes before the temporary folder it works
// in.
class StoryHarnessTest : public ::testing::Test {
 protected:
  StoryHarnessTest() {
    // The data folder is set before Launch so that the run starts out with the temporary one.
    engine::Settings::Set("dataDir", data.path().string());
    h.RegisterScene("Test", 0, [](engine::Scene&) {
      engine::GameObject::Create("Setup")->AddComponent<StoryPlayerSceneSetup>();
    });
    h.Launch();
    // This step lets the panel's Start run, so the tests see the state after both the set-up and
    // Start have asked for the interface.
    h.Step();
    ui = engine::FindObjectOfType<StoryPlayerTestUI>(true);
  }
  ~StoryHarnessTest() override {
    // The destructor body runs before the members are destroyed, so the preferences are closed
    // while their folder still exists.
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  std::string Status() const { return ui->statusText->text(); }

  engine::testing::TempFolder data;
  engine::testing::Harness h;
  StoryPlayerTestUI* ui = nullptr;
};

TEST_F(StoryHarnessTest, SetupBuildsOneInterfaceHiddenBehindItsToggle) {
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<engine::ui::EventSystem>(true).size(), 1u);
  int canvases = 0, toggles = 0;
  // Inactive objects are included, so a duplicate that is hidden would be counted too.
  for (auto* obj : engine::Query::Objects(engine::Query::Inactive::Include)) {
    canvases += obj->name() == "StoryPlayerTestCanvas";
    toggles += obj->name() == "TestUI_Toggle";
  }
  EXPECT_EQ(canvases, 1);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(LogCount("StoryPlayer 测试界面已创建"), 1);  // the panel's own Start built nothing more
  EXPECT_EQ(Status(), "状态：准备就绪 - 点击播放测试剧情");
  EXPECT_FALSE(ui->testPanelRoot->activeSelf());

  engine::testing::InputDriver input(h);
  ASSERT_TRUE(input.ClickButton("Setup/StoryPlayerTestUI/StoryPlayerTestCanvas/TestUI_Toggle"));
  EXPECT_TRUE(ui->testPanelRoot->activeSelf());
  EXPECT_EQ(LogCount("已显示测试面板"), 1);
  // The button showed the panel and the key hides it, which proves that both drive the same
  // toggle.
  input.PressKey(engine::KeyCode::F1);
  EXPECT_FALSE(ui->testPanelRoot->activeSelf());
  EXPECT_EQ(LogCount("已隐藏测试面板"), 1);

  // A second set-up finds both and makes nothing.
  engine::Log::Clear();
  engine::FindObjectOfType<StoryPlayerSceneSetup>(true)->SetupScene();
  EXPECT_EQ(LogCount("EventSystem 已存在"), 1);
  EXPECT_EQ(LogCount("测试UI已存在"), 1);
}

TEST_F(StoryHarnessTest, EmptyAndUnknownIdsNeverReachThePlayer) {
  ui->storyIdInput->SetText("");
  ui->OnPlayClicked();
  EXPECT_EQ(LogCount("错误：请输入故事ID"), 1);
  EXPECT_EQ(Status(), "状态：准备就绪 - 点击播放测试剧情");

  // An id no story has is an error, never a finish.
  for (const char* id : {"no_such_story", "../settings"}) {
    // Clearing the log makes the counts below apply to this id alone.
    engine::Log::Clear();
    ui->storyIdInput->SetText(id);
    ui->OnPlayClicked();
    EXPECT_EQ(LogCount(std::string("开始播放剧情：") + id), 1);
    EXPECT_EQ(LogCount("剧情播放完成"), 0);
    int errors = 0;
    for (const auto& e : engine::Log::Recent())
      errors += e.level == engine::LogLevel::Error &&
                e.text == std::string("[StoryPlayerTestUI] 错误：没有这个故事ID：") + id;
    EXPECT_EQ(errors, 1);
    EXPECT_NE(ui->logText->text().find(std::string("错误：没有这个故事ID：") + id), std::string::npos);
    EXPECT_EQ(Status(), "状态：播放失败");
    // No player instance exists, so the id was refused before Play was called.
    EXPECT_EQ(StoryPlayerModule::StoryPlayer::Instance(), nullptr);
  }
}

TEST_F(StoryHarnessTest, AStoryPlayedToItsEndIsReportedFinishedOnce) {
  ui->OnPlayClicked();  // sample_story
  h.Step();
  auto* player = StoryPlayerModule::StoryPlayer::Instance();
  ASSERT_NE(player, nullptr);
  // Each round skips one story node and gives the player five steps to move on. The limit of 200
  // rounds keeps a story that never ends from hanging the test; the checks below would then fail.
  for (int i = 0; i < 200 && player->IsPlaying(); ++i) {
    player->SkipCurrentNode();
    h.Step(5);
  }
  EXPECT_EQ(LogCount("剧情播放完成"), 1);
  EXPECT_EQ(Status(), "状态：播放完成");
}

TEST_F(StoryHarnessTest, PlaysAKnownStoryAndStopsItWithoutAFinish) {
  ui->OnPlayClicked();  // the default id, sample_story
  h.Step();
  ASSERT_NE(StoryPlayerModule::StoryPlayer::Instance(), nullptr);
  EXPECT_TRUE(StoryPlayerModule::StoryPlayer::Instance()->IsPlaying());
  EXPECT_EQ(Status(), "状态：正在播放...");
  ui->OnStopClicked();
  // Three more steps give a late finish callback the chance to show up before its absence is
  // checked.
  h.Step(3);
  EXPECT_EQ(Status(), "状态：已停止");
  EXPECT_EQ(LogCount("剧情播放完成"), 0);

  // Cleaning up stops the player and removes the panel.
  ASSERT_TRUE(engine::FindObjectOfType<StoryPlayerSceneSetup>(true)->RunCommand("清理场景"));
  h.Step();
  EXPECT_EQ(engine::FindObjectOfType<StoryPlayerTestUI>(true), nullptr);
  EXPECT_EQ(LogCount("[StoryPlayerSceneSetup] 已移除测试UI"), 1);
}

// The 200 lines hold at least 2890 units even without their clock text. The first cut comes just
// past 2000 and the next after some 500 more, so two cuts are certain.
TEST_F(StoryHarnessTest, TheLogViewKeepsTheLast1500CharactersPast2000) {
  int cuts = 0, previous = 0;
  for (int i = 0; i < 200; ++i) {
    ui->LogMessage("line " + std::to_string(i) + " 中文");
    const std::string& shown = ui->logText->text();
    int length = engine::Strings::Utf16Length(shown);
    EXPECT_LE(length, StoryPlayerTestUI::kLogLimit);
    // The view only grows between cuts, so a shorter text than last time marks one.
    if (length < previous) {  // just cut: exactly the last 1500, the newest line whole
      ++cuts;
      EXPECT_EQ(length, StoryPlayerTestUI::kLogKeep);
      EXPECT_NE(shown.find("line " + std::to_string(i) + " 中文\n"), std::string::npos);
      EXPECT_EQ(shown.substr(shown.size() - 1), "\n");
    }
    previous = length;
  }
  EXPECT_GE(cuts, 2);
  EXPECT_EQ(LogCount("[StoryPlayerTestUI] line 0 中文"), 1);  // the platform log has them all
}

// The flag is cleared in the scene callback, before Start can read it, so no canvas is made.
// Update then ignores the key, and neither the toggle nor its message happens.
TEST(StoryHarnessBeforeBuild, F1DoesNothingWithoutAnInterface) {
  engine::testing::Harness h;
  h.RegisterScene("Test", 0, [](engine::Scene&) {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<StoryPlayerTestUI>();
    ui->createUIOnStart = false;
  });
  h.Launch();
  engine::testing::InputDriver input(h);
  input.PressKey(engine::KeyCode::F1);
  EXPECT_FALSE(h.LogContains("测试面板"));
  EXPECT_EQ(engine::GameObject::Find("StoryPlayerTestCanvas"), nullptr);
}

}  // namespace
