// The result popup on its own: what wake-up finds, makes and hides, the
// clickable areas of world and UI buttons, the win display with its stars on
// game time and its report, missing parts, and where each button leads.
#include "game/lessons/ui/WinLosePopUp.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/ui/WinLosePopUpScene.h"
#include "game/net/PlayerProgressManager.h"

namespace MathGame::UI {
namespace {

using engine::GameObject;
using game::frame::StagesParser;

// Runs the popup in a bare scene called Lesson, whose content comes from the build function,
// beside empty scenes that serve only as destinations for the buttons. A test that needs other
// parts swaps the builder through Rebuild; the rest use the full popup that SetUp has loaded.
class PopUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads build at each load, not at registration, which is what lets Rebuild change
    // the scene's content later.
    h.RegisterScene("Lesson", 0, [this](engine::Scene&) {
      auto* camera = game::frame::CreateSceneCamera("Main Camera")->GetComponent<engine::Camera>();
      camera->SetOrthographic(true);  // as the lesson scene's
      camera->SetOrthographicSize(5);
      build();
    });
    int index = 1;
    for (const char* name : {"LevelSelection", "MainScene", "_Mapa 4 Temple"})
      h.RegisterScene(name, index++, [](engine::Scene&) {});
    h.Launch();
  }
  // These statics and the settings outlive the fixture, so they are reset here to keep one test's
  // island or data folder from reaching the next.
  void TearDown() override {
    StagesParser::currentMapId = 0;
    StagesParser::currSetIndex = 0;
    StagesParser::currStageIndex = 0;
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  // The new builder must be in place before the load, because loading is what runs it. The new
  // popup can be used as soon as this returns.
  void Rebuild(std::function<void()> builder) {
    build = std::move(builder);
    h.LoadScene("Lesson");
  }
  static WinLosePopUp* Popup() { return engine::FindObjectOfType<WinLosePopUp>(true); }
  // Walks down from the popup one name at a time, looking at direct children only: "A/B" finds
  // child A, then B under it. GameObject::Find would miss hidden parts, which many checks here are
  // about. An empty path gives the popup itself and a missing step gives null; among children of
  // the same name the last one wins.
  static GameObject* Part(const std::string& path) {
    GameObject* found = nullptr;
    std::string rest = path;
    engine::Transform* t = Popup()->transform();
    while (t && !rest.empty()) {
      const auto slash = rest.find('/');
      const std::string name = rest.substr(0, slash);
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
      engine::Transform* next = nullptr;
      for (auto* c : t->children())
        if (c->gameObject()->name() == name) next = c;
      t = next;
    }
    if (t) found = t->gameObject();
    return found;  // inactive ones too
  }
  // A part under a hidden parent counts as off, and so does one that does not exist. A check that
  // a part is off therefore does not prove that the part is there.
  static bool On(const std::string& path) {
    GameObject* obj = Part(path);
    return obj && obj->activeInHierarchy();
  }
  std::string Active() const { return engine::SceneManager::GetActiveScene().name(); }

  // Returns a value only so that it can run as a member initialiser.
  static bool UseDataFolder(const engine::testing::TempFolder& folder) {
    engine::Settings::Set("dataDir", folder.path().string());
    return true;
  }
  // Members are built in the order they are declared, and this order matters: the folder first,
  // then the setting that points to it, then the harness, then the input driver that uses the
  // harness. Moving the harness up would start it without the data folder set.
  engine::testing::TempFolder data;
  bool dataSet = UseDataFolder(data);  // before the engine starts
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  std::function<void()> build = [] { WinLosePopUpScene::Create(); };
};

// Covers what waking alone does, before anything is shown. A second popup stands beside the full
// one to exercise the button that has no picture.
TEST_F(PopUp, WakeUpHidesItsPartsMakesItsOverlayAndGivesEachButtonItsArea) {
  Rebuild([] {
    WinLosePopUpScene::Create();
    // A second popup whose button has no picture.
    GameObject* second = GameObject::Create("Second");
    GameObject::Create("Button Home_Failed", second->transform());
    second->AddComponent<WinLosePopUp>();
  });
  EXPECT_FALSE(On("Popup WIN HOLDER"));
  EXPECT_FALSE(On("Popup LOSE HOLDER"));
  EXPECT_FALSE(On("Level Finish Win Effect"));
  // The parent is already hidden, so On would be false in any case; activeSelf shows that the
  // confetti itself was switched off too.
  EXPECT_FALSE(Part("Level Finish Win Effect/Efekti PAMFLETI")->activeSelf());
  GameObject* blocker = GameObject::Find("WinLoseUI_Canvas/WinLoseOverlay");
  ASSERT_NE(blocker, nullptr);
  auto* group = blocker->GetComponent<engine::ui::CanvasGroup>();
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_EQ(GameObject::Find("WinLoseUI_Canvas/WinLoseOverlay/RaycastBlocker"),
            nullptr);  // inactive
  EXPECT_NE(engine::ui::EventSystem::current(), nullptr);

  struct Case {
    GameObject* button;
    engine::Vector2 size;
  } cases[] = {
      {Part("Popup WIN HOLDER/Button Next_Win"), {2.2f, 2.2f}},
      {Part("Popup LOSE HOLDER/Button Home_Failed"), {2.2f, 2.2f}},
  };
  // A button with no picture gets the unit cube, as a 3D box.
  auto* plain = GameObject::Find("Second/Button Home_Failed");
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(plain->GetComponent<WinLosePopUp::ClickProxy>(), nullptr);
  EXPECT_EQ(plain->GetComponent<engine::BoxCollider2D>(), nullptr);
  ASSERT_NE(plain->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(plain->GetComponent<engine::BoxCollider>()->size, engine::Vector3::one());
  for (const auto& c : cases) {
    ASSERT_NE(c.button, nullptr);
    EXPECT_NE(c.button->GetComponent<WinLosePopUp::ClickProxy>(), nullptr) << c.button->name();
    auto* box = c.button->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << c.button->name();
    EXPECT_NEAR(box->size().x, c.size.x, 1e-4) << c.button->name();
    EXPECT_NEAR(box->size().y, c.size.y, 1e-4) << c.button->name();
  }
  // The builder sets neither a scale on the root nor a position on the holder, so both values here
  // come from the popup's wake-up.
  EXPECT_EQ(Popup()->transform()->localScale(), (engine::Vector3{0.35f, 0.35f, 1}));
  EXPECT_EQ(Part("Popup WIN HOLDER")->transform()->localPosition(), (engine::Vector3{0, 3, 5}));
}

// An animator may write its object's own position, so the placement goes on a wrapper around the
// holder, and the holder keeps the {1, 2, 0} it was given.
TEST_F(PopUp, AnAnimatedHolderIsPlacedThroughAWrapperAndAUIHolderBlocksTouchesBehindIt) {
  Rebuild([] {
    GameObject* root = GameObject::Create("Popup");
    GameObject* win = GameObject::Create("Popup WIN HOLDER", root->transform());
    win->transform()->SetLocalPosition({1, 2, 0});
    win->AddComponent<engine::Animator>();
    engine::ui::CreateCanvas("Canvas");
    // This image below the holder is what makes the popup treat the win holder as UI.
    engine::ui::CreateUIObject("Face", win->transform())->AddComponent<engine::ui::Image>();
    root->AddComponent<WinLosePopUp>();
  });
  GameObject* wrapper = Part("Popup WIN HOLDER__Placement");
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->transform()->localPosition(), (engine::Vector3{0, 3, 5}));
  EXPECT_EQ(Part("Popup WIN HOLDER__Placement/Popup WIN HOLDER")->transform()->localPosition(),
            (engine::Vector3{1, 2, 0}));
  EXPECT_TRUE(Popup()->popupWinIsUI);
  EXPECT_EQ(GameObject::Find("WinLoseUI_Canvas"), nullptr);  // the scene's canvas serves
  Popup()->ShowWin();
  // Find passes over inactive objects, so finding the blocker shows that ShowWin has switched it
  // on.
  EXPECT_NE(GameObject::Find("Canvas/WinLoseOverlay/RaycastBlocker"), nullptr);
  EXPECT_TRUE(GameObject::Find("Canvas/WinLoseOverlay")
                  ->GetComponent<engine::ui::CanvasGroup>()
                  ->blocksRaycasts());
}

TEST_F(PopUp, AUIHolderOffTheWorldLayoutGetsARectCentredOnTheOverlay) {
  Rebuild([] {
    engine::ui::CreateCanvas("Canvas");
    GameObject* root = GameObject::Create("Popup");
    // The root is inactive while it is put together, so that the component wakes only at
    // SetActive(true) below, after useWorldLayout has been cleared. On an active root it would
    // wake inside AddComponent, with the world layout still on.
    root->SetActive(false);
    GameObject* win = GameObject::Create("Popup WIN HOLDER", root->transform());  // no rect
    win->transform()->SetLocalPosition({40, 30, 0});
    engine::ui::CreateUIObject("Face", win->transform())->AddComponent<engine::ui::Image>();
    root->AddComponent<WinLosePopUp>()->useWorldLayout = false;
    root->SetActive(true);
  });
  // The holder has been moved under the overlay and is no longer a descendant of the popup, so it
  // is reached through the popup's reference and not through Part.
  GameObject* win = Popup()->popupWinHolder.Get();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->transform()->parent()->gameObject()->name(), "WinLoseOverlay");
  auto* rect = engine::ui::RectOf(win);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rect->pivot(), (engine::Vector2{0.5f, 0.5f}));
}

