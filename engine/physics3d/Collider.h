#pragma once
// A 3D collision volume: a sphere or an axis-aligned box (the transform's
// rotation is not applied), solid or a trigger. There is no 3D dynamics:
// volumes move with their transforms, and Physics answers overlap and ray
// queries and tells triggers when a body's volume enters or leaves them.
//
//   auto* ball = obj->AddComponent<engine::SphereCollider>();  ball->radius = 0.5f;
//   auto* zone = bin->AddComponent<engine::BoxCollider>();  zone->isTrigger = true;
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center;  // local

  // The body on this object or its nearest ancestor, if any.
  Rigidbody* attachedRigidbody() const;
  Vector3 WorldCenter() const;

  virtual bool OverlapsSphere(Vector3 worldCenter, float worldRadius) const = 0;
  // The point of this volume nearest to `p` (p itself when inside).
  virtual Vector3 ClosestPoint(Vector3 p) const = 0;
  // Distance along the ray to the volume's surface, if the ray meets it.
  virtual std::optional<float> Raycast(const Ray& ray, float maxDistance) const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
