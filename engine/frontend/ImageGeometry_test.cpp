#include "engine/frontend/ImageGeometry.h"

#include <gtest/gtest.h>

using namespace engine;
using Method = ImageGeometry::Method;

namespace {

bool Covers(const LocalMesh& m, Vector2 p) {
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector2 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
            c = m.positions[m.indices[i + 2]];
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

}  // namespace

TEST(ImageGeometry, FillsTheRightPartForEachMethodOriginAndDirection) {
  struct Case {
    Method method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 in, out;  // as fractions of the rect
  };
  const Case cases[] = {
      {Method::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {Method::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {Method::Vertical, 0, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {Method::Vertical, 1, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
      // From the bottom, clockwise goes left first; the other way, right.
      {Method::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
      {Method::Radial360, 0, false, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
      {Method::Radial360, 0, true, 0.5f, {0.25f, 0.75f}, {0.75f, 0.5f}},
      {Method::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
      {Method::Radial360, 1, true, 0.75f, {0.25f, 0.75f}, {0.75f, 0.75f}},
      // Round the bottom edge's middle, clockwise from the left.
      {Method::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {Method::Radial180, 0, false, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      // Round the bottom left corner, clockwise from the top edge.
      {Method::Radial90, 0, true, 0.5f, {0.25f, 0.75f}, {0.75f, 0.25f}},
      // Round the top right corner, anticlockwise from the top edge.
      {Method::Radial90, 2, false, 0.5f, {0.25f, 0.75f}, {0.75f, 0.25f}},
  };
  const Rect r{10, 20, 200, 100};
  for (const Case& c : cases) {
    LocalMesh m = ImageGeometry::Filled(r, c.method, c.origin, c.amount, c.clockwise);
    auto at = [&](Vector2 f) { return Vector2{r.x + f.x * r.width, r.y + f.y * r.height}; };
    std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) +
                       (c.clockwise ? " cw" : " ccw");
    EXPECT_TRUE(Covers(m, at(c.in))) << what;
    EXPECT_FALSE(Covers(m, at(c.out))) << what;
    if (c.method != Method::Radial360 || c.amount == 0.5f || c.amount == 0.25f) {
      EXPECT_NEAR(m.Area(), c.amount * r.width * r.height, 1) << what;
    }
    // The picture is cut, not squeezed: uv follows the position in the rect.
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      EXPECT_NEAR(m.uvs[i].x, (m.positions[i].x - r.x) / r.width, 1e-5f) << what;
      EXPECT_NEAR(m.uvs[i].y, (m.positions[i].y - r.y) / r.height, 1e-5f) << what;
    }
  }
  EXPECT_TRUE(ImageGeometry::Filled(r, Method::Radial360, 0, 0, true).indices.empty());
  EXPECT_FLOAT_EQ(ImageGeometry::Filled(r, Method::Radial90, 3, 1, true).Area(), 20000);
}

TEST(ImageGeometry, SlicesKeepTheirCornersAndShrinkThemWhenTheRectIsSmall) {
  LocalMesh m = ImageGeometry::Sliced({0, 0, 100, 50}, {10, 5, 20, 5}, {0.1f, 0.2f, 0.3f, 0.2f});
  EXPECT_EQ(m.indices.size(), 9u * 6);
  EXPECT_FLOAT_EQ(m.Area(), 5000);
  // The middle piece spans 10..80 x 5..45 and the middle of the picture.
  EXPECT_EQ(m.positions[16], (Vector2{10, 5}));
  EXPECT_EQ(m.positions[18], (Vector2{80, 45}));
  EXPECT_EQ(m.uvs[16], (Vector2{0.1f, 0.2f}));
  EXPECT_EQ(m.uvs[18], (Vector2{0.7f, 0.8f}));

  // Borders of 30 + 30 in a rect 40 wide: 20 each, and no middle column.
  LocalMesh small =
      ImageGeometry::Sliced({0, 0, 40, 100}, {30, 10, 30, 10}, {0.3f, 0.1f, 0.3f, 0.1f});
  EXPECT_FLOAT_EQ(small.Area(), 4000);
  EXPECT_EQ(small.indices.size(), 6u * 6);
  for (Vector2 p : small.positions) EXPECT_TRUE(p.x == 0 || p.x == 20 || p.x == 40) << p.x;
}

TEST(ImageGeometry, TilesFromTheLowerLeftAndCutTheLastOnes) {
  LocalMesh m = ImageGeometry::Tiled({0, 0, 25, 10}, {10, 10});
  ASSERT_EQ(m.indices.size(), 3u * 6);
  EXPECT_FLOAT_EQ(m.Area(), 250);
  EXPECT_EQ(m.positions[8], (Vector2{20, 0}));
  EXPECT_EQ(m.uvs[10], (Vector2{0.5f, 1}));  // half a tile at the right
  // A tile too small to draw one by one: the picture once, stretched.
  EXPECT_EQ(ImageGeometry::Tiled({0, 0, 1000, 1000}, {1, 1}).indices.size(), 6u);
}

TEST(ImageGeometry, ARoundedRectLeavesItsCornersOut) {
  LocalMesh m = ImageGeometry::RoundedRect({0, 0, 100, 50}, 10);
  EXPECT_TRUE(Covers(m, {50, 25}));
  EXPECT_TRUE(Covers(m, {1, 25}));
  EXPECT_FALSE(Covers(m, {1, 1}));
  EXPECT_FALSE(Covers(m, {99, 49}));
  EXPECT_NEAR(m.Area(), 5000 - (4 - 3.14159f) * 100, 5);
}
