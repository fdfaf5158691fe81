#pragma once
// Maps points of an object's local space to screen pixels: through the
// object's transform, then a camera, or none where world units are pixels
// (overlay canvases).
//
//   engine::ScreenProjection to(*image->transform(), canvas->eventCamera());
//   engine::Vector2 corner = to(engine::Vector2{rect.x, rect.y});
//   float pixelsPerUnit = to.Scale();
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

namespace engine {

class ScreenProjection {
 public:
  ScreenProjection(const Transform& t, const Camera* camera)
      : camera_(camera),
        origin_(t.TransformPoint({0, 0, 0})),
        ex_(t.TransformPoint({1, 0, 0}) - origin_),
        ey_(t.TransformPoint({0, 1, 0}) - origin_),
        ez_(t.TransformPoint({0, 0, 1}) - origin_) {}

  Vector2 operator()(Vector2 local) const { return Map({local.x, local.y, 0}); }
  Vector2 Map(Vector3 local) const {
    Vector3 world = origin_ + ex_ * local.x + ey_ * local.y + ez_ * local.z;
    if (!camera_) return {world.x, world.y};
    Vector3 s = camera_->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Screen pixels per local unit up the object's y axis near `at`.
  float Scale(Vector2 at = {0, 0}) const { return Up(at).magnitude(); }
  // Unsized screen directions of the local x and y axes near `at`.
  Vector2 Right(Vector2 at = {0, 0}) const { return (*this)(at + Vector2{1, 0}) - (*this)(at); }
  Vector2 Up(Vector2 at = {0, 0}) const { return (*this)(at + Vector2{0, 1}) - (*this)(at); }
  // How far along the camera's view the local origin is (0 without a camera).
  float Depth() const {
    return camera_ ? Vector3::Dot(origin_ - camera_->transform()->position(), camera_->forward())
                   : 0;
  }

 private:
  const Camera* camera_;
  Vector3 origin_, ex_, ey_, ez_;
};

}  // namespace engine
