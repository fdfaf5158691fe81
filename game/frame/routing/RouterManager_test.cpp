/*
 * Checks the router and its tap targets against small scenes that the harness builds on demand.
 * The fixture registers a start scene, the hub, one island map, a selection scene and two world
 * maps whose names differ only in case, and each test loads or navigates between them. A
 * navigation is followed by a step before the active scene is read. The last two tests set up
 * their own scenes with a camera and send real taps, counting requests through BeforeNavigate.
 */
#include "game/frame/routing/RouterManager.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/routing/RouteClickHandler.h"
#include "game/frame/store/StagesParser.h"

using Game::Routing::RouteClickHandler;
using Game::Routing::RouterManager;

namespace {

const engine::Vector3 kMonkeyStart{1, 2, 0};

struct RouterFixture : ::testing::Test {
  engine::testing::Harness h;
  void SetUp() override {
    // The flag is static and would otherwise carry over from an earlier test, which would make
    // EnterMainScene ignore its first call.
    RouterManager::s_hasEnteredMain = false;  // a launch of its own
    h.RegisterScene("_PrepareManagersScene", 0, [](engine::Scene&) {});
    h.RegisterScene("MainScene", 1, [](engine::Scene&) {
      engine::GameObject::Create("CowBack")->AddComponent<engine::BoxCollider2D>();
      engine::GameObject::Create("Background")->AddComponent<engine::BoxCollider2D>();
    });
    h.RegisterScene("_Mapa 2 Savanna", 2, [](engine::Scene&) {
      auto* monkey = engine::GameObject::Create("Monkey");
      monkey->SetTag("Player");
      monkey->transform()->SetPosition(kMonkeyStart);
      // The speed is not zero, so the tests can tell that a restore stops the body.
      monkey->AddComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
      auto* background = engine::GameObject::Create("Background");
      background->AddComponent<engine::BoxCollider2D>();
      // A second collider on the same object shows whether binding reaches all of them or just the
      // first.
      background->AddComponent<engine::CircleCollider2D>();
      engine::GameObject::Create("ButtonBackToWorlds");
      // The first three names belong to the island map; "CowBackdrop" also holds "Back" but is not
      // reserved, so it must be bound.
      for (const char* shop : {"ButtonBackShop", "3BackPackShopTab", "BackPacks 1", "CowBackdrop"})
        engine::GameObject::Create(shop)->AddComponent<engine::BoxCollider2D>();
    });
    // The button has no collider here and the scene is no island map, so the router is free to
    // bind it.
    h.RegisterScene("LevelSelection", 5, [](engine::Scene&) {
      engine::GameObject::Create("ButtonBackToWorlds");
    });
    h.RegisterScene("All Maps", 3, [](engine::Scene&) {});
    h.RegisterScene("all maps", 4, [](engine::Scene&) {});
    h.Launch();
    // Logging is off by default, and the tests that search the log need the router's lines.
    RouterManager::Instance().enableLog = true;
  }
  std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  engine::GameObject* Monkey() { return engine::GameObject::Find("Monkey"); }
};

TEST_F(RouterFixture, EnterMainSceneActsOnceAndIgnoresLaterCalls) {
  RouterManager::EnterMainScene(1, {});
  h.Step();
  EXPECT_EQ(Active(), "MainScene");
  // Moving away from the hub first makes an accepted second call visible as a return to
  // "MainScene".
  h.LoadScene("All Maps");
  RouterManager::EnterMainScene(1, {});
  RouterManager::EnterMainScene(-1, "MainScene");
  h.Step(2);
  EXPECT_EQ(Active(), "All Maps");
  EXPECT_TRUE(h.LogContains("[RouterManager] EnterMainScene 已忽略：已进入或正在进入主场景"));
}

TEST_F(RouterFixture, EnterMainSceneWithoutTargetAllowsALaterAttempt) {
  // Neither an index nor a name is given, so the call warns, stays in the start scene and releases
  // the flag for the next attempt.
  RouterManager::EnterMainScene(-1, {});
  h.Step();
  EXPECT_TRUE(
      h.LogContains("[RouterManager] EnterMainScene 无有效目标，忽略", engine::LogLevel::Warning));
  EXPECT_EQ(Active(), "_PrepareManagersScene");
  RouterManager::EnterMainScene(1, {});
  h.Step();
  EXPECT_EQ(Active(), "MainScene");
}

TEST_F(RouterFixture, RevisitedMapRestoresThePoseOneFrameLaterWithZeroVelocity) {
  h.LoadScene("_Mapa 2 Savanna");
  const engine::Vector3 left{5, 6, 0};
  // Differs from the start pose (1, 2, 0) that the router stored when the map loaded; leaving
  // through Navigate must replace that one with (5, 6, 0).
  Monkey()->transform()->SetPosition(left);
  RouterManager::Instance().Navigate("MainScene");
  h.Step();
  ASSERT_EQ(Active(), "MainScene");
  EXPECT_EQ(RouterManager::Instance().GetLastSceneName(), "_Mapa 2 Savanna");

  // The hub's name holds no "Mapa", so this departure saves nothing and the map's pose stays as it
  // was.
  RouterManager::Instance().Navigate("_Mapa 2 Savanna");
  h.Step();
  ASSERT_EQ(Active(), "_Mapa 2 Savanna");
  EXPECT_NE(Monkey()->transform()->position().x, left.x);  // the scene's own pose for one frame
  // The restore waits one frame after the load, so this second step is the one that moves the
  // player.
  h.Step();
  EXPECT_FLOAT_EQ(Monkey()->transform()->position().x, left.x);
  EXPECT_FLOAT_EQ(Monkey()->transform()->position().y, left.y);
  auto v = Monkey()->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_FLOAT_EQ(v.x, 0);
  EXPECT_FLOAT_EQ(v.y, 0);
}

TEST_F(RouterFixture, FirstVisitKeepsTheScenesOwnPose) {
  h.LoadScene("_Mapa 2 Savanna");
  h.Step(2);
  EXPECT_FLOAT_EQ(Monkey()->transform()->position().x, kMonkeyStart.x);
  // The scene starts the body at speed 4; it is zero because the first visit's snapshot is
  // restored as well.
  EXPECT_FLOAT_EQ(Monkey()->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
}

TEST_F(RouterFixture, OnlyTheExactWorldMapNameFocusesTheWorld) {
  using game::frame::StagesParser;
  struct Case {
    const char* route;
    bool focuses;
  };
  // The lower-case name goes first and must leave worldToFocus at 0, while the exact name copies
  // the 3 from currSetIndex.
  for (Case c : {Case{"all maps", false}, Case{"All Maps", true}}) {
    SCOPED_TRACE(c.route);
    StagesParser::currSetIndex = 3;
    StagesParser::worldToFocus = 0;
    StagesParser::vratioSeNaSvaOstrva = false;
    RouterManager::Instance().Navigate(c.route);
    h.Step();
    EXPECT_EQ(Active(), c.route);
    EXPECT_EQ(StagesParser::worldToFocus, c.focuses ? 3 : 0);
    EXPECT_EQ(StagesParser::vratioSeNaSvaOstrva, c.focuses);
  }
}

TEST_F(RouterFixture, EmptyRouteStillRecordsTheSceneLeftAndLoadsNothing) {
  auto& router = RouterManager::Instance();
  EXPECT_FALSE(router.HasRoute(""));
  EXPECT_TRUE(router.HasRoute("NoSuchScene"));
  router.Navigate("");
  h.Step();
  // The scene being left is recorded before the route is resolved, so even a rejected route
  // updates it.
  EXPECT_EQ(router.GetLastSceneName(), "_PrepareManagersScene");
  EXPECT_EQ(Active(), "_PrepareManagersScene");
  EXPECT_TRUE(h.LogContains("RouterManager.Navigate route not found: ", engine::LogLevel::Warning));
}

TEST_F(RouterFixture, BackObjectsBecomeTapTargetsByScene) {
  h.LoadScene("MainScene");
  auto route = [](const char* name) {
    auto* handler = engine::GameObject::Find(name)->GetComponent<RouteClickHandler>();
    return handler ? handler->route : std::string("<none>");
  };
  EXPECT_EQ(route("CowBack"), "MainScene");
  EXPECT_EQ(route("Background"), "<none>");  // the name fallback is for map scenes only

  // In the map scene the search by part of a name applies, so objects outside the table are bound
  // as well.
  h.LoadScene("_Mapa 2 Savanna");
  EXPECT_EQ(route("Background"), "MainScene");
  EXPECT_EQ(route("CowBackdrop"), "MainScene");
  for (auto* collider :
       engine::GameObject::Find("Background")->GetComponents<engine::Collider2D>())
    EXPECT_TRUE(collider->isTrigger()) << "every collider of a fallback target is a trigger";
  // The island map handles these itself: the backpack tab must not leave the map.
  for (const char* own : {"ButtonBackToWorlds", "ButtonBackShop", "3BackPackShopTab", "BackPacks 1"})
    EXPECT_EQ(route(own), "<none>") << own;
}

TEST_F(RouterFixture, EmptyTableBindsOnlyTheWorldsBackButton) {
  // With the table empty, the config pass ends at once, and only the separate binding of the
  // worlds button remains.
  RouterManager::Instance().autoBindEntries.clear();
  h.LoadScene("LevelSelection");
  auto* button = engine::GameObject::Find("ButtonBackToWorlds")->GetComponent<RouteClickHandler>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->route, "_Mapa 1 Banana");
  h.LoadScene("_Mapa 2 Savanna");
  // The island map keeps this button for itself even when the router would bind it elsewhere.
  EXPECT_EQ(engine::GameObject::Find("ButtonBackToWorlds")->GetComponent<RouteClickHandler>(), nullptr);
  // The name search is skipped along with the empty table, so "Background" stays unbound although
  // this is a map.
  EXPECT_EQ(engine::GameObject::Find("Background")->GetComponent<RouteClickHandler>(), nullptr);
}

}  // namespace

