/*
 * Connects a collider component to the physics world: enabling adds it through Physics2D, and
 * while world_ is set a changed setting rebuilds its shapes at once. Outside a world the setters
 * just store the value for later. Bounds and point tests read the fixtures directly, while touch
 * queries ask the world's contacts by instance id.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

// The world, body and fixture fields keep their defaults; copied fixture pointers would leave two
// colliders claiming the same shapes.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      material_(other.material_) {}

// Destruction may come with no engine running or no physics service, hence both checks before
// Forget.
Collider2D::~Collider2D() {
  if (!Engine::HasCurrent()) return;
  if (auto* physics = Engine::Current().FindService<Physics2D>()) physics->Forget(*this);
}

void Collider2D::OnEnable() { Physics2D::Instance().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (world_) Physics2D::Instance().RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  if (world_) world_->RebuildCollider(*this);
}

// Setting the same value again returns early and so spares a rebuild.
void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  ShapeChanged();
}

Bounds Collider2D::bounds() const {
  float z = transform()->position().z;
  if (fixtures_.empty()) {  // not in the simulation: an empty box where the object is
    return {transform()->position(), Vector3::zero()};
  }
  // The first fixture seeds the box, so no made-up starting point widens the union.
  b2AABB box =
      ShapeBuilder2D::BoundsOf(*fixtures_[0]->GetShape(), fixtures_[0]->GetBody()->GetTransform());
  for (std::size_t i = 1; i < fixtures_.size(); ++i)
    box.Combine(ShapeBuilder2D::BoundsOf(*fixtures_[i]->GetShape(),
                                         fixtures_[i]->GetBody()->GetTransform()));
  return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, z},
                            {box.upperBound.x, box.upperBound.y, z});
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint({point.x, point.y})) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return world_ && world_->contacts().Touching(GetInstanceID(), other.GetInstanceID());
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
  if (!world_) return false;
  bool touching = false;
  world_->contacts().ForEachTouching(GetInstanceID(), [&](const Collider2D& other) {
    int layer = other.gameObject()->layer();
    // The range is checked first because shifting by a negative or too large count is undefined. A
    // mask of 5 accepts layers 0 and 2; the default -1 accepts each valid layer.
    if (layer >= 0 && layer < Physics2D::LayerCount &&
        ((static_cast<unsigned>(layerMask) >> layer) & 1u))
      touching = true;
  });
  return touching;
}

// ---- small helpers of the result types ----

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
