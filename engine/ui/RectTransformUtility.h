#pragma once
// Screen points against UI rects. `camera` is the canvas's event camera:
// null for overlay canvases, whose world units are screen pixels.
//
//   if (engine::ui::RectTransformUtility::RectangleContainsScreenPoint(rt, tap, nullptr)) ...
//   engine::Vector2 local;
//   engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, tap, cam, local);
#include "engine/core/Camera.h"
#include "engine/core/Ray.h"

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
 public:
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* camera);
  // False (and `local` untouched) when the point's ray misses the rect's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector2& local);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector3& world);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
};

}  // namespace engine::ui
