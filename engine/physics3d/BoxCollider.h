#pragma once
// A box volume, axis-aligned in the world: its size scales with the
// transform's scale, its rotation is not applied.
//
//   auto* b = obj->AddComponent<engine::BoxCollider>();  b->size = {2, 1, 1};
//   engine::Vector3 onBox = b->ClosestPoint({5, 0, 0});   // (1, 0, 0) at the origin
#include "engine/physics3d/Collider.h"

namespace engine {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  Vector3 size = Vector3::one();

  Vector3 WorldHalfExtents() const;
  bool OverlapsSphere(Vector3 worldCenter, float worldRadius) const override;
  Vector3 ClosestPoint(Vector3 p) const override;
  std::optional<float> Raycast(const Ray& ray, float maxDistance) const override;
};

}  // namespace engine
