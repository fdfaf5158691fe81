/*
 * Checks the door in two scenes that are built alike, of which only "MathGame" matches the default
 * onlyInScene, with an empty "LevelSelection" as the target. Times are chosen on either side of
 * the 0.8 s closeWait, so the tests depend on that default.
 */
#include "game/frame/routing/LoadingDoor.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "game/frame/routing/RouterManager.h"

using game::frame::LoadingDoor;

namespace {

void BuildDoorScene(engine::Scene&) {
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();
  auto* door = engine::GameObject::Create("Loading Door");
  door->AddComponent<LoadingDoor>();
  auto* walls = engine::GameObject::Create("Loading Animation Vrata", door->transform());
  auto* animator = walls->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  // The clips last as long as the default waits: 0.8 s to close, 1 s to open.
  animator->AddState("Loading Zidovi Dolazak", 0.8f);
  animator->AddState("Loading Zidovi Odlazak", 1);
  auto* hud = engine::GameObject::Create("HUD");
  hud->AddComponent<engine::ui::Canvas>();
  // Starts inactive, so finding it active later proves that the opening door switched it on.
  hud->SetActive(false);
}

struct DoorFixture : ::testing::Test {
  engine::testing::Harness h;
  void SetUp() override {
    // A wide screen, so the door aligns to the centre unless a test sets another size.
    engine::Screen::SetResolution(1920, 1080);
    h.RegisterScene("MainScene", 1, BuildDoorScene);
    h.RegisterScene("MathGame", 2, BuildDoorScene);
    h.RegisterScene("LevelSelection", 3, [](engine::Scene&) {});
    h.Launch();
    // Makes sure a router exists; without one the door would load scenes directly and the router's
    // log line and last scene name couldn't be checked.
    Game::Routing::RouterManager::Instance();
  }
  std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  // Looked up on each call, because each scene load builds a new door.
  engine::Animator* Walls() {
    return engine::GameObject::Find("Loading Door/Loading Animation Vrata")
        ->GetComponent<engine::Animator>();
  }
};

TEST_F(DoorFixture, InTheLessonTheDoorClosesAndLoadsInRealTimeWhilePaused) {
  h.LoadScene("MathGame");
  EXPECT_TRUE(engine::GameObject::Find("HUD")->activeSelf());  // shown as the lesson opens
  h.SetTimeScale(0);
  LoadingDoor::Instance()->BeginTransitionTo("LevelSelection");
  // Must be refused while the first request runs, so the test ends in "LevelSelection".
  LoadingDoor::Instance()->BeginTransitionTo("MainScene");
  h.Step();
  EXPECT_TRUE(Walls()->GetCurrentAnimatorStateInfo(0).IsName("Loading Zidovi Dolazak"));
  // Find doesn't return inactive objects, so null here means hidden.
  EXPECT_FALSE(engine::GameObject::Find("HUD"));  // hidden while the door covers the screen
  EXPECT_TRUE(h.LogContains("[LoadingDoor] Transition already running", engine::LogLevel::Warning));
  // 0.7 s falls short of closeWait; the next 0.15 s pass it, all at time scale 0.
  h.RunFor(0.7);
  EXPECT_EQ(Active(), "MathGame");
  h.RunFor(0.15);
  EXPECT_EQ(Active(), "LevelSelection");
  EXPECT_TRUE(h.LogContains("[LoadingDoor] Navigate via Router -> LevelSelection"));
  EXPECT_EQ(Game::Routing::RouterManager::Instance().GetLastSceneName(), "MathGame");
}

TEST_F(DoorFixture, ElsewhereTheSceneChangesAtOnceWithoutDoorLines) {
  h.LoadScene("MainScene");
  LoadingDoor::Instance()->BeginTransitionTo("LevelSelection");
  h.Step();
  EXPECT_EQ(Active(), "LevelSelection");
  // That line is logged only by CloseThenLoad, so its absence shows that the door was bypassed.
  EXPECT_FALSE(h.LogContains("[LoadingDoor] Begin transition"));
}

TEST_F(DoorFixture, WithoutSceneRestrictionTheDoorWorksEverywhere) {
  h.LoadScene("MainScene");
  // An empty name lifts the restriction, so "MainScene" now waits for the door as well.
  LoadingDoor::Instance()->onlyInScene.clear();
  LoadingDoor::Instance()->BeginTransitionTo("LevelSelection");
  h.Step();
  EXPECT_EQ(Active(), "MainScene");
  h.RunFor(0.85);
  EXPECT_EQ(Active(), "LevelSelection");
}

TEST_F(DoorFixture, ScreenRatioDecidesWhereTheDoorStartsAndGlides) {
  struct Case {
    int width, height;
    float yAfterAlign;
  };
  // 1024x768 is below the 1.5 limit and starts at the offset of -2, 1920x1080 starts at 0. The
  // tolerance of 0.2 leaves room for the first frame of the glide.
  for (Case c : {Case{1024, 768, -2}, Case{1920, 1080, 0}}) {
    SCOPED_TRACE(c.width);
    engine::Screen::SetResolution(c.width, c.height);
    h.LoadScene("MathGame");
    // Outlasts openWait and the opening glide, which would otherwise move the door against the
    // closing one.
    h.RunFor(1.2);  // let the opening finish
    auto* door = LoadingDoor::Instance();
    door->BeginTransitionTo("LevelSelection");
    h.Step();
    // Aligned at once, then gliding towards the outside point 2 units down.
    EXPECT_NEAR(door->transform()->position().y, c.yAfterAlign, 0.2);
    // Longer than the 0.5 s glide but shorter than closeWait, so the door has arrived and still
    // exists.
    h.RunFor(0.55);
    EXPECT_NEAR(door->transform()->position().y, -2, 1e-4);
    // Passes closeWait, so the change is over before the next size is tried.
    h.RunFor(0.3);
  }
}

}  // namespace
