/*
 * Maps between screen pixels and UI rects by casting a ray at the rect's plane. The rect queries
 * are layered: the containment test asks for the local point, which asks for the world point on
 * the plane, so a miss at the bottom makes every layer return false. With no camera, world x and y
 * are taken as pixels and the ray runs straight along forward.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Overlay rays start well in front of anything a canvas holds.
constexpr float kOverlayRayStart = -10000;
}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
  if (camera) return camera->ScreenPointToRay(screenPoint);
  return {{screenPoint.x, screenPoint.y, kOverlayRayStart}, Vector3::forward()};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector3& world) {
  if (!rect || !rect->transform()) return false;
  // The plane is read from the Transform, so layout changes in the rect's ancestors must be
  // written there first.
  rect->SyncChain();
  Transform* t = rect->transform();
  Ray ray = ScreenPointToRay(camera, screenPoint);
  Vector3 normal = t->rotation() * Vector3::forward();
  float denom = Vector3::Dot(ray.direction, normal);
  // A ray parallel to the plane has no single hit, and dividing by a denom near zero would send
  // the point far away.
  if (std::fabs(denom) < 1e-6f) return false;
  float dist = Vector3::Dot(t->position() - ray.origin, normal) / denom;
  if (camera && dist < 0) return false;  // behind the camera
  world = ray.GetPoint(dist);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 p = rect->transform()->InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  // Both sides are in the rect's local space with the origin at the pivot, so rotation and scale
  // are already undone.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect->rect().Contains(local);
}

}  // namespace engine::ui
