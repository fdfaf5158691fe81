/*
 * Splits a transform's world pose into a body's position and angle plus leftover shape scale, and
 * maps colliders into body space by composing local maps up the parent chain.
 */
#include "engine/physics/BodyPose2D.h"

#include <cmath>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Scale (-2, 3) unrotated puts ex at (-2, 0), so the angle is half a turn and the shape scale (2,
// -3).
BodyPose2D BodyPose2D::Of(const Transform& t) {
  Affine2D w = Affine2D::OfWorldLinear(t);
  float angle = (w.ex.x == 0 && w.ex.y == 0) ? 0 : std::atan2(w.ex.y, w.ex.x);
  Vector3 p = t.position();
  return {{p.x, p.y}, angle, Affine2D::Compose(Affine2D::Rotation(-angle), w)};
}

// Turning about z alone needs no trigonometry.
Affine2D BodyPose2D::ShapeScaleOf(const Transform& t) {
  Quaternion q = t.rotation();
  if (q.x == 0 && q.y == 0) {
    Vector3 s = t.lossyScale();
    float flip = s.x < 0 ? -1.0f : 1.0f;  // the body turns half a turn instead
    return Affine2D::Scale({s.x * flip, s.y * flip});
  }
  return Of(t).shapeScale;
}

bool BodyPose2D::ColliderPose(const Collider2D& c, const Rigidbody2D* body, Affine2D& pose,
                              std::size_t& key) {
  Affine2D m;
  key = 1469598103934665603ull;
  const Transform* stop = body ? body->transform() : nullptr;
  for (const Transform* t = c.transform(); t; t = t->parent()) {
    key = (key ^ std::hash<const void*>{}(t)) * 1099511628211ull;
    // The body carries its own position and angle, so its transform adds only shape scale.
    if (t == stop) {
      pose = Affine2D::Compose(ShapeScaleOf(*t), m);
      return true;
    }
    m = Affine2D::Compose(Affine2D::OfLocal(*t), m);
  }
  // Without a body the walk ends past the root, and m is the world pose.
  pose = m;
  return stop == nullptr;
}

}  // namespace engine
