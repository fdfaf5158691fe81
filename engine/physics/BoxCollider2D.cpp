/*
 * Holds a box's size and turns it with the offset into four corners for the shape builder.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

bool BoxCollider2D::BuildShapes(ShapeBuilder2D& out) const {
  // A negative size gives the same box, keeping the corners counter-clockwise.
  Vector2 h{std::abs(size_.x) / 2, std::abs(size_.y) / 2};
  Vector2 o = offset();
  const Vector2 corners[4] = {{o.x - h.x, o.y - h.y},
                              {o.x + h.x, o.y - h.y},
                              {o.x + h.x, o.y + h.y},
                              {o.x - h.x, o.y + h.y}};
  return out.AddPolygon(corners, 4);
}

}  // namespace engine
