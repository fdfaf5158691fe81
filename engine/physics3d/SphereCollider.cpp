/*
 * Answers overlap, closest point and ray queries for a sphere, each worked out afresh from the
 * transform's current position and scale.
 */
#include "engine/physics3d/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float SphereCollider::WorldRadius() const {
  const Vector3 s = transform()->lossyScale();
  // Absolute values keep the radius positive under a mirrored scale.
  return radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

bool SphereCollider::OverlapsSphere(Vector3 worldCenter, float worldRadius) const {
  return Vector3::Distance(WorldCenter(), worldCenter) <= WorldRadius() + worldRadius;
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
  const Vector3 c = WorldCenter();
  const float r = WorldRadius(), d = Vector3::Distance(c, p);
  // The division is reached only when d exceeds r, so d is not zero there.
  return d <= r ? p : c + (p - c) * (r / d);
}

std::optional<float> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
  // |o + t·d - c|² = r² with |d| = 1: t² + 2bt + k = 0.
  const Vector3 oc = ray.origin - WorldCenter();
  const float r = WorldRadius();
  const float b = Vector3::Dot(oc, ray.direction), k = Vector3::Dot(oc, oc) - r * r;
  const float disc = b * b - k;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  // With the origin outside and the sphere behind, both roots are negative, and the next line
  // rejects the hit.
  if (t < 0) t = k <= 0 ? 0 : -b + std::sqrt(disc);  // starting inside counts at 0
  if (t < 0 || t > maxDistance) return std::nullopt;
  return t;
}

}  // namespace engine
