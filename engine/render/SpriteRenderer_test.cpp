/*
 * Checks sprite bounds against a table of pivots, positions, scales and a flip, then with a
 * rotation and with no sprite at all. A second test uses mesh renderers to follow a material from
 * shared to private and to compare draw order across layers.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Compares x and y only, with a tolerance for float rounding; z is not checked. The trace puts the
// case's name into a failure message.
void ExpectBounds(const Bounds& b, Vector3 min, Vector3 max, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(b.min().x, min.x, 1e-4);
  EXPECT_NEAR(b.min().y, min.y, 1e-4);
  EXPECT_NEAR(b.max().x, max.x, 1e-4);
  EXPECT_NEAR(b.max().y, max.y, 1e-4);
}

// Needs no texture, because the bounds come from rect, pivot and pixelsPerUnit alone.
std::shared_ptr<Sprite> MakeSprite(float w, float h, Vector2 pivot, float ppu) {
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, w, h};
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  return s;
}

}  // namespace

TEST(SpriteRenderer, BoundsFollowSpritePivotAndTransform) {
  Harness h;
  h.Launch();
  auto* parent = GameObject::Create("Parent");
  auto* obj = GameObject::Create("Card", parent->transform());
  auto* r = obj->AddComponent<SpriteRenderer>();
  // In the parent case, local (1, 1) is doubled and moved by 10 to (12, 2), and the 2 x 1 box
  // doubles to 4 x 2, ending at (16, 4). In the flip case pivot x goes from 0 to 1, so the box
  // spans -2 to 0.
  struct Case {
    const char* what;
    Vector2 pivot;
    Vector3 parentPos, parentScale, localPos, localScale;
    bool flipX;
    Vector3 min, max;
  };
  // A 200 x 100 pixel sprite at 100 pixels per unit: 2 x 1 units.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {}, {1, 1, 1}, {}, {1, 1, 1}, false, {-1, -0.5f}, {1, 0.5f}},
      {"pivot lower-left", {0, 0}, {}, {1, 1, 1}, {3, 4, 0}, {1, 1, 1}, false, {3, 4}, {5, 5}},
      {"own scale", {0.5f, 0.5f}, {}, {1, 1, 1}, {}, {2, 3, 1}, false, {-2, -1.5f}, {2, 1.5f}},
      {"parent scale and position",
       {0, 0},
       {10, 0, 0},
       {2, 2, 1},
       {1, 1, 0},
       {1, 1, 1},
       false,
       {12, 2},
       {16, 4}},
      {"flipped about its pivot", {0, 0}, {}, {1, 1, 1}, {}, {1, 1, 1}, true, {-2, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    r->sprite = MakeSprite(200, 100, c.pivot, 100);
    r->flipX = c.flipX;
    // The two objects are reused, so each case sets both positions and scales; a value left out
    // would carry over from the case before.
    parent->transform()->SetLocalPosition(c.parentPos);
    parent->transform()->SetLocalScale(c.parentScale);
    obj->transform()->SetLocalPosition(c.localPos);
    obj->transform()->SetLocalScale(c.localScale);
    ExpectBounds(r->bounds(), c.min, c.max, c.what);
  }

  parent->transform()->SetLocalScale({1, 1, 1});
  obj->transform()->SetLocalScale({1, 1, 1});
  // The last table case left both positions at the origin, so the centred 2 x 1 box turns into a 1
  // x 2 box around it. The flip still set from that case has no effect on a pivot of 0.5.
  obj->transform()->SetLocalEulerAngles({0, 0, 90});
  r->sprite = MakeSprite(200, 100, {0.5f, 0.5f}, 100);
  ExpectBounds(r->bounds(), {-0.5f, -1, 0}, {0.5f, 1, 0}, "quarter turn");
  r->sprite = nullptr;
  EXPECT_EQ(r->bounds().size, Vector3::zero());
}

TEST(Renderer, MaterialInstancesAndSortingOrder) {
  Harness h;
  h.Launch();
  auto shared = std::make_shared<Material>("Glow");
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  shared->color = Color::red();
  // Both renderers hold the same object, so a colour set after the assignment shows through b.
  EXPECT_EQ(b->GetColor(), Color::red());

  a->material().renderQueue = 5000;  // a gets its own copy from here on
  a->SetColor(Color::green());
  EXPECT_EQ(a->sharedMaterial()->name, "Glow (Instance)");
  // A repeated material() call returns the existing copy instead of making another.
  EXPECT_EQ(&a->material(), a->sharedMaterial().get());
  EXPECT_EQ(shared->renderQueue, 3000);
  EXPECT_EQ(b->GetColor(), Color::red());

  SortingLayer::SetLayers({"Background", "Front", "Background"});
  EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default", "Background", "Front"}));
  a->sortingLayerName = "Front";
  b->sortingLayerName = "Background";
  b->sortingOrder = 100;
  // Background has value 1 and Front 2, so the layer decides and b's higher sortingOrder is not
  // consulted.
  EXPECT_TRUE(Renderer::DrawsBefore(*b, *a));
  b->sortingLayerName = "Missing";  // draws as Default
  EXPECT_EQ(b->sortingLayerValue(), 0);
  EXPECT_TRUE(Renderer::DrawsBefore(*b, *a));
}
