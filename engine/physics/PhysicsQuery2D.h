#pragma once
// One query over every physics world, with a layer mask and a trigger policy.
// Behind Physics2D's Raycast and Overlap functions; results come sorted (casts
// by distance, overlaps by z, ties by instance id), one entry per collider.
//
//   PhysicsQuery2D q(Physics2D::Instance(), mask, QueryTriggers::Ignore);
//   auto hits = q.Cast(origin, direction, 10, /*all=*/true);
//   auto under = q.Point(tap, /*all=*/false);
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class b2Fixture;
class b2Shape;
struct b2AABB;

namespace engine {

class PhysicsQuery2D {
 public:
  PhysicsQuery2D(Physics2D& physics, int layerMask, QueryTriggers triggers);

  std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, bool all);
  std::vector<RaycastHit2D> Line(Vector2 start, Vector2 end, bool all);
  std::vector<Collider2D*> Point(Vector2 point, bool all);
  std::vector<Collider2D*> Circle(Vector2 center, float radius, bool all);
  std::vector<Collider2D*> Box(Vector2 center, Vector2 size, float angleDegrees, bool all);

 private:
  std::vector<RaycastHit2D> Segment(Vector2 origin, Vector2 unit, float length, bool all);
  std::vector<Collider2D*> Overlapping(const b2Shape& shape, bool all);
  Collider2D* Accept(b2Fixture& f) const;
  static std::vector<Collider2D*> Sorted(std::vector<Collider2D*> found, bool all);

  Physics2D& physics_;
  int mask_;
  bool triggers_;
};

}  // namespace engine
