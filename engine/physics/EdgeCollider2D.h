#pragma once
// An open line through `points` (moved by `offset`), solid from both sides;
// it has no inside, so point overlaps never find it.
//
//   auto* ground = level->AddComponent<engine::EdgeCollider2D>();
//   ground->SetPoints({{-10, 0}, {0, -1}, {10, 0}});
//   auto hit = engine::Physics2D::Raycast({0, 5}, {0, -1});
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Behaviour<EdgeCollider2D, Collider2D> {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

 protected:
  bool BuildShapes(ShapeBuilder2D& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
