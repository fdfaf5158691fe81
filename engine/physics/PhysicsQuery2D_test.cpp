// Ray, line and overlap queries: masks, triggers, order and bad input.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;
using World = engine::testing::PhysicsScene;

namespace {

// No rigidbody is added, so these colliders stay where they are put. The size is left at its
// default, which reaches 0.5 to each side of the centre in the distances checked below.
Collider2D* Box(const char* name, Vector3 at, int layer = 0, bool trigger = false) {
  auto* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  o->SetLayer(layer);
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(trigger);
  return box;
}

std::string Name(const Collider2D* c) { return c ? c->GetName() : "none"; }

}  // namespace

TEST(PhysicsQuery2D, RaycastSkipsTriggersUnlessAskedAndRespectsLayerMasks) {
  World w;
  Box("Trigger", {0, 2}, 0, true);
  Box("Crate", {0, 4}, 8);
  Box("Wall", {0, 6}, 9);
  struct Case {
    int mask;
    QueryTriggers triggers;
    // Only the UseGlobal rows depend on this value. The Ignore and Collide rows mostly set it the
    // opposite way, to show that an explicit policy wins.
    bool globalHitsTriggers;
    float distance;
    const char* expected;
  };
  const Case cases[] = {
      {Physics2D::AllLayers, QueryTriggers::UseGlobal, true, 10, "Trigger"},
      {Physics2D::AllLayers, QueryTriggers::UseGlobal, false, 10, "Crate"},
      {Physics2D::AllLayers, QueryTriggers::Ignore, true, 10, "Crate"},
      {Physics2D::AllLayers, QueryTriggers::Collide, false, 10, "Trigger"},
      {1 << 9, QueryTriggers::Collide, true, 10, "Wall"},
      {1 << 8 | 1 << 9, QueryTriggers::Ignore, true, 10, "Crate"},
      {1 << 3, QueryTriggers::Collide, true, 10, "none"},
      {Physics2D::AllLayers, QueryTriggers::Ignore, true, 3, "none"},  // too short
      {Physics2D::AllLayers, QueryTriggers::Ignore, true, Physics2D::Infinity, "Crate"},
  };
  for (const Case& c : cases) {
    Physics2D::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1}, c.distance, c.mask, c.triggers);
    EXPECT_EQ(Name(hit.collider), c.expected) << c.mask << " " << static_cast<int>(c.triggers);
    EXPECT_EQ(static_cast<bool>(hit), std::string(c.expected) != "none");
  }
  // The last row may leave any setting behind, so it is set explicitly before the single casts
  // that follow.
  Physics2D::SetQueriesHitTriggers(true);
  // The direction has length 2 on purpose. The crate at y 4 has its lower edge at 3.5, so the
  // distance must be 3.5 and the fraction 3.5 / 10 = 0.35, both unaffected by that length.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 2}, 10, 1 << 8);
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-4);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4);
  EXPECT_NEAR(hit.fraction, 0.35f, 1e-4);
  EXPECT_NEAR(hit.normal.y, -1, 1e-5);
  RaycastHit2D far = Physics2D::Raycast({0, 0}, {0, 1}, Physics2D::Infinity, 1 << 9);
  EXPECT_NEAR(far.point.y, 5.5f, 1e-4);  // precise even on an endless ray
}

TEST(PhysicsQuery2D, CastsListEachColliderOnceByDistanceAndCanStartInside) {
  World w;
  Box("Far", {6, 0});
  Box("Near", {3, 0});
  Box("Start", {0, 0});
  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 10);
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(Name(h.collider));
  EXPECT_EQ(names, (std::vector<std::string>{"Start", "Near", "Far"}));
  EXPECT_EQ(all[0].distance, 0);
  // Near is centred on 3, so the ray enters it at 2.5. Start contains the origin and therefore
  // comes first, at distance 0.
  EXPECT_NEAR(all[1].distance, 2.5f, 1e-4);

  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_EQ(Name(Physics2D::Raycast({0, 0}, {1, 0}).collider), "Near");
  // The line ends at 2, short of Near's edge at 2.5, and Start is no longer reported because the
  // line begins inside it.
  EXPECT_EQ(Name(Physics2D::Linecast({0, 0}, {2, 0}).collider), "none");
  EXPECT_EQ(Name(Physics2D::Linecast({0, 0}, {6, 0}).collider), "Near");
  // Going backwards, the line leaves Far unreported but enters Near and then Start. Ending inside
  // a collider still counts, as the line crosses its edge on the way in.
  EXPECT_EQ(Physics2D::LinecastAll({6, 0}, {0, 0}).size(), 2u);  // Far is where it starts
}

