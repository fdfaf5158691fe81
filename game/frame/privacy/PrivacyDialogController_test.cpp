// The consent dialog over the hub: when it shows in each popup mode, what
// agreeing stores and restores, disagreeing, and the two links.
#include "game/frame/privacy/PrivacyDialogController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Templates.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/startup/GameConfig.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/maps/MainScene.h"

using game::frame::GameConfig;
using game::frame::PrivacyConsentManager;
using game::frame::PrivacyDialogController;
using game::maps::MainScene;

namespace {

// Launches a hub scene with a main camera, an event system and the tap targets, then drives one
// dialog over it by taps, button clicks and direct calls. Each test seeds PlayerPrefs first if it
// needs stored consent, then calls Open, whose single step runs the first check. Results are read
// from the hub's colliders, the audio pause flag, the stored key, the log and the opened
// addresses.
class PrivacyDialogTest : public ::testing::Test {
 protected:
  // The order matters: the settings are in place before the harness exists, and Register runs
  // before Launch because it also installs the check that follows the first scene load.
  PrivacyDialogTest() {
    engine::Settings::Set("dataDir", data.path().string());
    engine::Settings::Set("webBase", "https://www.example.com/");
    h = std::make_unique<engine::testing::Harness>();
    h->RegisterScene("MainScene", 0, [](engine::Scene&) {
      auto* cam = engine::GameObject::Create("Main Camera");
      // Camera::main() finds a camera by this tag, and ScreenPointOf relies on it.
      cam->SetTag("MainCamera");
      cam->transform()->SetPosition({0, 0, -10});
      cam->AddComponent<engine::Camera>();
      engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
      engine::GameObject::Create("MainScene")->AddComponent<MainScene>();
      MainScene::CreateTapTargets();
    });
    PrivacyDialogController::Register();
    h->Launch();
  }
  ~PrivacyDialogTest() override {
    // The harness goes first, while the preferences and settings its objects may use still exist.
    // The preferences are closed before the data member removes its folder, which happens only
    // after this body ends.
    h.reset();
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
    engine::Application::Reset();
  }

  // As the start-up gate makes it: from the template, with a popup mode.
  PrivacyDialogController* Open(const char* mode) {
    auto* obj = engine::Templates::Instantiate(PrivacyDialogController::kTemplatePath);
    obj->SetName("PrivacyDialog");
    auto* dialog = obj->GetComponentInChildren<PrivacyDialogController>(true);
    // Set before the step below, so the first check finds a config and has no need to load one.
    // The mode therefore comes from the test alone.
    dialog->gameConfig = GameConfig::FromJson({{"privacyPopupMode", mode}});
    // Capturing this is sound because the destructor resets the harness, and the dialog with it,
    // while the fixture is still alive.
    dialog->OnPrivacyAgreed = [this] { ++agreedCalls; };
    h->Step();  // Start: the first check
    return dialog;
  }
  // Gives one flag per name in MainScene::kTapTargets, in that order, so a failed comparison shows
  // by its position which target differs. Each name must exist in the loaded scene.
  std::vector<bool> CollidersEnabled() const {
    std::vector<bool> enabled;
    for (auto name : MainScene::kTapTargets)
      enabled.push_back(
          engine::GameObject::Find(name)->GetComponent<engine::Collider2D>()->enabled());
    return enabled;
  }
  // Turns a hub object's world position into the screen point that InputDriver taps, dropping the
  // depth. It fits objects seen by the main camera, not those on the dialog's own canvas.
  static engine::Vector2 ScreenPointOf(std::string_view name) {
    auto p = engine::Camera::main()->WorldToScreenPoint(
        engine::GameObject::Find(name)->transform()->position());
    return {p.x, p.y};
  }

