// 3D volumes: sphere overlaps into a fixed buffer, rays, trigger entry of a
// body's volume into a trigger without a body, and taps on 3D volumes.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Camera.h"
#include "engine/core/MouseReceiver.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/ContactReceiver.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"

using namespace engine;

namespace {

// Builds the harness, then registers and launches an empty scene, so that objects made by a test
// have a scene to live in. Declare it before creating objects.
struct World {
  // Both deltas are 0.02, so frame time and fixed time advance at the same rate.
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  World() {
    h.RegisterScene("Space", 0, [](Scene&) {});
    h.Launch();
  }
};

// Hands back the object, not the collider, so that a test can chain a body or a receiver onto the
// same object.
GameObject* Sphere(const char* name, Vector3 at, float radius, bool trigger = false) {
  auto* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  auto* s = o->AddComponent<SphereCollider>();
  s->radius = radius;
  s->isTrigger = trigger;
  return o;
}

GameObject* Box(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
  auto* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  auto* b = o->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return o;
}

class Log3D : public Behaviour<Log3D>, public ContactReceiver, public MouseReceiver {
 public:
  // Borrowed from the test. It must be set before a contact or a tap arrives, because the
  // callbacks use it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override {
    log->push_back(name() + ".Enter(" + other.name() + ")");
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(name() + ".Exit(" + other.name() + ")");
  }
  void OnMouseDown() override { log->push_back(name() + ".Down"); }
};

}  // namespace

TEST(Physics3D, SphereOverlapsFindSpheresAndBoxesAndStopAtTheBufferSize) {
  World w;
  // Its centre is 0.5 away and the radii add up to 0.3 + 0.75 = 1.05, so it touches; Far, at
  // distance 3, does not.
  Sphere("Near", {0.5f, 0, 0}, 0.3f);
  Sphere("Far", {3, 0, 0}, 0.3f);
  // The face lies 0.05 inside the query's reach of 0.75, and being a trigger does not exclude the
  // box.
  Box("Wall", {0, 1.2f, 0}, {4, 1, 1}, true);  // face at y 0.7
  auto* scaled = Sphere("Scaled", {0, -1.5f, 0}, 0.25f);
  // Only y is stretched, yet the radius becomes 0.25 * 4 = 1 in every direction, since the largest
  // axis counts.
  scaled->transform()->SetLocalScale({1, 4, 1});  // radius 1: reaches y -0.5
  std::array<Collider*, 16> buffer{};
  int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.75f, buffer);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(buffer[i]->name());
  // The order is that of creation, not of distance.
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Wall", "Scaled"}));
  std::array<Collider*, 2> small{};
  // Three volumes touch but two fit, so the result is the number written, not the number found.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.75f, small), 2);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.5f).empty());
}

TEST(Physics3D, RaysMeetTheNearestVolumeAndStartingInsideCountsAtZero) {
  World w;
  Sphere("Ball", {0, 0, 5}, 1);
  Box("Crate", {0, 0, 10}, {2, 2, 2});
  auto hit = Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Ball");
  // The ball's front is at z 4, and 4 - (-10) = 14. The crate's front at z 9 gives the 19 below.
  EXPECT_NEAR(hit->distance, 14, 1e-4f);
  auto all = Physics::RaycastAll({{0, 0, -10}, {0, 0, 1}}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR(all[1].distance, 19, 1e-4f);
  EXPECT_NEAR(Physics::Raycast({{0, 0, 5}, {0, 0, 1}}, 100)->distance, 0, 1e-6f);
  EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, 10));   // too short
  EXPECT_FALSE(Physics::Raycast({{3, 0, -10}, {0, 0, 1}}, 100));  // beside both
}

TEST(Physics3D, ABodysVolumeEntersAndLeavesATriggerOnceEach) {
  World w;
  std::vector<std::string> log;
  // The zone spans x 4.5 to 5.5, so a sphere of radius 0.25 touches it from 4.25 to 5.75.
  Box("Zone", {5, 0, 0}, {1, 1, 1}, true)->AddComponent<Log3D>()->log = &log;
  auto* mover = Sphere("Mover", {0, 0, 0}, 0.25f);
  mover->AddComponent<Rigidbody>()->isKinematic = true;
  mover->AddComponent<Log3D>()->log = &log;
  Sphere("Loose", {5, 0, 0}, 0.25f);  // no body: a trigger does not hear of it
  // The first position is outside and the other three are inside, so one Enter per side is
  // expected however many steps pass.
  for (float x : {2.0f, 4.6f, 5.0f, 5.4f}) {
    mover->transform()->SetPosition({x, 0, 0});
    w.h.Step(2);
  }
  // The trigger's side is told before the body's side.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone.Enter(Mover)", "Mover.Enter(Zone)"}));
  mover->transform()->SetPosition({8, 0, 0});
  w.h.Step(2);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "Zone.Exit(Mover)");
  // Mover has already left the zone, so destroying it must add no further Exit.
  Destroy(mover);
  w.h.Step(2);  // a destroyed volume leaves no stale pair behind
  EXPECT_EQ(log.size(), 4u);
}

TEST(Physics3D, ATriggerOnABodyHearsOfASolidWithoutOne) {
  World w;
  std::vector<std::string> log;
  Box("Rock", {3, 0, 0}, {1, 1, 1});
  auto* probe = Sphere("Probe", {0, 0, 0}, 0.5f, true);
  probe->AddComponent<Rigidbody>();
  probe->AddComponent<Log3D>()->log = &log;
  // Rock spans x 2.5 to 3.5, so the probe overlaps it only after this move. Here the trigger
  // itself carries the body, and Rock has no receiver to log a second line.
  probe->transform()->SetPosition({2.8f, 0, 0});
  w.h.Step(2);
  EXPECT_EQ(log, std::vector<std::string>{"Probe.Enter(Rock)"});
}

TEST(Physics3D, ATapReachesTheNearest3DVolumeUnderThePointer) {
  World w;
  std::vector<std::string> log;
  auto* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  Camera* cam = camObj->AddComponent<Camera>();
  cam->SetOrthographic(false);
  Sphere("Front", {1, 0, 2}, 0.5f)->AddComponent<Log3D>()->log = &log;
  // The ray from the camera through Front's centre is at x 1.33 when it reaches z 6, well within
  // this radius of 2. Back is therefore hit too, and only its greater distance keeps it silent.
  Sphere("Back", {1, 0, 6}, 2)->AddComponent<Log3D>()->log = &log;
  w.h.Step();
  Vector3 s = cam->WorldToScreenPoint({1, 0, 2});
  engine::testing::InputDriver(w.h).Tap({s.x, s.y});
  EXPECT_EQ(log, std::vector<std::string>{"Front.Down"});
}
