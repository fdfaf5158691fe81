#pragma once
// A half-line from an origin along a direction, e.g. from a camera through a
// screen point.
//
//   engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
//   engine::Vector3 p = ray.GetPoint(10);
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
