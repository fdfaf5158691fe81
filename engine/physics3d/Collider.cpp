#include "engine/physics3d/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Vector3 Collider::WorldCenter() const { return transform()->TransformPoint(center); }

void Collider::OnEnable() { Physics::Instance().Add(this); }

void Collider::OnDisable() {
  // At engine shutdown the service may already be gone; make none then.
  if (!Engine::HasCurrent()) return;
  if (Physics* physics = Engine::Current().FindService<Physics>()) physics->Remove(this);
}

}  // namespace engine
