// Static colliders share neighbourhood bodies: still one collider each for
// contacts, gone one by one, moving with their transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/StaticChunks2D.h"
#include "engine/physics/testing/ContactLog.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;
using engine::testing::Box;
using engine::testing::ContactLog;
using World = engine::testing::PhysicsScene;
using Events = std::vector<std::string>;

namespace {

b2Fixture* AddSquare(b2Body* body, Vector2 at) {
  b2PolygonShape square;
  square.SetAsBox(0.5f, 0.5f, {at.x + 0.5f, at.y + 0.5f}, 0);
  return body->CreateFixture(&square, 0);
}

int FixturesOn(b2Body* body) {
  int n = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

GameObject* Dropped(const char* name, Vector2 at) {
  auto* box = Box(name, at, {0.8f, 0.8f});
  box->AddComponent<Rigidbody2D>();
  return box;
}

}  // namespace

TEST(StaticChunks2D, NeighboursShareABodyThatGoesWithItsLastMember) {
  b2World world({0, -10});
  StaticChunks2D chunks(world);
  // A level of 40 x 40 cells, and 200 colliders more piled on one cell.
  std::vector<std::pair<int, std::vector<b2Fixture*>>> members;
  for (int i = 0; i < 1600 + 200; ++i) {
    Vector2 at = i < 1600 ? Vector2{float(i % 40), float(i / 40)} : Vector2{3, 3};
    int chunk = chunks.Take(at);
    members.push_back({chunk, {AddSquare(chunks.body(chunk), at)}});
  }
  // Four cells of 32 x 32 (1,024, 256, 256 and 64 members) and the pile, on
  // bodies of 64 at most: 20 for the first cell and its pile, 4, 4 and 1.
  EXPECT_EQ(world.GetBodyCount(), 20 + 4 + 4 + 1);
  EXPECT_EQ(chunks.bodyCount(), world.GetBodyCount());
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    EXPECT_LE(FixturesOn(b), StaticChunks2D::kMaxMembers);

  // Members leave in any order; the others keep their fixtures until their
  // own turn, and a body goes with its last one.
  std::shuffle(members.begin(), members.end(), std::mt19937(7));
  int fixtures = 1800;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i == members.size() / 2) {  // slots of bodies gone are taken again
      int chunk = chunks.Take({100, 100});
      members.push_back({chunk, {AddSquare(chunks.body(chunk), {100, 100})}});
      ++fixtures;
    }
    auto& [chunk, own] = members[i];
    chunks.Release(chunk, own);
    EXPECT_TRUE(own.empty());
    int left = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) left += FixturesOn(b);
    ASSERT_EQ(left, --fixtures) << "after " << i + 1;
  }
  EXPECT_EQ(world.GetBodyCount(), 0);
  EXPECT_EQ(chunks.bodyCount(), 0);
}

TEST(StaticChunks2D, EachTileKeepsItsOwnContactsAndLeavesAlone) {
  // A box asleep across two tiles of a long floor: destroying its tiles one
  // at a time ends each one's contact, and it falls only when both are gone.
  Events log;
  World w;
  auto* level = GameObject::Create("Level");
  std::vector<GameObject*> tiles;
  for (int x = 0; x < 40; ++x) {
    auto* t = Box(x == 19 ? "Left" : x == 20 ? "Right" : "Tile", {x + 0.5f, 0.5f});
    t->transform()->SetParent(level->transform());
    tiles.push_back(t);
  }
  auto* box = Dropped("Box", {20.2f, 1.6f});
  box->AddComponent<ContactLog>(&log);
  w.h.RunFor(1.5);
  ASSERT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping());
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Events{"Box.CollisionEnter(Left)", "Box.CollisionEnter(Right)"}));
  log.clear();

  Destroy(tiles[19]);
  w.h.Step(10);
  EXPECT_EQ(log, (Events{"Box.CollisionExit(Left)"}));
  EXPECT_NEAR(box->transform()->position().y, 1.4f, 0.02f);
  // A destroyed tile is gone for the very next step, though freed only at the frame's end.
  Destroy(tiles[20]);
  w.h.Step(1);
  EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().y, 0);
  w.h.RunFor(1);
  EXPECT_EQ(log, (Events{"Box.CollisionExit(Left)", "Box.CollisionExit(Right)"}));
  EXPECT_LT(box->transform()->position().y, 1.0f);
}

TEST(StaticChunks2D, StaticCollidersFollowTheirTransformsAndTheirParents) {
  // Each moves a floor from under x = 0 to under x = 30, in other chunks.
  struct Case {
    const char* name;
    int depth;  // objects above the floor
    void (*move)(GameObject* floor);
  };
  const Case cases[] = {
      {"at the root", 0, [](GameObject* f) { f->transform()->SetPosition({30, 0}); }},
      {"its parent", 1,
       [](GameObject* f) { f->transform()->parent()->SetLocalPosition({30, 0, 0}); }},
      {"its grandparent", 2,
       [](GameObject* f) { f->transform()->root()->SetLocalPosition({30, 0, 0}); }},
      {"three up", 3, [](GameObject* f) { f->transform()->root()->SetLocalPosition({30, 0, 0}); }},
      {"reparented", 1,
       [](GameObject* f) {
         auto* shifted = GameObject::Create("Shifted");
         shifted->transform()->SetPosition({30, 0});
         f->transform()->SetParent(shifted->transform(), false);
       }},
  };
  for (const Case& c : cases) {
    World w;
    auto* floor = Box("Floor", {0, 0}, {4, 1});
    for (int d = 0; d < c.depth; ++d) {
      auto* holder = GameObject::Create("Holder");
      floor->transform()->root()->SetParent(holder->transform());
    }
    w.h.Step(2);
    c.move(floor);
    auto* here = Dropped("Here", {30, 2});
    auto* gone = Dropped("Gone", {0, 2});
    w.h.RunFor(1);
    EXPECT_NEAR(here->transform()->position().y, 0.9f, 0.03f) << c.name;
    EXPECT_LT(gone->transform()->position().y, -1) << c.name;
  }
}

TEST(StaticChunks2D, ContactsOfSleepingBodiesStillChange) {
  // With every body asleep a step has nothing to report, until something happens.
  World w;
  auto* floor = Box("Floor", {0, 0}, {10, 1});
  auto* box = Dropped("Box", {0, 1.5f});
  std::vector<std::string> log;
  auto* boxLog = box->AddComponent<ContactLog>(&log);
  auto* rb = box->GetComponent<Rigidbody2D>();
  w.h.RunFor(1.5);
  ASSERT_TRUE(rb->IsSleeping());
  int stays = boxLog->stayCount;
  w.h.Step(5);
  EXPECT_EQ(boxLog->stayCount, stays);
  rb->WakeUp();
  w.h.Step(1);
  EXPECT_EQ(boxLog->stayCount, stays + 1);  // awake again, resting still
  w.h.RunFor(1.5);
  ASSERT_TRUE(rb->IsSleeping());
  floor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  w.h.Step(2);
  EXPECT_EQ(log, (Events{"Box.CollisionEnter(Floor)", "Box.CollisionExit(Floor)",
                         "Box.TriggerEnter(Floor)"}));
}
