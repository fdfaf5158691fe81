#pragma once
// Static face of the current engine's input (see InputService for the frame
// model: what a frame sees when a press and a release fall into it).
//
//   if (engine::Input::GetMouseButtonDown(0)) Aim(engine::Input::mousePosition());
//   for (int i = 0; i < engine::Input::touchCount(); ++i) Use(engine::Input::GetTouch(i));
//   if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) Back();
#include <string>

#include "engine/core/InputTypes.h"

namespace engine {

class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();  // screen pixels, z = 0
  static bool mousePresent();

  static int touchCount();
  // In the order the fingers went down; out of range: an error and a default touch.
  static Touch GetTouch(int index);
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled() { return true; }
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool simulate);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();          // keys and mouse buttons pressed this frame
  static std::string inputString();  // text typed this frame
};

}  // namespace engine
