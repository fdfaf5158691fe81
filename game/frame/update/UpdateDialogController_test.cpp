// The update dialog on the first scene's popup: hidden at start, progress
// written into the message, and what each button does without the loop.
#include "game/frame/update/UpdateDialogController.h"

#include <gtest/gtest.h>

#include "engine/device/Application.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/ui/ConfirmPopUp.h"
#include "game/frame/update/UpdateManager.h"

using game::frame::LanguageManager;
using game::frame::UpdateDialogController;
using game::frame::UpdateManager;

namespace {

class UpdateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    UpdateManager::HoldProceed();
    UpdateManager::IsRunning = false;
    h_.RegisterScene("_PrepareManagersScene", 0,
                     [](engine::Scene&) { game::frame::CreateConfirmPopUp(); });
    h_.Launch();
    dialog_ = engine::GameObject::Create("UpdateDialog")->AddComponent<UpdateDialogController>();
  }
  void TearDown() override {
    engine::Application::Reset();
    LanguageManager::chosenLanguage = "_en";
    LanguageManager::RefreshTexts();  // the English texts for whatever runs next
  }

  std::string Content() {
    auto* obj = engine::GameObject::Find("Canvas/ConfirmPopUp/ContentTxt");
    return obj ? obj->GetComponent<engine::ui::Text>()->text() : "<hidden>";
  }
  std::string Label(const char* path) {
    auto* obj = engine::GameObject::Find(std::string("Canvas/ConfirmPopUp/") + path);
    return obj ? obj->GetComponent<engine::ui::Text>()->text() : "<hidden>";
  }
  // As the hub's language flag does.
  void Choose(const char* language) {
    LanguageManager::chosenLanguage = language;
    LanguageManager::RefreshTexts();
    h_.Step();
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
  EXPECT_TRUE(UpdateManager::CanProceedToNextScene());
  EXPECT_FALSE(dialog_->IsVisible());
}

// Title, message, its percentage and the buttons are said in the chosen
// language and follow a change of it while the dialog is up.
TEST_F(UpdateDialogTest, EveryTextFollowsTheLanguage) {
  Choose("_en");
  dialog_->ShowForceUpdate({"发现新版本：{0}，请更新后继续使用。", {"1.3"}}, "");
  h_.Step();
  EXPECT_EQ(Label("TitleTxt"), "New Version");
  EXPECT_EQ(Content(), "A new version is out: 1.3. Please update it to go on playing.");
  EXPECT_EQ(Label("ConfirmBtn/Label"), "OK");
  Choose("_ch");
  EXPECT_EQ(Label("TitleTxt"), "版本更新");
  EXPECT_EQ(Content(), "发现新版本：1.3，请更新后继续使用。");
  EXPECT_EQ(Label("ConfirmBtn/Label"), "确定");

  dialog_->ShowProgress({"需下载资源大小：{0}，开始下载...", {"121 B"}});
  dialog_->SetProgress(0.4f);
  EXPECT_EQ(Content(), "需下载资源大小：121 B，开始下载... (40%)");
  Choose("_en");
  EXPECT_EQ(Label("TitleTxt"), "Content Update");
  EXPECT_EQ(Content(), "Download size: 121 B. Downloading... (40%)");
  dialog_->SetProgress(0.5f);
  EXPECT_EQ(Content(), "Download size: 121 B. Downloading... (50%)");

  dialog_->ShowErrorWithRetry("检查资源更新失败，请检查网络后重试。", [] {}, [] {});
  h_.Step();
  EXPECT_EQ(Label("TitleTxt"), "Update Problem");
  EXPECT_EQ(Label("ConfirmBtn/Label"), "Retry");
  EXPECT_EQ(Label("CancelBtn/Label"), "Skip");
  Choose("_ch");
  EXPECT_EQ(Content(), "检查资源更新失败，请检查网络后重试。");
  EXPECT_EQ(Label("ConfirmBtn/Label"), "重试");
  EXPECT_EQ(Label("CancelBtn/Label"), "跳过");
}

}  // namespace
