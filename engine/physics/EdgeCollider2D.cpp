/*
 * Keeps the points as given and adds the offset to a copy at each build, so rebuilding never
 * shifts them twice.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

bool EdgeCollider2D::BuildShapes(ShapeBuilder2D& out) const {
  std::vector<Vector2> moved = points_;
  for (Vector2& p : moved) p += offset();
  return out.AddEdges(moved);
}

}  // namespace engine
