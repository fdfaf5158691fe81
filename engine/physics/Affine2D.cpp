/*
 * Projects a transform's rotated, scaled x and y axes onto the xy plane, with the origin added
 * only for the local form.
 */
#include "engine/physics/Affine2D.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

// A 60 degree turn about y halves ex.
Affine2D Axes(Quaternion q, Vector3 scale) {
  Vector3 x = q * Vector3(scale.x, 0, 0);
  Vector3 y = q * Vector3(0, scale.y, 0);
  return {{x.x, x.y}, {y.x, y.y}, {0, 0}};
}

}  // namespace

Affine2D Affine2D::OfLocal(const Transform& t) {
  Affine2D m = Axes(t.localRotation(), t.localScale());
  Vector3 p = t.localPosition();
  m.origin = {p.x, p.y};
  return m;
}

Affine2D Affine2D::OfWorldLinear(const Transform& t) { return Axes(t.rotation(), t.lossyScale()); }

}  // namespace engine
