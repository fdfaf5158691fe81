#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on
// its object or above it; without one it is static. Triggers report overlaps
// instead of colliding. Shapes follow the transform's position, rotation and
// scale (synced before each physics step, or by Physics2D::SyncTransforms).
//
//   auto* box = obj->AddComponent<engine::BoxCollider2D>();
//   box->SetSize({2, 1});  box->SetIsTrigger(true);
//   if (box->bounds().Contains(p) && box->OverlapPoint(p)) ...
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Bounds.h"

class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;
class ShapeBuilder2D;

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other);  // settings only; the copy joins its own world
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // Null: the default surface (friction 0.4, no bounce).
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  Rigidbody2D* attachedRigidbody() const { return body_; }
  // World-space box around the shapes as physics last placed them, at the
  // transform's depth and with no depth of its own.
  Bounds bounds() const;
  bool OverlapPoint(Vector2 point) const;
  // As of the last physics step.
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(int layerMask = -1) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Adds this collider's shapes, in its own space (offset included), to `out`;
  // false when they are degenerate.
  virtual bool BuildShapes(ShapeBuilder2D& out) const = 0;
  // A setting that shapes the collider changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;
  friend class Physics2D;

  bool isTrigger_ = false;
  Vector2 offset_;
  std::shared_ptr<PhysicsMaterial2D> material_;

  // Kept by the world the collider is in; what each step reads comes first.
  struct LocalPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool operator==(const LocalPose&) const = default;
  };
  static constexpr int kKeptAncestors = 2;
  const Transform* transform_ = nullptr;  // its object's, cached while in a world
  Rigidbody2D* body_ = nullptr;
  int layer_ = 0;
  Affine2D builtPose_;  // collider space -> body space the shapes were made for
  // Its own transform and those above it when the shapes were last found to
  // fit: a static collider whose chain is as it was needs no pose computed.
  // Deeper chains than kept are always computed.
  int builtDepth_ = 0;
  LocalPose builtLocal_;
  const Transform* builtAncestors_[kKeptAncestors] = {};
  LocalPose builtAncestorLocals_[kKeptAncestors];
  PhysicsWorld2D* world_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  int chunk_ = -1;            // the static body it stands on, without a rigidbody
  std::size_t chainKey_ = 0;  // the transforms between collider and body
  std::size_t slot_ = 0;      // index in the world's list
  std::size_t dirtySlot_ = 0;  // index in the world's dirty list, while dirty_
  bool dirty_ = false;         // its transforms, layer or life changed since the last sync
  bool reportedBadShape_ = false;
};

}  // namespace engine