TEST_F(PopUp, ShowWinLightsTheStarsOnGameTimeAndReportsTheIslandLevel) {
  // Both values lie below the valid range, to check the lower limits of the report: map -1 is sent
  // as 0 and stage -1 as level 1.
  StagesParser::currentMapId = -1;
  StagesParser::currStageIndex = -1;
  Popup()->ShowWin();
  EXPECT_TRUE(On("Popup WIN HOLDER"));
  EXPECT_TRUE(On("Level Finish Win Effect/Efekti PAMFLETI"));
  // The holder is made of world sprites, so the UI blocker stays off, unlike with a UI holder.
  EXPECT_EQ(GameObject::Find("WinLoseUI_Canvas/WinLoseOverlay/RaycastBlocker"), nullptr);
  // Lit at 0, 0.15 and 0.30 s of game time; nothing moves while time stands still.
  EXPECT_TRUE(On("Popup WIN HOLDER/Stars Polja 1/Star Vatromet"));
  // Half a second at time scale 0 would be enough for all three stars if they ran on real time.
  // Afterwards the checks fall at 0.1, 0.2 and 0.35 s of game time, on either side of the second
  // star's 0.15 and past the third's 0.30.
  h.SetTimeScale(0);
  h.RunFor(0.5);
  EXPECT_FALSE(On("Popup WIN HOLDER/Stars Polja 2"));
  h.SetTimeScale(1);
  h.RunFor(0.1);
  EXPECT_FALSE(On("Popup WIN HOLDER/Stars Polja 2"));
  h.RunFor(0.1);
  EXPECT_TRUE(On("Popup WIN HOLDER/Stars Polja 2"));
  EXPECT_FALSE(On("Popup WIN HOLDER/Stars Polja 3"));
  h.RunFor(0.15);
  EXPECT_TRUE(On("Popup WIN HOLDER/Stars Polja 3/Star Vatromet"));

  const auto& queue = game::net::PlayerProgressManager::Instance().pendingDeltas();
  // One win queues exactly one report.
  ASSERT_EQ(queue.size(), 1u);
  const auto& done = queue.back().level_completes(0);
  EXPECT_EQ(done.map_id(), 0u);
  EXPECT_EQ(done.level_id(), 1u);
  EXPECT_EQ(done.stars(), 3u);  // no lesson result: all three
}

