#pragma once
// Triangles for the ways a picture fills a rect, in the rect's own space:
// whole, nine-sliced, tiled, partly filled, and the rounded box that stands
// in for a sprite without a picture. uv runs 0..1 over the sprite, v up.
//
//   using Method = engine::ImageGeometry::Method;
//   auto half = engine::ImageGeometry::Filled(rect, Method::Horizontal, 0, 0.5f, true);
//   float covered = half.Area();   // half the rect
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Image.h"

namespace engine {

struct LocalMesh {
  std::vector<Vector2> positions;
  std::vector<Vector2> uvs;
  std::vector<int> indices;

  void AddQuad(Rect position, Rect uv);
  // A convex polygon as a fan from its first point; uv by position within `frame`.
  void AddFan(const std::vector<Vector2>& points, Rect frame);
  float Area() const;
};

class ImageGeometry {
 public:
  using Border = std::array<float, 4>;  // left, bottom, right, top
  using Method = ui::Image::FillMethod;

  static LocalMesh Simple(Rect r, Rect uv = {0, 0, 1, 1});
  // Borders wider than the rect shrink in proportion, as the corners must fit.
  static LocalMesh Sliced(Rect r, Border border, Border uvBorder);
  // Whole tiles from the lower left corner, the last ones cut; too many
  // tiles (a tiny tile over a big rect) give one stretched picture instead.
  static LocalMesh Tiled(Rect r, Vector2 tile);
  // The part of the rect `amount` fills from `origin`; radial fills sweep
  // round the centre, an edge's middle or a corner.
  static LocalMesh Filled(Rect r, Method method, int origin, float amount, bool clockwise);
  static LocalMesh RoundedRect(Rect r, float radius);

  static constexpr int kMaxTiles = 4096;
};

}  // namespace engine
