#pragma once
// One collider made of many convex outlines (a tile layer's solid cells, say):
// one component and one fixture per outline, instead of an object per shape.
// Contacts and casts report this collider; its object's layer and tag stand
// for every shape. Outlines are in the object's own space.
//
//   auto* solid = chunk->AddComponent<engine::ShapeListCollider2D>();
//   solid->AddBox({0.5f, 0.5f}, {1, 1});
//   solid->AddPolygon({{1, 0}, {2, 0}, {2, 1}});  // a slope
//   // added while in a world, each outline rebuilds the fixtures: fill it
//   // before its object is active where it holds many.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class ShapeListCollider2D : public Behaviour<ShapeListCollider2D, Collider2D> {
 public:
  void AddBox(Vector2 center, Vector2 size);
  void AddPolygon(const std::vector<Vector2>& points);
  void AddPolygon(const Vector2* points, std::size_t count);
  void Clear();

  struct Box {
    Vector2 center, size;
  };
  const std::vector<Box>& boxes() const { return boxes_; }
  std::size_t polygonCount() const { return starts_.size(); }
  // The points of polygon `i`, `offset` not added.
  const Vector2* polygonPoints(std::size_t i) const { return points_.data() + starts_[i]; }
  std::size_t polygonSize(std::size_t i) const;

 protected:
  bool BuildShapes(ShapeBuilder2D& out) const override;

 private:
  std::vector<Box> boxes_;
  std::vector<Vector2> points_;        // every polygon's, one after another
  std::vector<std::uint32_t> starts_;  // where each polygon begins in points_
};

}  // namespace engine
