#pragma once
// Sends MouseReceiver callbacks to the world object under the mouse, once a
// frame after the UI has had the pointer. The object is found by tracing
// each camera (highest depth first) whose viewport holds the pointer
// through the pointer to the z = 0 plane and asking the PointerHitTester
// for the objects there, within the camera's culling mask and outside the
// "Ignore Raycast" layer; of those the one nearest the camera wins (ties:
// the tester's order).
//
//   engine::GameObject* over = engine::MouseEvents::HitTest(engine::Input::mousePosition());
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class InputService;

class MouseEvents {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;

  static GameObject* HitTest(Vector2 screenPoint);
  void Process(const InputService& input);

 private:
  Ref<GameObject> pressed_;
  Ref<GameObject> over_;
};

}  // namespace engine
