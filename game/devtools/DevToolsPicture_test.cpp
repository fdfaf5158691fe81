// The console and the story harness drawn offscreen over the hub by the
// window front end, as a developer sees them. With DEVTOOLS_SCREENSHOT_DIR
// set the frames are also saved there (docs/developer/).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/console/LogConsole.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/testing/TempFolder.h"
#include "game/devtools/DebugConsoleTapActivator.h"
#include "game/devtools/DevToolsScenes.h"
#include "game/devtools/StoryPlayerSceneSetup.h"
#include "game/devtools/StoryPlayerTestUI.h"
#include "game/maps/testing/MapsStage.h"

namespace game::devtools {
namespace {

// Walks through three views in one run, the console, the story harness and the gateway panel, and
// saves a frame of each. The checks between them make sure that the view is really there or really
// gone.
TEST(DevToolsPicture, TheConsoleAndTheStoryHarnessOverTheHub) {
  // Declared first and so destroyed last, after the stage in the inner block has shut down.
  engine::testing::TempFolder data;
  // Set before the launch, so that the run keeps its data in the temporary folder.
  engine::Settings::Set("dataDir", data.path().string());
  engine::Settings::Set("developerMode", true);
  {
    maps::testing::MapsStage stage;
    Register();
    if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    engine::testing::Harness& h = stage.h;
    engine::testing::InputDriver input(h);
    h.LoadScene("MainScene");
    h.RunFor(0.5);
    // The console starts hidden, so the full gesture is needed before it can appear in the frame.
    for (int i = 0; i < DebugConsoleTapActivator::RequiredTapCount; ++i) input.Tap({12, 708});
    ASSERT_NE(engine::GameObject::Find(engine::LogConsole::kCanvasName), nullptr);
    engine::Log::Info("[Quiz_Test 12:00:00] ✅ 已检测到Token，长度: …(212)");
    engine::Log::Warning("【中文日志测试】你好，世界，DebugLogManager 是否正确显示这条中文信息？");
    h.Step(2);
    stage.Shoot("DEVTOOLS_SCREENSHOT_DIR", "console-over-hub.png");

    auto* setup = engine::GameObject::Create("StoryPlayerSceneSetup")
                      ->AddComponent<StoryPlayerModule::StoryPlayerSceneSetup>();
    auto* ui = engine::FindObjectOfType<StoryPlayerModule::StoryPlayerTestUI>(true);
    ASSERT_NE(ui, nullptr);
    ui->ToggleTestPanel();
    // An id without a story makes the harness show how it answers a failed lookup.
    ui->storyIdInput->SetText("no_such_story");
    ui->OnPlayClicked();
    h.Step(2);
    stage.Shoot("DEVTOOLS_SCREENSHOT_DIR", "story-harness-over-hub.png");
    setup->CleanupScene();
    // The objects go away with the next step, so the check has to wait for it.
    h.Step();
    EXPECT_EQ(engine::FindObjectOfType<StoryPlayerModule::StoryPlayerTestUI>(true), nullptr);

    h.LoadScene(kAuthTestScene);
    h.Step(3);
    stage.Shoot("DEVTOOLS_SCREENSHOT_DIR", "gateway-panel.png");
    // Closes the store while its folder still exists.
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::devtools
