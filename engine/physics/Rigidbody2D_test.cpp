// Bodies: falling and resting, moves, teleports, constraints, forces and life at run time.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;
using World = engine::testing::PhysicsScene;
using engine::testing::Box;

TEST(Rigidbody2D, BoxFallsAndRestsOnAStaticFloor) {
  World w;
  auto* floor = Box("Floor", {0, 0}, {10, 1});
  auto* box = Box("Box", {0, 4});
  auto* rb = box->AddComponent<Rigidbody2D>();
  w.h.RunFor(0.5);
  // Half a second of free fall covers roughly 1.2 units, from 4 to below 3.
  EXPECT_LT(box->transform()->position().y, 3.0f);  // falling, and the transform follows
  EXPECT_LT(rb->velocity().y, -3);
  w.h.RunFor(2.5);
  // The floor's top is at 0.5 and half the box's height adds another 0.5.
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-4);
  EXPECT_NEAR(rb->rotation(), 0, 0.01);
  EXPECT_TRUE(rb->IsSleeping());
  rb->Sleep();
  rb->WakeUp();
  EXPECT_TRUE(rb->IsAwake());
  // WakeUp restarted the sleep timer, so the box needs time at rest to doze off again before the
  // floor is moved.
  w.h.RunFor(1);
  ASSERT_TRUE(rb->IsSleeping());

  // A sleeping body notices when its ground moves away, or goes.
  floor->transform()->SetPosition({0, -3});
  w.h.RunFor(2);
  // The floor's centre is now at -3, which puts the resting height at -3 + 0.5 + 0.5 = -2.
  EXPECT_NEAR(box->transform()->position().y, -2.0f, 0.03f);
  ASSERT_TRUE(rb->IsSleeping());
  Destroy(floor);
  w.h.RunFor(0.5);
  EXPECT_LT(box->transform()->position().y, -2.5f);
}

TEST(Rigidbody2D, MovingTheTransformTeleportsTheBody) {
  World w;
  auto* box = Box("Box", {0, 0});
  auto* rb = box->AddComponent<Rigidbody2D>();
  // Without gravity, the step can't add a fall to the position being checked.
  rb->SetGravityScale(0);
  box->transform()->SetPosition({3, 2, 5});
  box->transform()->SetEulerAngles({0, 0, 90});
  w.h.Step();
  EXPECT_NEAR(rb->position().x, 3, 1e-5);
  EXPECT_NEAR(rb->position().y, 2, 1e-5);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3);
  EXPECT_EQ(box->transform()->position().z, 5);  // physics keeps the depth
  // The query finds the collider at the new spot, so it moved along with the body.
  EXPECT_EQ(Physics2D::OverlapPoint({3, 2}), box->GetComponent<BoxCollider2D>());
}

TEST(Rigidbody2D, KinematicMovePositionArrivesInOneStepAndStops) {
  World w;
  auto* platform = Box("Platform", {0, 0}, {2, 0.5f});
  auto* rb = platform->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->MovePosition({1, 0.5f});
  rb->MoveRotation(30);
  w.h.Step();
  EXPECT_NEAR(platform->transform()->position().x, 1, 1e-4);
  EXPECT_NEAR(platform->transform()->position().y, 0.5f, 1e-4);
  EXPECT_NEAR(platform->transform()->eulerAngles().z, 30, 1e-2);
  // Covering 1 unit in a 0.02 s step takes 50 units per second. None of that speed may remain once
  // the target is reached, or the platform would drift on in the steps below.
  EXPECT_EQ(rb->velocity(), Vector2{});
  w.h.Step(5);
  EXPECT_NEAR(platform->transform()->position().x, 1, 1e-4);
}

TEST(Rigidbody2D, ForcesImpulsesAndMass) {
  World w;
  auto* rb = Box("Box", {0, 0})->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(2);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  // An impulse of 4 on a mass of 2 gives 2, readable before a step has run.
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5);
  rb->AddForce({100, 0});  // over one step of 0.02 s
  w.h.Step();
  // The force adds 100 * 0.02 / 2 = 1 to the earlier 2.
  EXPECT_NEAR(rb->velocity().x, 3, 1e-4);

  rb->SetMass(0);
  EXPECT_TRUE(w.h.LogContains("mass must be above zero", LogLevel::Error));
  // The refused value leaves the earlier mass in place.
  EXPECT_EQ(rb->mass(), 2);
  rb->SetDrag(5);
  w.h.Step(10);
  // With gravity off and no force acting, the speed would stay at 3 if drag did nothing.
  EXPECT_LT(rb->velocity().x, 2);
}

