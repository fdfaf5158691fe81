// Collider shapes: scale and rotation, the four kinds, bad outlines.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;
using World = engine::testing::PhysicsScene;

namespace {

// Compares with a tolerance of 1e-4, as turned and scaled corners carry float rounding; what names
// the failing shape.
void ExpectBounds(const Bounds& b, Vector2 min, Vector2 max, const char* what) {
  EXPECT_NEAR(b.min().x, min.x, 1e-4) << what;
  EXPECT_NEAR(b.min().y, min.y, 1e-4) << what;
  EXPECT_NEAR(b.max().x, max.x, 1e-4) << what;
  EXPECT_NEAR(b.max().y, max.y, 1e-4) << what;
}

}  // namespace

TEST(Collider2D, TransformScaleRotationAndOffsetShapeTheCollider) {
  World w;
  auto* wide = GameObject::Create("Wide");
  wide->transform()->SetPosition({1, 1});
  wide->transform()->SetLocalScale({2, 3, 1});
  auto* box = wide->AddComponent<BoxCollider2D>();
  box->SetOffset({0.5f, 0});
  // The offset is scaled too: the centre is at x = 1 + 0.5 * 2 = 2, and the 2 by 3 box reaches
  // from 1 to 3 and from 1 - 1.5 to 1 + 1.5.
  ExpectBounds(box->bounds(), {1, -0.5f}, {3, 2.5f}, "scaled box");

  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetLocalScale({2, 1, 1});
  auto* circle = ball->AddComponent<CircleCollider2D>();
  ExpectBounds(circle->bounds(), {-1, -1}, {1, 1}, "circle takes the larger scale");

  // A child of a turned, scaled body: the body's frame and the child's own pose combine.
  auto* body = GameObject::Create("Body");
  body->transform()->SetEulerAngles({0, 0, 90});
  body->transform()->SetLocalScale({2, 2, 1});
  body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* arm = GameObject::Create("Arm", body->transform());
  arm->transform()->SetLocalPosition({1, 0});
  auto* armBox = arm->AddComponent<BoxCollider2D>();
  armBox->SetSize({1, 0.5f});
  // In the body's unscaled space the box spans x 0.5 to 1.5 and y -0.25 to 0.25; scaling by 2
  // gives 1 to 3 and -0.5 to 0.5, and the quarter turn moves x onto y.
  ExpectBounds(armBox->bounds(), {-0.5f, 1}, {0.5f, 3}, "child of a turned body");

  // Scaling at run time reshapes at the next sync.
  wide->transform()->SetLocalScale({1, 1, 1});
  // Unlike the collider's own setters, a transform change reaches the shapes only at a sync; the
  // centre is then at x = 1 + 0.5 = 1.5.
  Physics2D::SyncTransforms();
  ExpectBounds(box->bounds(), {1, 0.5f}, {2, 1.5f}, "after rescale");
}

TEST(Collider2D, PolygonsConcaveOrWideAndEdges) {
  World w;
  auto* u = GameObject::Create("U")->AddComponent<PolygonCollider2D>();
  // A U shape, clockwise: the notch between the arms is outside.
  u->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}});
  EXPECT_TRUE(u->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(u->OverlapPoint({1.5f, 0.5f}));
  // In the notch, which a convex hull of the points would fill.
  EXPECT_FALSE(u->OverlapPoint({1.5f, 1.5f}));
  ExpectBounds(u->bounds(), {0, 0}, {3, 2}, "U");

  std::vector<Vector2> circleish;
  // Steps of about 30 degrees put the corners on a unit circle around (10, 0), the first at (11,
  // 0).
  for (int i = 0; i < 12; ++i)
    circleish.push_back({std::cos(i * 0.5236f) + 10, std::sin(i * 0.5236f)});
  auto* dozen = GameObject::Create("Dozen")->AddComponent<PolygonCollider2D>();
  dozen->SetPoints(circleish);  // more corners than one Box2D polygon holds
  EXPECT_TRUE(dozen->OverlapPoint({10, 0}));
  EXPECT_TRUE(dozen->OverlapPoint({10.9f, 0}));
  EXPECT_FALSE(dozen->OverlapPoint({11.1f, 0}));

  auto* ground = GameObject::Create("Ground")->AddComponent<EdgeCollider2D>();
  ground->SetPoints({{-5, -5}, {0, -6}, {5, -5}});
  EXPECT_EQ(ground->edgeCount(), 2);
  EXPECT_FALSE(ground->OverlapPoint({0, -6}));  // lines have no inside
  // A ray still hits the lines: going down from (0, -4) it meets the corner shared by both edges.
  auto hit = Physics2D::Raycast({0, -4}, {0, -1});
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.point.y, -6, 1e-4);
}

TEST(Collider2D, DegenerateShapesAreReportedAndLeftOutUntilFixed) {
  struct Case {
    const char* name;
    std::function<Collider2D*(GameObject*)> make;
  };
  const Case cases[] = {
      {"two points",
       [](GameObject* o) {
         auto* p = o->AddComponent<PolygonCollider2D>();
         p->SetPoints({{0, 0}, {1, 0}});
         return p;
       }},
      {"collinear",
       [](GameObject* o) {
         auto* p = o->AddComponent<PolygonCollider2D>();
         p->SetPoints({{0, 0}, {1, 0}, {2, 0}});
         return p;
       }},
      {"self-crossing",
       [](GameObject* o) {
         auto* p = o->AddComponent<PolygonCollider2D>();
         // The first edge, (0, 0) to (2, 2), crosses the third, (2, 0) to (0, 2), at (1, 1).
         p->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {1, -1}});
         return p;
       }},
      {"flat box",
       [](GameObject* o) {
         auto* b = o->AddComponent<BoxCollider2D>();
         b->SetSize({1, 0});
         return b;
       }},
      {"zero scale",
       [](GameObject* o) {
         // Set before the collider is added, so its very first build already fails.
         o->transform()->SetLocalScale({0, 0, 1});
         return o->AddComponent<CircleCollider2D>();
       }},
      {"one point edge",
       [](GameObject* o) {
         auto* e = o->AddComponent<EdgeCollider2D>();
         e->SetPoints({{0, 0}});
         return e;
       }},
  };
  for (const Case& c : cases) {
    World w;
    auto* obj = GameObject::Create("Bad");
    Collider2D* collider = c.make(obj);
    EXPECT_TRUE(w.h.LogContains("'Bad' has no area or no usable points", LogLevel::Error))
        << c.name;
    // A radius of 2 would reach a leftover shape near the origin, so null means that none stayed
    // in the world.
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0.5f}, 2), nullptr) << c.name;
    w.h.Step(2);  // stepping with it is harmless
    // The same repairs run for each case: the circle needs just the scale, and the casts pick out
    // the setter for the others.
    obj->transform()->SetLocalScale({1, 1, 1});
    if (auto* p = dynamic_cast<PolygonCollider2D*>(collider))
      p->SetPoints({{0, 0}, {1, 0}, {1, 1}});
    if (auto* b = dynamic_cast<BoxCollider2D*>(collider)) b->SetSize({1, 1});
    if (auto* e = dynamic_cast<EdgeCollider2D*>(collider)) e->SetPoints({{0, 0}, {1, 1}});
    Physics2D::SyncTransforms();
    // The probe suits each repaired shape: (0.4, 0.4) lies inside the box, on the triangle's
    // slanted side and on the edge, and is about 0.57 from the circle's centre, within 0.5 + 0.2.
    EXPECT_EQ(Physics2D::OverlapCircle({0.4f, 0.4f}, 0.2f), collider) << c.name;
  }
}
