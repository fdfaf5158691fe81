#pragma once
// The result of a ray or line cast; false when nothing was hit.
//
//   if (auto hit = engine::Physics2D::Raycast(feet, {0, -1}, 0.1f, groundMask)) {
//     grounded = true;  slope = hit.normal;
//   }
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// `collider` stays valid until the collider is destroyed; don't keep it across frames.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast's length

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
