// One collider of many boxes and polygons: each stops rays where it stands,
// through a moved, scaled and mirrored parent too; a sliver adds nothing and
// the rest still stand; shapes added in the world are there at once.
#include "engine/physics/ShapeListCollider2D.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;

namespace {

// How far down from y 10 a ray at `x` meets something, or -1.
float TopAt(float x) {
  auto hit = Physics2D::Raycast({x, 10}, {0, -1}, 20);
  return hit ? hit.point.y : -1;
}

TEST(ShapeListCollider2D, EveryShapeStopsRaysWhereItStandsUnderAMirroredScaledParent) {
  engine::testing::PhysicsScene w;
  auto* parent = GameObject::Create("Level");
  parent->transform()->SetPosition({100, 0, 0});
  parent->transform()->SetLocalScale({-2, 1, 1});  // mirrored and twice as wide
  auto* chunk = GameObject::Create("Tiles");
  chunk->SetActive(false);
  chunk->transform()->SetParent(parent->transform(), false);
  auto* solid = chunk->AddComponent<ShapeListCollider2D>();
  solid->AddBox({0.5f, 0.5f}, {1, 1});          // x 98..100 after the parent
  solid->AddBox({3, 1}, {2, 2});                // x 92..96, up to 2
  solid->AddBox({6, 0.5f}, {0.0001f, 1});       // a sliver: nothing
  solid->AddPolygon({{7, 0}, {8, 0}, {8, 1}});  // a slope rising to x 84
  chunk->SetActive(true);
  w.h.Step();
  EXPECT_NEAR(TopAt(99), 1, 1e-4);
  EXPECT_NEAR(TopAt(94), 2, 1e-4);
  EXPECT_EQ(TopAt(97), -1);
  EXPECT_EQ(TopAt(88), -1) << "the sliver";
  EXPECT_NEAR(TopAt(85), 0.5f, 1e-4);
  EXPECT_EQ(solid->boxes().size(), 3u);
  EXPECT_EQ(solid->polygonCount(), 1u);

  // Added while in the world: there at the next query; cleared: gone.
  solid->AddBox({10, 0.5f}, {1, 1});
  EXPECT_NEAR(TopAt(80), 1, 1e-4);
  solid->Clear();
  EXPECT_EQ(TopAt(99), -1);
  EXPECT_EQ(TopAt(80), -1);
}

}  // namespace
