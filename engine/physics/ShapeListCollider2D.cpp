#include "engine/physics/ShapeListCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

void ShapeListCollider2D::AddBox(Vector2 center, Vector2 size) {
  const Vector2 h{std::abs(size.x) / 2, std::abs(size.y) / 2};
  const Vector2 corners[4] = {{center.x - h.x, center.y - h.y},
                              {center.x + h.x, center.y - h.y},
                              {center.x + h.x, center.y + h.y},
                              {center.x - h.x, center.y + h.y}};
  AddPolygon(corners, 4);
}

void ShapeListCollider2D::AddPolygon(const std::vector<Vector2>& points) {
  AddPolygon(points.data(), points.size());
}

void ShapeListCollider2D::AddPolygon(const Vector2* points, std::size_t count) {
  starts_.push_back(std::uint32_t(points_.size()));
  points_.insert(points_.end(), points, points + count);
  ShapeChanged();
}

void ShapeListCollider2D::Clear() {
  points_.clear();
  starts_.clear();
  ShapeChanged();
}

std::size_t ShapeListCollider2D::shapeSize(std::size_t i) const {
  const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : points_.size();
  return end - starts_[i];
}

bool ShapeListCollider2D::BuildShapes(ShapeBuilder2D& out) const {
  // A degenerate outline adds nothing; the others still stand.
  bool any = false;
  std::vector<Vector2> moved;
  const Vector2 o = offset();
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    const Vector2* p = shapePoints(i);
    const std::size_t n = shapeSize(i);
    if (o.x == 0 && o.y == 0) {
      any = out.AddPolygon(p, n) || any;
      continue;
    }
    moved.assign(p, p + n);
    for (Vector2& v : moved) v += o;
    any = out.AddPolygon(moved) || any;
  }
  return any;
}

}  // namespace engine