namespace {

// A map's camera ten units in front of the board, looking at it.
void CreateMapCamera() {
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();
}

TEST(RouteClickHandlerTest, OneTapNavigatesOnceThoughBothInputPathsSeeIt) {
  engine::testing::Harness h;
  h.RegisterScene("_Mapa 1 Banana", 0, [](engine::Scene&) {
    CreateMapCamera();
    engine::GameObject::Create("CowBack")->AddComponent<engine::BoxCollider2D>();
  });
  h.RegisterScene("MainScene", 1, [](engine::Scene&) {});
  h.Launch();
  auto& router = RouterManager::Instance();
  // Loading the map with the router in place makes it bind the new "CowBack".
  h.LoadScene("_Mapa 1 Banana");
  int requests = 0;
  // This event fires once for each request that gets through, so a tap handled by both input paths
  // would count two.
  router.BeforeNavigate.Add([&](const std::string& scene) {
    EXPECT_EQ(scene, "MainScene");
    ++requests;
  });
  h.Step(2);  // physics places the collider
  engine::testing::InputDriver input(h, engine::testing::InputDriver::Pointer::Mouse);
  ASSERT_TRUE(input.ClickButton("CowBack"));
  h.Step();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainScene");
}

TEST(RouteClickHandlerTest, ATapHitsOnlyTheFrontMostCollider) {
  engine::testing::Harness h;
  h.RegisterScene("_Mapa 1 Banana", 0, [](engine::Scene&) {
    CreateMapCamera();
    auto* background = engine::GameObject::Create("Background");
    // The large box also covers the spot where the card is tapped, so both colliders lie under the
    // pointer.
    background->AddComponent<engine::BoxCollider2D>()->SetSize({20, 20});
    background->AddComponent<RouteClickHandler>()->route = "MainScene";
    auto* card = engine::GameObject::Create("Card");
    // With the camera at z = -10 the card has depth 9 and the background 10, so the card is in
    // front.
    card->transform()->SetPosition({0, 0, -1});  // nearer the camera
    card->AddComponent<engine::BoxCollider2D>();
  });
  h.RegisterScene("MainScene", 1, [](engine::Scene&) {});
  h.Launch();
  int requests = 0;
  RouterManager::Instance().BeforeNavigate.Add([&](const std::string&) { ++requests; });
  h.Step(2);
  engine::testing::InputDriver input(h, engine::testing::InputDriver::Pointer::Mouse);
  ASSERT_TRUE(input.ClickButton("Card"));
  h.Step();
  // The card has no handler, yet it still blocks the tap from reaching the background.
  EXPECT_EQ(requests, 0);

  // With the card gone, the same background becomes the front-most hit, which shows that the card
  // alone held the request back.
  engine::Destroy(engine::GameObject::Find("Card"));
  h.Step(2);
  ASSERT_TRUE(input.ClickButton("Background"));
  h.Step();
  EXPECT_EQ(requests, 1);
}

}  // namespace
