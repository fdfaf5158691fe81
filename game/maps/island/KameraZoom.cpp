/*
 * Compares the distance between two moving fingers with their distance one report earlier and
 * changes the camera size by one fixed step per frame. How far they moved only decides the
 * direction.
 */
#include "game/maps/island/KameraZoom.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"

namespace game::maps {
namespace {

// Pixels per second; a touch reported with no time passed has no speed.
float SpeedOf(const engine::Touch& touch) {
  return touch.deltaTime > 0 ? touch.deltaPosition.magnitude() / touch.deltaTime : 0;
}

}  // namespace

void KameraZoom::Update() {
  if (engine::Input::touchCount() != 2) return;
  const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  if (a.phase != engine::TouchPhase::Moved || b.phase != engine::TouchPhase::Moved) return;
  curDist = a.position - b.position;
  prevDist = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
  touchDelta = curDist.magnitude() - prevDist.magnitude();
  speedTouch0 = SpeedOf(a);
  speedTouch1 = SpeedOf(b);
  engine::Camera* camera = selectedCamera.Get();
  if (!camera || speedTouch0 <= minPinchSpeed || speedTouch1 <= minPinchSpeed) return;
  // Fingers must close by at least 4 pixels to zoom out: -4 + 5 = 1 still passes, while -3 + 5 = 2
  // zooms in.
  const float step = touchDelta + varianceInDistances <= 1 ? speed : -speed;
  camera->SetOrthographicSize(std::clamp(camera->orthographicSize() + step, kMinSize, kMaxSize));
}

}  // namespace game::maps