TEST(Rigidbody2D, ConstraintsHoldWhatTheyFreeze) {
  struct Case {
    int constraints;
    Vector2 impulse;
    float torque;
  };
  const Case cases[] = {
      {RigidbodyConstraints2D::FreezeRotation, {0, 0}, 5},
      {RigidbodyConstraints2D::FreezePositionX, {3, 0}, 0},
      {RigidbodyConstraints2D::FreezePositionY, {0, 3}, 0},  // gravity too
      {RigidbodyConstraints2D::FreezeAll, {3, 3}, 5},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps bodies of earlier cases out of the way.
    World w;
    auto* box = Box("Box", {0, 0});
    auto* rb = box->AddComponent<Rigidbody2D>();
    rb->SetConstraints(c.constraints);
    rb->AddForce(c.impulse, ForceMode2D::Impulse);
    rb->AddTorque(c.torque, ForceMode2D::Impulse);
    w.h.Step(10);
    Vector3 p = box->transform()->position();
    bool x = c.constraints & RigidbodyConstraints2D::FreezePositionX;
    bool y = c.constraints & RigidbodyConstraints2D::FreezePositionY;
    bool turn = c.constraints & RigidbodyConstraints2D::FreezeRotation;
    // The comparison works both ways: x must stay exactly 0 when frozen or not pushed, and must
    // have changed otherwise. A constraint that froze too much would fail as well.
    EXPECT_EQ(p.x == 0, x || c.impulse.x == 0) << c.constraints;
    // Gravity pulls in each case, so y may stay at 0 only where it is frozen, whatever the
    // impulse.
    EXPECT_EQ(p.y == 0, y) << c.constraints;
    EXPECT_EQ(rb->rotation() == 0, turn || c.torque == 0) << c.constraints;
    if (turn) {
      EXPECT_EQ(rb->angularVelocity(), 0) << c.constraints;
    }
  }
}

TEST(Rigidbody2D, AddedAndRemovedAtRunTime) {
  World w;
  auto* crate = Box("Crate", {0, 5});
  auto* box = crate->GetComponent<BoxCollider2D>();
  w.h.Step(5);
  EXPECT_EQ(crate->transform()->position().y, 5);  // static without a body
  auto* rb = crate->AddComponent<Rigidbody2D>();
  // The existing collider is attached as soon as the body is added, before a step runs.
  EXPECT_EQ(box->attachedRigidbody(), rb);
  w.h.Step(10);
  // Saved so that the exact comparison below can show that the crate stopped falling once its body
  // was gone.
  float y = crate->transform()->position().y;
  EXPECT_LT(y, 5);
  Destroy(rb);
  w.h.Step(5);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(crate->transform()->position().y, y);  // static again, where it was
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), box);
}

TEST(Rigidbody2D, ClonesSimulateOnTheirOwnAndKeepTheirSettings) {
  World w;
  auto* original = Box("Ball", {0, 0});
  auto* rb = original->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  auto* copy = Instantiate(original, Vector3{0, 5, 0}, Quaternion::identity());
  auto* copyRb = copy->GetComponent<Rigidbody2D>();
  ASSERT_NE(copyRb, rb);
  EXPECT_EQ(copy->GetComponent<BoxCollider2D>()->attachedRigidbody(), copyRb);
  // The copy starts with the source's velocity of 1; reversing it would show up in the source if
  // the two shared a body.
  copyRb->SetVelocity({-1, 0});
  w.h.Step(10);
  // Ten steps of 0.02 s at speed 1 cover 0.2 units.
  EXPECT_NEAR(original->transform()->position().x, 0.2f, 1e-4);
  EXPECT_NEAR(copy->transform()->position().x, -0.2f, 1e-4);
  // Height 5 is kept only if the zero gravity scale was copied too.
  EXPECT_NEAR(copy->transform()->position().y, 5, 1e-5);
}