  // Vector equality also compares lengths, so the 6 here and below has to follow the number of tap
  // targets.
  const std::vector<bool> allOn = std::vector<bool>(6, true);
  const std::vector<bool> allOff = std::vector<bool>(6, false);
  engine::testing::TempFolder data;
  std::unique_ptr<engine::testing::Harness> h;
  // Counts runs of OnPrivacyAgreed. googletest builds a new fixture for each test, so it starts
  // from 0 every time.
  int agreedCalls = 0;
};

TEST_F(PrivacyDialogTest, ReinstallBasedWithStoredConsentNeverShows) {
  // Has to be stored before Open, because the step inside Open already makes the first decision.
  engine::PlayerPrefs::SetInt(PrivacyConsentManager::kAgreedKey, 1);
  auto* dialog = Open("ReinstallBased");
  // After the check in Open, the two other entry points are tried as well; neither may bring the
  // dialog up.
  PrivacyDialogController::AutoCheckAfterSceneLoad();
  dialog->EnsureAndShowIfNeeded();
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(CollidersEnabled(), allOn);
  EXPECT_FALSE(engine::AudioListener::pause());
  // A hidden dialog alone could also mean that no check ran. The log line shows that the stored
  // consent was the reason.
  EXPECT_TRUE(
      h->LogContains("[PrivacyDialogController] 重装模式：玩家已同意隐私政策，跳过弹窗显示"));
}

TEST_F(PrivacyDialogTest, AlwaysShowShowsOncePerRunAndAgreementRestoresTheHub) {
  engine::PlayerPrefs::SetInt(PrivacyConsentManager::kAgreedKey, 1);  // from an earlier run
  auto* dialog = Open("AlwaysShow");
  ASSERT_TRUE(dialog->IsVisible());
  EXPECT_EQ(CollidersEnabled(), allOff);
  EXPECT_TRUE(engine::AudioListener::pause());

  engine::testing::InputDriver input(*h);
  // The point lies on a hub object whose collider is off, so lastTapped must stay empty. The same
  // tap is repeated after the restore, which shows that the point itself was right.
  input.Tap(ScreenPointOf("Play"));
  EXPECT_EQ(engine::GameObject::Find("MainScene")->GetComponent<MainScene>()->lastTapped, "")
      << "the hub's targets cannot be tapped under the dialog";

  // The tap test sees the press, the button its click: one agreement.
  ASSERT_TRUE(input.ClickButton("PrivacyDialog/Panel/AgreeBtn"));
  dialog->OnAgreeBtnClicked();  // a third report of the same agreement
  EXPECT_EQ(agreedCalls, 1);
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyConsentManager::kAgreedKey), 1);
  EXPECT_TRUE(PrivacyConsentManager::CanCollectDeviceInfo());
  // Sound comes back at once, while the colliders wait for the delay. Both states are checked
  // before any further time passes.
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_EQ(CollidersEnabled(), allOff) << "restored only after 0.15 s";
  // 0.16 s is just over kRestoreDelaySeconds, 0.15, so the delayed routine has fired by the time
  // the colliders are read again.
  h->RunFor(0.16);
  EXPECT_EQ(CollidersEnabled(), allOn);
  input.Tap(ScreenPointOf("Play"));
  EXPECT_EQ(engine::GameObject::Find("MainScene")->GetComponent<MainScene>()->lastTapped, "Play");

  dialog->CheckAndShowPrivacyDialog();
  PrivacyDialogController::AutoCheckAfterSceneLoad();
  EXPECT_FALSE(dialog->IsVisible()) << "agreed in this run";
  EXPECT_TRUE(h->LogContains("AlwaysShow模式：本次启动已同意过，不再重复弹窗"));
}

TEST_F(PrivacyDialogTest, FirstRunShowsAndDisagreeingQuitsWithoutStoring) {
  auto* dialog = Open("ReinstallBased");
  ASSERT_TRUE(dialog->IsVisible());
  engine::testing::InputDriver input(*h);
  // Only the button is used here; what counts is that disagreeing ends in a quit request without
  // passing through the agreement path.
  ASSERT_TRUE(input.ClickButton("PrivacyDialog/Panel/DisagreeBtn"));
  EXPECT_TRUE(engine::Application::isQuitting());
  // HasKey is stricter than reading the value: a stored 0 would fail here too, so a refusal must
  // leave no entry at all.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrivacyConsentManager::kAgreedKey));
  EXPECT_EQ(agreedCalls, 0);
}

TEST_F(PrivacyDialogTest, LinksOpenOnlyTheTwoPagesOfTheConfiguredSite) {
  auto* dialog = Open("ReinstallBased");
  struct Case {
    const char* id;
    std::vector<std::string> opened;
  };
  // "PRIVACY " with capitals and a trailing space must still open the privacy page, so ids are
  // compared trimmed and without regard to case. An unknown id and an empty one open nothing and
  // are only logged.
  const std::vector<Case> cases = {
      {"PRIVACY ", {"https://www.example.com/h5/privacy"}},
      {"agreement", {"https://www.example.com/h5/agreement"}},
      {"terms", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    // Clears the addresses opened by the previous case, so each comparison sees just its own
    // result.
    engine::Application::Reset();
    dialog->HandleLinkClick(c.id);
    EXPECT_EQ(engine::Application::openedUrls(), c.opened) << "'" << c.id << "'";
  }
  EXPECT_TRUE(h->LogContains(
      "[PrivacyDialogController] 未知的链接ID: terms（期望: privacy 或 agreement）"));
  EXPECT_TRUE(h->LogContains("[PrivacyDialogController] 链接ID为空"));

  engine::Application::Reset();
  // Changed while the dialog is already open: the address is built from the setting at the time of
  // the click, and a base that is not https opens nothing.
  engine::Settings::Set("webBase", "http://www.example.com");
  dialog->HandleLinkClick("privacy");
  EXPECT_TRUE(engine::Application::openedUrls().empty()) << "never over plain http";
}

TEST_F(PrivacyDialogTest, ATapOnTheBodyLinkOpensItsPage) {
  auto* dialog = Open("ReinstallBased");
  // The template does not assign bodyLabel, so a value here means the controller found the label
  // itself.
  auto* label = dialog->bodyLabel.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->name(), "BodyText");
  std::string wanted = "privacy";
  for (const auto& link : label->links()) {
    if (link.id != wanted) continue;
    // A link that wraps over several lines can have more than one box; the middle of the first is
    // enough for a hit.
    auto box = link.boxes.front();
    // The box is in the label's own coordinates. On an overlay canvas world units are screen
    // pixels, so the transformed point is tapped directly, without the camera used by
    // ScreenPointOf.
    auto world = label->transform()->TransformPoint({box.center().x, box.center().y, 0});
    engine::testing::InputDriver(*h).Tap({world.x, world.y});
  }
  // If no link had the wanted id, no tap was made and the list is empty, so this line also catches
  // a missing link.
  EXPECT_EQ(engine::Application::openedUrls(),
            std::vector<std::string>{"https://www.example.com/h5/privacy"});
}

}  // namespace
