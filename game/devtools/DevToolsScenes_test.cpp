// The developer scenes exist only with developer mode on; then the panels
// come with their drawn buttons and the console beside them.
#include "game/devtools/DevToolsScenes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/console/LogConsole.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/devtools/Auth_Test.h"
#include "game/devtools/Quiz_Test.h"
#include "game/devtools/StoryPlayerTestUI.h"

namespace {

// Each test calls Start once to choose the setting, then drives scenes through the harness.
class DevToolsScenesTest : public ::testing::Test {
 protected:
  // The order matters: Register reads developerMode, so the setting must be in place first, and
  // the tests register their scenes before launching.
  void Start(bool developerMode) {
    engine::Settings::Set("dataDir", data.path().string());
    engine::Settings::Set("developerMode", developerMode);
    h.RegisterScene("Boot", 0, [](engine::Scene&) {});
    game::devtools::Register();
    h.Launch();
  }
  // This body runs before the members are destroyed, so the preferences are closed while the
  // temporary folder still exists.
  ~DevToolsScenesTest() override {
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  // Declared before the harness and therefore destroyed after it.
  engine::testing::TempFolder data;
  engine::testing::Harness h;
};

TEST_F(DevToolsScenesTest, WithDeveloperModeOffNothingReachesThePanels) {
  Start(false);
  for (auto scene : {game::devtools::kAuthTestScene, game::devtools::kQuizTestScene,
                     game::devtools::kStoryPlayerTestScene})
    EXPECT_FALSE(engine::SceneManager::IsRegistered(scene)) << scene;
  // A builder reached some other way refuses too.
  game::devtools::BuildAuthTestScene();
  // The builders are called directly here to reach the check inside them, which Register's early
  // return does not exercise.
  game::devtools::BuildStoryPlayerTestScene();
  EXPECT_EQ(engine::FindObjectOfType<game::devtools::Auth_Test>(true), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<StoryPlayerModule::StoryPlayerTestUI>(true), nullptr);
  EXPECT_TRUE(h.LogContains("仅在开发者模式下可用", engine::LogLevel::Error));
}

TEST_F(DevToolsScenesTest, TheGatewayPanelSceneHasItsButtonsBoundAndTheConsoleShown) {
  Start(true);
  h.LoadScene(game::devtools::kAuthTestScene);
  h.Step();
  auto* panel = engine::FindObjectOfType<game::devtools::Auth_Test>(true);
  ASSERT_NE(panel, nullptr);
  // LogPanelBindings writes this word for an empty slot.
  EXPECT_FALSE(h.LogContains("未绑定"));
  EXPECT_NE(engine::GameObject::Find(engine::LogConsole::kCanvasName), nullptr);
  engine::testing::InputDriver input(h);
  // The path is the canvas name plus the label with "Button" appended, as PanelCanvas and
  // PanelButton name their objects.
  ASSERT_TRUE(input.ClickButton("Canvas/登出Button"));
  EXPECT_TRUE(h.LogContains("🔘 登出按钮被点击"));
  EXPECT_TRUE(h.LogContains("⚠️ 请先执行登录测试"));  // nothing cached, nothing sent
  // The console shows what the panel logged.
  EXPECT_TRUE(engine::LogConsole::Find()->ShownText().find("🔘 登出按钮被点击") != std::string::npos);
}

TEST_F(DevToolsScenesTest, TheQuizAndStoryScenesBuildTheirPanels) {
  Start(true);
  h.LoadScene(game::devtools::kQuizTestScene);
  h.Step();
  EXPECT_NE(engine::FindObjectOfType<game::devtools::Quiz_Test>(true), nullptr);
  // Start logs this from the slot itself, so the check fails if the builder had not filled the
  // slot by then.
  EXPECT_TRUE(h.LogContains("完整流程测试按钮: 已绑定"));
  h.LoadScene(game::devtools::kStoryPlayerTestScene);
  h.Step();
  EXPECT_NE(engine::GameObject::Find("StoryPlayerTestCanvas"), nullptr);
}

}  // namespace
