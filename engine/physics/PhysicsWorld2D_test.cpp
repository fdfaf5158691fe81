// A step looks only at the members whose transforms, layer or life changed:
// with every body asleep nothing else would show a static collider that went
// stale, so each change must reach the very next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/testing/ContactLog.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;
using engine::testing::Box;
using engine::testing::ContactLog;
using World = engine::testing::PhysicsScene;
using Events = std::vector<std::string>;

namespace {

constexpr float kFar = 10;  // where "New" rests; "Old" rests at x = 0

// Two boxes asleep on a floor, "Old" at x = 0 and "New" at x = kFar, and a
// static "Lid" against Old under two holders. The lid's own transform and its
// holders stand at the origin, so moving any of them by kFar puts the lid on New.
struct RestingPair {
  World w;
  Events log;
  GameObject* lid;
  GameObject* holder;  // the lid's parent; its grandparent above
  std::vector<Rigidbody2D*> bodies;

  RestingPair() {
    Box("Floor", {5, -0.5f}, {30, 1});
    for (auto [name, x] : {std::pair{"Old", 0.0f}, std::pair{"New", kFar}}) {
      auto* box = Box(name, {x, 0.4f}, {0.8f, 0.8f});
      bodies.push_back(box->AddComponent<Rigidbody2D>());
      box->AddComponent<ContactLog>(&log);
    }
    auto* top = GameObject::Create("Top");
    holder = GameObject::Create("Holder", top->transform());
    lid = GameObject::Create("Lid", holder->transform());
    auto* shape = lid->AddComponent<BoxCollider2D>();
    shape->SetSize({0.6f, 0.6f});
    shape->SetOffset({0.705f, 0.4f});  // against Old's right side (0.4)
  }

  // Settles, checks that both boxes sleep and the lid touches Old, and clears the log.
  void Settle() {
    w.h.RunFor(2);
    for (auto* rb : bodies) ASSERT_TRUE(rb->IsSleeping()) << rb->GetName();
    std::sort(log.begin(), log.end());
    ASSERT_EQ(log, (Events{"New.CollisionEnter(Floor)", "Old.CollisionEnter(Floor)",
                           "Old.CollisionEnter(Lid)"}));
    log.clear();
  }
};

}  // namespace

TEST(PhysicsWorld2D, AStaticColliderCollidesWhereItNowIsOnTheNextStep) {
  struct Case {
    const char* name;
    std::function<void(RestingPair&)> change;
  };
  const Vector3 far{kFar, 0, 0};
  const Case cases[] = {
      {"its own transform moved", [&](RestingPair& s) { s.lid->transform()->SetPosition(far); }},
      {"moved by its parent",
       [&](RestingPair& s) { s.holder->transform()->SetLocalPosition(far); }},
      {"moved by its grandparent",
       [&](RestingPair& s) { s.holder->transform()->parent()->SetLocalPosition(far); }},
      {"reparented", [&](RestingPair& s) {
         auto* there = GameObject::Create("There");
         there->transform()->SetPosition(far);
         s.lid->transform()->SetParent(there->transform(), false);
       }},
      {"moved by a parent it was given after the last step",
       [&](RestingPair& s) {
         auto* carrier = GameObject::Create("Carrier");
         s.lid->transform()->SetParent(carrier->transform(), false);
         s.w.h.Step(1);
         carrier->transform()->SetPosition(far);
       }},
      {"deactivated, moved and reactivated", [&](RestingPair& s) {
         s.lid->SetActive(false);
         s.lid->transform()->SetPosition(far);
         s.lid->SetActive(true);
       }},
      {"its parent deactivated, moved and reactivated", [&](RestingPair& s) {
         s.holder->SetActive(false);
         s.holder->transform()->SetLocalPosition(far);
         s.holder->SetActive(true);
       }},
      {"disabled, moved and enabled", [&](RestingPair& s) {
         auto* box = s.lid->GetComponent<BoxCollider2D>();
         box->SetEnabled(false);
         s.lid->transform()->SetPosition(far);
         box->SetEnabled(true);
       }},
      {"mirrored by a parent", [&](RestingPair& s) {
         // Halfway between the boxes and turned over there, a parent puts it against New's left.
         auto* pivot = GameObject::Create("Pivot");
         pivot->transform()->SetPosition({kFar / 2, 0, 0});
         s.lid->transform()->SetParent(pivot->transform(), true);
         s.w.h.Step(1);
         pivot->transform()->SetLocalScale({-1, 1, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestingPair s;
    s.Settle();
    c.change(s);
    s.w.h.Step(1);
    std::sort(s.log.begin(), s.log.end());
    EXPECT_EQ(s.log, (Events{"New.CollisionEnter(Lid)", "Old.CollisionExit(Lid)"}));
  }
}

TEST(PhysicsWorld2D, AReLayeredColliderCollidesAsItsNewLayerOnTheNextStep) {
  RestingPair s;
  Physics2D::IgnoreLayerCollision(0, 9);
  s.Settle();
  s.lid->SetLayer(9);
  s.w.h.Step(1);
  EXPECT_EQ(s.log, (Events{"Old.CollisionExit(Lid)"}));
  s.log.clear();
  s.w.h.RunFor(1);
  ASSERT_TRUE(s.bodies[0]->IsSleeping());
  s.lid->SetLayer(0);
  s.w.h.Step(2);  // Box2D pairs refiltered shapes at the end of a step
  EXPECT_EQ(s.log, (Events{"Old.CollisionEnter(Lid)"}));
}
