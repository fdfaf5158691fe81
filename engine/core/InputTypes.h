#pragma once
// Value types of the input state: key codes, touch phases and touches.
//
//   if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) GoBack();   // Android back key
//   const engine::Touch& t = engine::Input::GetTouch(0);
//   if (t.phase == engine::TouchPhase::Moved) Pan(t.deltaPosition);
#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
  None,
  Backspace,
  Tab,
  Return,
  Escape,  // also the Android back key
  Space,
  Delete,
  UpArrow,
  DownArrow,
  RightArrow,
  LeftArrow,
  KeypadEnter,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Mouse0,  // the mouse buttons, as keys
  Mouse1,
  Mouse2,
  Menu,  // the Android menu key
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;    // where the touch began
  Vector2 deltaPosition;  // moved since the previous frame
  float deltaTime = 0;    // real seconds since the previous change of this touch
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
