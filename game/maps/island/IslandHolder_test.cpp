// The older island screen: taps on its objects, the drag that pans the
// camera between its bounds, the cloud way back, and the pinch zoom.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/maps/MapScenes.h"
#include "game/maps/island/IslandHolderManager.h"
#include "game/maps/island/IslandHolderScene.h"
#include "game/maps/island/KameraZoom.h"

namespace game::maps {
namespace {

using engine::GameObject;
using engine::Vector2;

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

class IslandHolderTest : public ::testing::Test {
 protected:
  // Registers an empty scene under index 0 before the map scenes, launches, then opens the island
  // screen, so each test starts from a freshly built one.
  IslandHolderTest() {
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    h.Launch();
    h.LoadScene(kIslandHolderScene);
    h.Step();
  }
  static engine::Transform* Camera() { return engine::Camera::main()->transform(); }
  static IslandHolderManager& Manager() {
    return *engine::Camera::main()->GetComponent<IslandHolderManager>();
  }
  // Gives the pixel where an object's centre appears now. The result changes once the camera pans,
  // so take it before the drag. The object must exist, as the lookup isn't checked.
  static Vector2 ScreenOf(const char* name) {
    auto p = engine::Camera::main()->WorldToScreenPoint(GameObject::Find(name)->transform()->position());
    return {p.x, p.y};
  }
  // Press, move and release each get their own frame, so the manager sees them one at a time. With
  // equal points this is a tap.
  void Drag(Vector2 from, Vector2 to) {
    mouse.Press(from);
    h.Step();
    mouse.Move(to);
    h.Step();
    mouse.Release();
    h.Step();
  }

  // The harness comes first because both drivers take it when they are constructed, and members
  // are built in the order of declaration.
  engine::testing::Harness h;
  engine::testing::InputDriver mouse{h, engine::testing::InputDriver::Pointer::Mouse};
  engine::testing::InputDriver touch{h};
};

TEST_F(IslandHolderTest, TheHeaderHoldersFollowTheCameraAtTheTopOfTheView) {
  for (const char* holder : {"HolderBack", "HolderHeaderLev", "HolderLife"})
    EXPECT_EQ(GameObject::Find(holder)->transform()->parent(), Camera()) << holder;
  // These are world positions: parenting to the camera must not shift the holder away from the top
  // edge at y = 5 or from its depth of -2.
  EXPECT_NEAR(GameObject::Find("HolderHeaderLev")->transform()->position().y, 5, 1e-4);
  EXPECT_NEAR(GameObject::Find("HolderHeaderLev")->transform()->position().z, -2, 1e-4);
}

// A cover in front of a level takes the tap: the ray meets it first.
TEST_F(IslandHolderTest, ATapNamesTheColliderInFront) {
  GameObject* level = GameObject::Find("Level5");
  GameObject* cover = GameObject::Create("Cover");
  const engine::Vector3 at = level->transform()->position();
  // A smaller z is nearer to the camera, so the cover is in front at z - 1 and behind at z + 1.
  cover->transform()->SetPosition({at.x, at.y, at.z - 1});
  cover->AddComponent<engine::BoxCollider2D>()->SetSize({3, 3});
  h.Step();
  const Vector2 p = ScreenOf("Level5");
  EXPECT_EQ(Manager().RaycastFunction({p.x, p.y, 0}), "Cover");
  cover->transform()->SetPosition({at.x, at.y, at.z + 1});  // behind it now
  h.Step();
  EXPECT_EQ(Manager().RaycastFunction({p.x, p.y, 0}), "Level5");
}

TEST_F(IslandHolderTest, ATapOnALevelOnlyLogsItAndADragBetweenLevelsPans) {
  // Press and release both give code 5, so this is a tap and no pan follows.
  Drag(ScreenOf("Level5"), ScreenOf("Level5"));
  EXPECT_TRUE(h.LogContains("Level 5"));
  EXPECT_FLOAT_EQ(Camera()->position().x, 0);
  // From level 5 to level 6: a drag to the right moves the camera left.
  const Vector2 from = ScreenOf("Level5"), to = ScreenOf("Level6");
  Drag(from, to);
  const float aspect = engine::Camera::main()->aspect();
  // The expected value repeats the force formula with the real pixel distance. Starting from x =
  // 0, the new position equals the force.
  EXPECT_NEAR(Camera()->position().x, (to.x - from.x) / (aspect * 90) * -5, 1e-3);
  EXPECT_TRUE(h.LogContains("Desno"));
  // The release is over level 6, but the press was on level 5, so it must not count as a tap.
  EXPECT_FALSE(h.LogContains("Level 6"));
}

TEST_F(IslandHolderTest, ThePanStopsAtItsBounds) {
  IslandHolderManager& manager = Manager();
  struct Case {
    float x, force, expected;
    const char* log;
  };
  // Two cases overshoot and are cut to the bound without a message: 10.5 + 2 = 12.5 gives 11, and
  // -11 - 3 = -14 gives -11.87. The other two already stand on a bound and are pushed outwards,
  // which only logs.
  for (Case c : {Case{10.5f, 2, 11, nullptr}, Case{-11.87f, -1, -11.87f, "Leva granica"},
                 Case{11, 1, 11, "Desna  granica"}, Case{-11, -3, -11.87f, nullptr}}) {
    SCOPED_TRACE(c.x);
    Camera()->SetPosition({c.x, 0, -10});
    // The force is set by hand and the pan called directly, so no pointer input is involved.
    manager.forceX = c.force;
    manager.forceY = 0;
    manager.PomeriKameru();
    EXPECT_NEAR(Camera()->position().x, c.expected, 1e-4);
    EXPECT_NEAR(Camera()->position().z, -10, 1e-4);
    if (c.log) EXPECT_TRUE(h.LogContains(c.log));
  }
}

TEST_F(IslandHolderTest, TheBackButtonCoversTheScreenWithCloudsThenOpensTheIslands) {
  const Vector2 back = ScreenOf("ButtonBack");
  Drag(back, back);
  EXPECT_TRUE(h.LogContains("Objasni mi ovo"));
  // After 0.7 seconds the 0.85 second wait is still running. The next 0.3 seconds take the total
  // to 1.0, past its end.
  h.RunFor(0.7);
  EXPECT_EQ(Active(), std::string(kIslandHolderScene));
  ASSERT_TRUE(h.RunUntil([] { return Active() == "All Maps"; }, 0.3));
}

TEST_F(IslandHolderTest, APinchZoomsInFixedStepsBetweenFiveAndTen) {
  auto* camera = engine::Camera::main();
  // From 5 the steps of 4 give 9, then 13, which is cut to 10. Spreading then gives 6, and once
  // more 2, which is raised to 5.
  camera->SetOrthographicSize(5);
  touch.Pinch({640, 360}, 400, 200, 2);  // fingers closing: zoom out
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);
  touch.Pinch({640, 360}, 200, 400, 1);  // spreading: one step in
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);
  touch.Pinch({640, 360}, 200, 400, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
}

}  // namespace
}  // namespace game::maps
