/*
 * Answers closest-point, sphere and ray queries for a box parallel to the world axes. Each query
 * works out centre and half extents afresh from the transform, so a moved box needs no update.
 */
#include "engine/physics3d/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

Vector3 BoxCollider::WorldHalfExtents() const {
  const Vector3 s = transform()->lossyScale();
  // abs keeps the halves from going negative under a mirrored scale, as std::clamp needs low <=
  // high: size 2 at scale -3 gives 3.
  return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2, std::abs(size.z * s.z) / 2};
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
  const Vector3 c = WorldCenter(), h = WorldHalfExtents();
  return {std::clamp(p.x, c.x - h.x, c.x + h.x), std::clamp(p.y, c.y - h.y, c.y + h.y),
          std::clamp(p.z, c.z - h.z, c.z + h.z)};
}

bool BoxCollider::OverlapsSphere(Vector3 worldCenter, float worldRadius) const {
  return Vector3::Distance(ClosestPoint(worldCenter), worldCenter) <= worldRadius;
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  // Slabs: the ray is inside the box between the latest entry and the earliest exit.
  const Vector3 c = WorldCenter(), h = WorldHalfExtents();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {c.x - h.x, c.y - h.y, c.z - h.z}, hi[3] = {c.x + h.x, c.y + h.y, c.z + h.z};
  // Starting at 0 makes an origin inside the box return 0, and a box behind the ray miss.
  float enter = 0, exit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these two planes there is no crossing to divide for: the origin lies between
    // them or the ray misses.
    if (std::abs(d[i]) < 1e-8f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return std::nullopt;
  }
  return enter;
}

}  // namespace engine
