#pragma once
// An axis-aligned box in world units, as colliders report their extent.
//
//   engine::Bounds2D b = collider->bounds();
//   if (b.Contains(tapPoint)) ...;  engine::Vector2 c = b.center();
//   bool touching = b.Intersects(other->bounds());
#include "engine/core/Math.h"

namespace engine {

struct Bounds2D {
  Vector2 min;
  Vector2 max;

  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  Vector2 extents() const { return size() * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool Intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

}  // namespace engine
