// What a side-scrolling player leans on each physics step: forces added and
// speeds capped in FixedUpdate, a trigger reported while a body stays in it,
// a surface swapped under a moving body, and line casts that see triggers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/testing/ContactLog.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;
using engine::testing::Box;
using engine::testing::ContactLog;
using World = engine::testing::PhysicsScene;

namespace {

// Pushes right each step until the cap, then holds the cap.
class Runner : public Behaviour<Runner> {
 public:
  float force = 300, cap = 8;
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    auto* rb = GetComponent<Rigidbody2D>();
    Vector2 v = rb->velocity();
    if (v.x < cap) rb->AddForce({force, 0});
    if (std::abs(rb->velocity().x) > cap) rb->SetVelocity({cap, rb->velocity().y});
  }
};

Rigidbody2D* Slider(const char* name, Vector2 at) {
  auto* o = Box(name, at);
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  return rb;
}

}  // namespace

TEST(RunnerStep, ForcesAddedInFixedUpdateMoveTheBodyThatStepAndTheCapHolds) {
  World w;
  Physics2D::SetGravity({0, 0});
  auto* rb = Slider("Monkey", {0, 0});
  auto* runner = rb->gameObject()->AddComponent<Runner>();
  w.h.Step();
  // One step of 300 N on 1 kg: 6 m/s after 0.02 s.
  EXPECT_NEAR(rb->velocity().x, 6, 1e-3);
  w.h.Step(20);
  EXPECT_EQ(runner->steps, 21);
  EXPECT_LE(rb->velocity().x, 8 + 6.01f);  // a step may overshoot before the next cap
  runner->force = 0;
  w.h.Step();
  EXPECT_FLOAT_EQ(rb->velocity().x, 8);
  Physics2D::SetGravity({0, -9.81f});
}

TEST(RunnerStep, ATriggerStaysReportedEveryStepWhileAMovingBodyIsInside) {
  World w;
  Physics2D::SetGravity({0, 0});
  std::vector<std::string> log;
  auto* zone = Box("Liana", {3, 0}, {6, 2}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>(&log);
  auto* rb = Slider("Monkey", {0, 0});
  rb->SetVelocity({10, 0});
  w.h.Step(10);  // 2 units in
  int stays = zoneLog->stayCount;
  EXPECT_GE(stays, 5);
  w.h.Step(3);
  EXPECT_EQ(zoneLog->stayCount, stays + 3);
  w.h.Step(40);  // out the far side
  EXPECT_EQ(log, (std::vector<std::string>{"Liana.TriggerEnter(Monkey)", "Liana.TriggerExit(Monkey)"}));
  Physics2D::SetGravity({0, -9.81f});
}

TEST(RunnerStep, ASurfaceSwappedUnderASlidingBodyTakesHoldAtOnceWithoutNewContacts) {
  World w;
  std::vector<std::string> log;
  auto* floor = Box("Floor", {0, 0}, {200, 1});
  auto* rb = Slider("Monkey", {0, 1});
  rb->gameObject()->AddComponent<ContactLog>(&log);
  (void)floor;  // default surface; the mixed friction follows the slider's own
  auto ice = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0, 0});
  rb->GetComponent<BoxCollider2D>()->SetSharedMaterial(ice);
  w.h.Step(5);
  rb->SetVelocity({10, 0});
  w.h.Step(10);
  EXPECT_NEAR(rb->velocity().x, 10, 0.05f);  // no friction on ice
  auto grip = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{50, 0});
  rb->GetComponent<BoxCollider2D>()->SetSharedMaterial(grip);
  w.h.Step(20);
  EXPECT_NEAR(rb->velocity().x, 0, 0.05f);  // stopped dead
  EXPECT_EQ(log, (std::vector<std::string>{"Monkey.CollisionEnter(Floor)"}));
}

TEST(RunnerStep, LineCastsSeeTriggersOnlyWhenAskedAndStopAtTheFirstHit) {
  World w;
  constexpr int kPlatform = 9;
  auto* platform = Box("Platform", {0, -1}, {4, 0.5f}, true);
  platform->SetLayer(kPlatform);
  Box("Ground", {0, -3}, {4, 0.5f});
  w.h.Step();
  auto down = [](QueryTriggers t, int mask) {
    auto hit = Physics2D::Linecast({0, 2}, {0, -5}, mask, t);
    return hit ? hit.collider->GetName() : std::string("none");
  };
  EXPECT_EQ(down(QueryTriggers::Collide, 1 << kPlatform), "Platform");
  EXPECT_EQ(down(QueryTriggers::Ignore, 1 << kPlatform), "none");
  EXPECT_EQ(down(QueryTriggers::Ignore, Physics2D::AllLayers), "Ground");
  EXPECT_EQ(down(QueryTriggers::Collide, Physics2D::AllLayers), "Platform");
}
