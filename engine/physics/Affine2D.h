#pragma once
// A 2D affine map (two axes and an origin): how a collider's own space lands in
// its body's space, built from transforms projected onto the xy plane.
//
//   engine::Affine2D m = engine::Affine2D::OfLocal(*child->transform());
//   engine::Vector2 p = m.Apply({0.5f, 0});
//   auto both = engine::Affine2D::Compose(parentMap, m);  // parentMap after m
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Affine2D {
  Vector2 ex{1, 0};
  Vector2 ey{0, 1};
  Vector2 origin{0, 0};

  Vector2 Apply(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
  Vector2 ApplyLinear(Vector2 v) const { return ex * v.x + ey * v.y; }
  float MaxScale() const { return std::max(ex.magnitude(), ey.magnitude()); }

  static Affine2D Compose(const Affine2D& outer, const Affine2D& inner) {
    return {outer.ApplyLinear(inner.ex), outer.ApplyLinear(inner.ey), outer.Apply(inner.origin)};
  }
  static Affine2D Scale(Vector2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
  static Affine2D Rotation(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {{c, s}, {-s, c}, {0, 0}};
  }
  // The transform's local position, rotation and scale.
  static Affine2D OfLocal(const Transform& t);
  // Its world rotation and scale, without the position.
  static Affine2D OfWorldLinear(const Transform& t);

  // Poses read back from floats drift a little; only real changes count.
  bool NearlyEquals(const Affine2D& o) const {
    auto near = [](Vector2 a, Vector2 b) {
      float tol =
          1e-5f * (1 + std::max(std::abs(a.x) + std::abs(a.y), std::abs(b.x) + std::abs(b.y)));
      return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol;
    };
    return near(ex, o.ex) && near(ey, o.ey) && near(origin, o.origin);
  }
};

}  // namespace engine
