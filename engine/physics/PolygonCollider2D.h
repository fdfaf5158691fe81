#pragma once
// A closed outline through `points` (moved by `offset`), convex or not; it
// must not cross itself.
//
//   auto* hill = obj->AddComponent<engine::PolygonCollider2D>();
//   hill->SetPoints({{-2, 0}, {2, 0}, {1, 1}, {0, 0.5f}, {-1, 1}});
//   bool inside = hill->OverlapPoint({0, 0.25f});
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Behaviour<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  bool BuildShapes(ShapeBuilder2D& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
