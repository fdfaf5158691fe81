/*
 * Keeps boxes as given and packs all polygon points into one array, with an index for where each
 * polygon starts. Each edit calls ShapeChanged, and BuildShapes feeds the stored outlines, shifted
 * by offset(), to a ShapeBuilder2D.
 */
#include "engine/physics/ShapeListCollider2D.h"

#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

void ShapeListCollider2D::AddBox(Vector2 center, Vector2 size) {
  boxes_.push_back({center, size});
  ShapeChanged();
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
  boxes_.clear();
  points_.clear();
  starts_.clear();
  ShapeChanged();
}

std::size_t ShapeListCollider2D::polygonSize(std::size_t i) const {
  // The last polygon has no next start, so it ends with points_: starts {0, 3} over 7 points give
  // sizes 3 and 4.
  const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : points_.size();
  return end - starts_[i];
}

bool ShapeListCollider2D::BuildShapes(ShapeBuilder2D& out) const {
  // A degenerate shape adds nothing; the others still stand.
  bool any = false;
  const Vector2 o = offset();
  // The call stands left of ||, so shapes are still added once any is true.
  for (const Box& b : boxes_) any = out.AddBox(b.center + o, b.size) || any;
  std::vector<Vector2> moved;
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    const Vector2* p = polygonPoints(i);
    moved.assign(p, p + polygonSize(i));
    for (Vector2& v : moved) v += o;
    any = out.AddPolygon(moved) || any;
  }
  return any;
}

}  // namespace engine
