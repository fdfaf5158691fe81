/*
 * Checks label boxes against the text measure for several anchors, for scale, default font size
 * and empty text. Further tests cover cloning through Instantiate and the width that tags take
 * once rich text is off.
 */
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/TextMetrics.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(TextMesh, BoundsFollowTextMetricsAnchorAndScale) {
  Harness h;
  h.Launch();
  auto* obj = GameObject::Create("Label");
  obj->transform()->SetPosition({10, 20, 0});
  auto* t = obj->AddComponent<TextMesh>();
  t->text = "Hello\nyou";
  t->fontSize = 40;
  t->characterSize = 0.5f;
  // Hello at 40: 5 * 0.5 * 40 = 100 wide, 2 lines * 1.2 * 40 = 96 high; * 0.5 * 0.1.
  Vector2 m = TextMetrics::Measure(t->text, 40);
  ASSERT_EQ(m, (Vector2{100, 96}));
  // The factor is 0.5 * 0.1 = 0.05, so 100 becomes 5 and 96 becomes 4.8.
  EXPECT_EQ(t->localSize(), (Vector2{5, 4.8f}));

  struct Case {
    TextAnchor anchor;
    Vector2 min;
  };
  // The label sits at (10, 20). Upper left hangs down to 20 - 4.8 = 15.2, the centre starts at 10
  // - 2.5 and 20 - 2.4, and lower right starts at 10 - 5.
  for (auto c :
       {Case{TextAnchor::UpperLeft, {10, 15.2f}}, Case{TextAnchor::MiddleCenter, {7.5f, 17.6f}},
        Case{TextAnchor::LowerRight, {5, 20}}}) {
    t->anchor = c.anchor;
    Bounds b = t->bounds();
    EXPECT_NEAR(b.min().x, c.min.x, 1e-4) << static_cast<int>(c.anchor);
    EXPECT_NEAR(b.min().y, c.min.y, 1e-4) << static_cast<int>(c.anchor);
    EXPECT_NEAR(b.size.x, 5, 1e-4);
  }

  obj->transform()->SetLocalScale({2, 2, 1});
  t->fontSize = 0;  // the default size
  t->text = "Hi";
  // The 0.1 is characterSize 0.5 times 0.1 units per point times the x scale of 2.
  EXPECT_NEAR(t->bounds().size.x, TextMetrics::LineWidth("Hi", TextMesh::kDefaultFontSize) * 0.1f,
              1e-5);
  t->text.clear();
  EXPECT_EQ(t->bounds().size, Vector3::zero());
}

TEST(TextMesh, ClonesWithItsObject) {
  Harness h;
  h.Launch();
  auto* obj = GameObject::Create("Label");
  auto* t = obj->AddComponent<TextMesh>();
  t->text = "Score";
  t->color = Color::red();
  t->sortingOrder = 7;
  auto* copy = Instantiate(obj)->GetComponent<TextMesh>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, t);
  EXPECT_EQ(copy->text, "Score");
  EXPECT_EQ(copy->color, Color::red());
  EXPECT_EQ(copy->sortingOrder, 7);
  // Looking up the base type finds the label, as it is itself the renderer.
  EXPECT_EQ(copy->GetComponent<Renderer>(), copy);
}

TEST(TextMesh, WithoutRichTextTagsTakeRoomInTheBox) {
  Harness h;
  h.Launch();
  auto* t = GameObject::Create("Label")->AddComponent<TextMesh>();
  t->text = "<b>Hi</b>";
  t->fontSize = 10;  // 0.5 px a character at characterSize 1
  // Only the two letters count, at 0.5 each.
  EXPECT_NEAR(t->localSize().x, 1, 1e-5);
  t->richText = false;  // drawn as the nine characters they are
  EXPECT_NEAR(t->localSize().x, 4.5f, 1e-5);
  EXPECT_NEAR(t->bounds().size.x, 4.5f, 1e-5);
}
