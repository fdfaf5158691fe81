/*
 * Stores a circle's radius and hands it with the offset to the shape builder when rebuilt.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

bool CircleCollider2D::BuildShapes(ShapeBuilder2D& out) const {
  return out.AddCircle(offset(), radius_);
}

}  // namespace engine
