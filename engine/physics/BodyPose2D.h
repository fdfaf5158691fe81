#pragma once
// How transforms land in Box2D: a body takes its transform's position and z
// angle; what is left of the world rotation and scale (scale, mirroring) goes
// into its shapes, and a collider's pose is taken in its body's space.
//
//   engine::BodyPose2D pose = engine::BodyPose2D::Of(*rb.transform());
//   body->SetTransform(pose.position, pose.angle);
//   bool under = engine::BodyPose2D::ColliderPose(collider, &rb, shapePose, chainKey);
#include <cstddef>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/Affine2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

struct BodyPose2D {
  b2Vec2 position;
  float angle;
  Affine2D shapeScale;

  static BodyPose2D Of(const Transform& t);
  // The shape part alone.
  static Affine2D ShapeScaleOf(const Transform& t);
  // Collider space -> body space; false when `body` is not on the collider's
  // object or above it. `key` names the transforms walked, to notice reparenting.
  static bool ColliderPose(const Collider2D& c, const Rigidbody2D* body, Affine2D& pose,
                           std::size_t& key);
};

}  // namespace engine
