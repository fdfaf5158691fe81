// The update dialog on the first scene's popup: hidden at start, progress
// written into the message, and what each button does without the loop.
#include "game/frame/update/UpdateDialogController.h"

#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Text.h"
#include "game/frame/ui/ConfirmPopUp.h"
#include "game/frame/update/UpdateManager.h"

using game::frame::UpdateDialogController;
using game::frame::UpdateManager;

namespace {

class UpdateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    UpdateManager::CanProceedToNextScene = false;
    UpdateManager::IsRunning = false;
    h_.RegisterScene("_PrepareManagersScene", 0,
                     [](engine::Scene&) { game::frame::CreateConfirmPopUp(); });
    h_.Launch();
    dialog_ = engine::GameObject::Create("UpdateDialog")->AddComponent<UpdateDialogController>();
  }
  void TearDown() override { engine::Application::Reset(); }

  std::string Content() {
    auto* obj = engine::GameObject::Find("Canvas/ConfirmPopUp/ContentTxt");
    return obj ? obj->GetComponent<engine::ui::Text>()->text() : "<hidden>";
  }
  bool Shown(const char* button) {
    return engine::GameObject::Find(std::string("Canvas/ConfirmPopUp/") + button) != nullptr;
  }

  engine::testing::Harness h_;
  engine::testing::InputDriver input_{h_};
  UpdateDialogController* dialog_ = nullptr;
};

TEST_F(UpdateDialogTest, StartsHiddenAndWritesProgressIntoTheMessage) {
  EXPECT_TRUE(dialog_->isInitialized());
  EXPECT_FALSE(dialog_->IsVisible());
  dialog_->SetProgress(0.5f);  // inactive popup: nothing
  EXPECT_EQ(Content(), "<hidden>");

  dialog_->ShowProgress("下载中");
  struct {
    float value;
    const char* text;
  } cases[] = {{0.2f, "下载中 (20%)"}, {0.375f, "下载中 (38%)"}, {0.125f, "下载中 (12%)"}};
  for (const auto& c : cases) {
    dialog_->SetProgress(c.value);
    EXPECT_EQ(Content(), c.text);
  }
  EXPECT_FALSE(Shown("ConfirmBtn"));
  EXPECT_FALSE(Shown("CancelBtn"));
}

TEST_F(UpdateDialogTest, ButtonsWithoutTheUpdateLoop) {
  dialog_->ShowErrorWithRetry(
      "失败", [] {}, nullptr);
  h_.Step();
  EXPECT_TRUE(Shown("ConfirmBtn"));
  EXPECT_FALSE(Shown("CancelBtn"));  // no skip action

  bool cancelled = false;
  dialog_->ShowOptionalUpdate(
      "新版本", nullptr, [&] { cancelled = true; }, "https://s.example/a");
  h_.Step();
  ASSERT_TRUE(input_.ClickButton("Canvas/ConfirmPopUp/ConfirmBtn"));  // no action: the link
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>{"https://s.example/a"});
  ASSERT_TRUE(input_.ClickButton("Canvas/ConfirmPopUp/CancelBtn"));
  // The loop is not running, so the cancel lets the app go on and closes.
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(UpdateManager::CanProceedToNextScene);
  EXPECT_FALSE(dialog_->IsVisible());
}

}  // namespace