TEST(PhysicsQuery2D, OverlapsReportFrontMostFirstThenCreationOrder) {
  World w;
  Box("Back", {0, 0, 5});
  Box("Front", {0.2f, 0, -1});
  Box("Middle", {0.4f, 0, 0});
  // Shares z 0 with Middle, so the two are told apart by creation order. It is also the only
  // trigger, which is why ignoring triggers leaves 3 of the 4.
  Box("MiddleToo", {-0.4f, 0, 0}, 0, true);
  Box("Elsewhere", {5, 5}, 4);
  std::vector<std::string> names;
  for (auto* c : Physics2D::OverlapPointAll({0, 0})) names.push_back(Name(c));
  EXPECT_EQ(names, (std::vector<std::string>{"Front", "Middle", "MiddleToo", "Back"}));
  EXPECT_EQ(Name(Physics2D::OverlapPoint({0, 0})), "Front");
  // The mask leaves out layer 0, which holds all four boxes around the origin; the one on layer 4
  // is elsewhere.
  EXPECT_EQ(Name(Physics2D::OverlapPoint({0, 0}, ~(1 << 0))), "none");
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::AllLayers, QueryTriggers::Ignore).size(),
            3u);
  // The lower edge of Elsewhere is at y 4.5, which is 1.5 above the circle's centre: a radius of
  // 1.6 reaches it and 1.4 does not.
  EXPECT_EQ(Name(Physics2D::OverlapCircle({5, 3}, 1.6f)), "Elsewhere");
  EXPECT_EQ(Name(Physics2D::OverlapCircle({5, 3}, 1.4f)), "none");
  EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 2.5f}, 4).size(), 5u);
  // Upright, the box reaches up to 3.6 + 1 = 4.6 and passes the edge at 4.5. Turned by 90 degrees
  // it reaches only 3.6 + 0.5 = 4.1.
  EXPECT_EQ(Name(Physics2D::OverlapBox({5, 3.6f}, {1, 2}, 0)), "Elsewhere");
  EXPECT_EQ(Name(Physics2D::OverlapBox({5, 3.6f}, {1, 2}, 90)), "none");  // turned, it is too short
  EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {0.1f, 0.1f}, 45).size(), 4u);
}

TEST(PhysicsQuery2D, QueriesSeeWhatPhysicsSeesAndSkipTheGone) {
  World w;
  auto* box = Box("Box", {0, 0});
  box->transform()->SetPosition({3, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);  // moved, not yet synced
  // From here on each query syncs the transforms first, so the same point now finds the box
  // without a step.
  Physics2D::SetAutoSyncTransforms(true);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), box);
  Destroy(box->gameObject());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);  // gone at once, freed later

  auto* sleeper = Box("Sleeper", {0, 0});
  auto* rb = sleeper->gameObject()->AddComponent<Rigidbody2D>();
  // The collider and its object are still alive, but a body that is not simulated must be hidden
  // from queries. Turning it back on shows it again without a step in between.
  rb->SetSimulated(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  rb->SetSimulated(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), sleeper);
}

TEST(PhysicsQuery2D, BadInputIsLoggedAndFindsNothing) {
  World w;
  Box("Box", {0, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
  EXPECT_TRUE(w.h.LogContains("Raycast needs a direction that is not zero", LogLevel::Error));
  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
  // The box lies on this ray's path, so an empty result comes from the negative distance and not
  // from a miss.
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, -1));
  EXPECT_TRUE(w.h.LogContains("Raycast distance must not be negative", LogLevel::Error));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {0, 1}, 0).empty());
  EXPECT_TRUE(
      w.h.LogContains("OverlapBox needs a finite point and a size above zero", LogLevel::Error));
  // Layer 32 is one past the last valid layer. The call must be refused with an error, and the
  // check below makes sure that a neighbouring pair was not changed by it.
  Physics2D::IgnoreLayerCollision(3, 32);
  EXPECT_TRUE(w.h.LogContains("layers must be between 0 and 31", LogLevel::Error));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
}
