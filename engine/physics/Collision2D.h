#pragma once
// What a collision callback is told. `collider`, `rigidbody` and `gameObject()`
// are the other side; `otherCollider` and `otherRigidbody` are the receiver's own.
//
//   void OnCollisionEnter2D(const engine::Collision2D& c) override {
//     if (c.gameObject()->CompareTag("Enemy") && c.contacts[0].normal.y > 0.5f) Stomp();
//   }
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // from the other collider towards the receiver's
  float separation = 0;
};

// Pointers stay valid for the duration of the callback.
struct Collision2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null when the other side is static
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  Vector2 relativeVelocity;              // the other body's velocity minus the receiver's
  std::vector<ContactPoint2D> contacts;  // empty on exit

  GameObject* gameObject() const;
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
