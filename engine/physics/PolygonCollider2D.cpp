/*
 * Keeps an outline in local units and, when shapes are built, passes an offset copy to the builder
 * and returns its verdict.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

bool PolygonCollider2D::BuildShapes(ShapeBuilder2D& out) const {
  std::vector<Vector2> moved = points_;
  for (Vector2& p : moved) p += offset();
  return out.AddPolygon(moved);
}

}  // namespace engine
