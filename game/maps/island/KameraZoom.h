#pragma once
// A two-finger pinch zooms one orthographic camera in fixed steps of `speed`,
// its size kept between 5 and 10: fingers closing zoom out, any other quick
// two-finger move zooms in.
//
//   auto* zoom = camera->AddComponent<KameraZoom>();
//   zoom->selectedCamera = camera->GetComponent<engine::Camera>();
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game::maps {

class KameraZoom : public engine::Behaviour<KameraZoom> {
 public:
  static constexpr float kMinSize = 5;
  static constexpr float kMaxSize = 10;

  int speed = 4;
  engine::Ref<engine::Camera> selectedCamera;
  float minPinchSpeed = 5;
  float varianceInDistances = 5;
  float touchDelta = 0;
  engine::Vector2 prevDist, curDist;
  float speedTouch0 = 0, speedTouch1 = 0;

  void Update() override;
};

}  // namespace game::maps
