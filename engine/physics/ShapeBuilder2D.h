#pragma once
// Turns a collider's outline, given in the collider's own space, into Box2D
// shapes in its body's space: convex pieces of at most eight vertices, circles
// and two-sided edges. Degenerate input adds nothing and returns false.
//
//   engine::ShapeBuilder2D out(colliderToBody);
//   if (!out.AddPolygon(points)) engine::Log::Error("...");
//   for (auto& s : out.shapes()) body->CreateFixture(s.get(), 1);
#include <cstddef>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/Affine2D.h"

namespace engine {

class ShapeBuilder2D {
 public:
  explicit ShapeBuilder2D(const Affine2D& toBody) : toBody_(toBody) {}

  bool AddCircle(Vector2 center, float radius);
  // A box of `size` centred on `center`: AddPolygon of its corners, without the outline checks.
  bool AddBox(Vector2 center, Vector2 size);
  // Any simple polygon, either winding; concave ones are cut into triangles.
  bool AddPolygon(const std::vector<Vector2>& points);
  bool AddPolygon(const Vector2* points, std::size_t count);
  // An open chain of two-sided segments.
  bool AddEdges(const std::vector<Vector2>& points);

  const std::vector<std::unique_ptr<b2Shape>>& shapes() const { return shapes_; }

  // The exact extent of a shape placed at `xf` (Box2D's own boxes add a skin).
  static b2AABB BoundsOf(const b2Shape& shape, const b2Transform& xf);

 private:
  bool AddConvex(const b2Vec2* points, std::size_t count);  // points in body space

  Affine2D toBody_;
  std::vector<std::unique_ptr<b2Shape>> shapes_;
};

}  // namespace engine