// The lesson's result reaches the popup whole: the stars it lights and the
// ids and stars of its report are the completion's, not the game state's now.
TEST_F(PopUp, ShowWinLightsAndReportsTheResultItIsGiven) {
  // The state is set to differ from the result on purpose, so a report taken from the state
  // instead of the result would fail the checks on map and level below.
  StagesParser::currentMapId = 9;
  StagesParser::currStageIndex = 8;
  Core::MathGameCompletion::Result result;
  result.stars = 2;
  result.points = 40;
  result.timeMs = 7000;
  result.mapId = 1;
  result.levelNumber = 12;
  Popup()->ShowWin(result);
  // Longer than the 0.30 s of the third star, so that star stays dark because of the result and
  // not for lack of time.
  h.RunFor(0.5);
  EXPECT_TRUE(On("Popup WIN HOLDER/Stars Polja 2"));
  EXPECT_FALSE(On("Popup WIN HOLDER/Stars Polja 3"));
  const auto queue = game::net::PlayerProgressManager::Instance().pendingDeltas();
  ASSERT_EQ(queue.size(), 1u);
  const auto& done = queue.back().level_completes(0);
  EXPECT_EQ(done.map_id(), 1u);
  EXPECT_EQ(done.level_id(), 12u);
  EXPECT_EQ(done.stars(), 2u);
  EXPECT_EQ(done.score(), 40u);
  EXPECT_EQ(done.time_ms(), 7000u);
}

