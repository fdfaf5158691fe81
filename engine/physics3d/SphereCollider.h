#pragma once
// A sphere volume; its world radius grows with the largest axis of the
// transform's scale.
//
//   auto* s = obj->AddComponent<engine::SphereCollider>();  s->radius = 0.75f;
//   bool near = s->OverlapsSphere({0, 0, 0}, 1);
#include "engine/physics3d/Collider.h"

namespace engine {

class SphereCollider : public Behaviour<SphereCollider, Collider> {
 public:
  float radius = 0.5f;

  float WorldRadius() const;
  bool OverlapsSphere(Vector3 worldCenter, float worldRadius) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
  std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