// The win holder here has no stars or buttons, and the only star sits directly under the root with
// a different name. ShowWin must still light it, and must log each missing button instead of
// stopping.
TEST_F(PopUp, MissingPartsSkipTheirStepsAndAStarIsFoundAnywhereInThePopup) {
  Rebuild([] {
    GameObject* root = GameObject::Create("Popup");
    GameObject::Create("Popup WIN HOLDER", root->transform());
    GameObject* effect = GameObject::Create("Level Finish Win Effect", root->transform());
    GameObject::Create("Efekti PAMFLETI", effect->transform());
    GameObject* star = GameObject::Create("Star 1", root->transform());
    star->SetActive(false);
    root->AddComponent<WinLosePopUp>();
  });
  Popup()->ShowWin();
  EXPECT_TRUE(On("Star 1"));
  for (const char* name : {"Mapa_Win", "Restart_Win", "Next_Win"})
    EXPECT_TRUE(h.LogContains(std::string("[WinLosePopUp][WIN] ") + name + ": MISSING"));
  Popup()->ShowLose();
  // A loss hides the win effect, even when a win was shown just before on the same popup.
  EXPECT_FALSE(On("Level Finish Win Effect"));
  EXPECT_TRUE(h.LogContains("[WinLosePopUp][LOSE] Next_Win: MISSING"));
}

// Each case runs on a freshly built popup, because the click before it has left the scene.
TEST_F(PopUp, EachButtonLeadsOnceToItsScene) {
  struct Case {
    const char* holder;
    const char* button;
    const char* scene;
  } cases[] = {
      {"Popup WIN HOLDER", "Button Next_Win", "LevelSelection"},  // no lesson manager here
      {"Popup WIN HOLDER", "Button Mapa_Win", "_Mapa 4 Temple"},  // island 4, no table loaded
      {"Popup WIN HOLDER", "Button Restart_Win", "Lesson"},
      {"Popup LOSE HOLDER", "Button Home_Failed", "MainScene"},
  };
  for (const auto& c : cases) {
    Rebuild([] { WinLosePopUpScene::Create(); });
    // The set index counts from 0, so 3 stands for island 4.
    StagesParser::currSetIndex = 3;
    if (std::string(c.holder) == "Popup WIN HOLDER")
      Popup()->ShowWin();
    else
      Popup()->ShowLose();
    h.Step();
    // The reference turns empty when the popup is destroyed. That shows the scene was left even
    // for the restart button, where the scene's name is the same before and after.
    engine::Ref<WinLosePopUp> shown = Popup();
    const std::string path = std::string("WinLosePopUp/") + c.holder + "/" + c.button;
    ASSERT_TRUE(input.ClickButton(path));
    EXPECT_TRUE(h.RunUntil([&] { return !shown; }, 2.0)) << c.button << ": the scene was left";
    EXPECT_EQ(Active(), c.scene) << c.button;
  }
  // The warning says that no MathGameManager was found and that the default jump to LevelSelection
  // is taken. It belongs to the first case, the next button.
  EXPECT_TRUE(
      h.LogContains("[WinLosePopUp] 未找到 MathGameManager，执行默认跳转逻辑 (LevelSelection)",
                    engine::LogLevel::Warning));
}

// With a loading door in the scene the change is delayed until the door has closed, which leaves a
// gap in which the popup can still be tapped.
TEST_F(PopUp, ASecondTapWhileTheDoorClosesGoesNowhere) {
  Rebuild([] {
    auto* door = game::frame::CreateLoadingDoor()->GetComponent<game::frame::LoadingDoor>();
    door->onlyInScene = "Lesson";
    WinLosePopUpScene::Create();
  });
  h.RunFor(1.5);  // the door has opened
  StagesParser::currSetIndex = 3;
  Popup()->ShowWin();
  h.Step();
  ASSERT_TRUE(input.ClickButton("WinLosePopUp/Popup WIN HOLDER/Button Next_Win"));
  // The popup still being there proves that the second tap falls inside that gap.
  ASSERT_NE(Popup(), nullptr) << "the door is closing";
  ASSERT_TRUE(input.ClickButton("WinLosePopUp/Popup WIN HOLDER/Button Mapa_Win"));
  ASSERT_TRUE(h.RunUntil([&] { return Active() == "LevelSelection"; }, 2.0));
  // Gives a second jump time to happen, if one had been queued. The log check after it catches a
  // jump that was started and then overtaken.
  h.RunFor(0.5);
  EXPECT_EQ(Active(), "LevelSelection");
  EXPECT_FALSE(h.LogContains("_Mapa 4 Temple"));
}

}  // namespace
}  // namespace MathGame::UI
