#pragma once
// SDL's events as the engine's input. The left mouse button and the mouse
// are the primary pointer and a touch (finger 0 unless a finger holds it);
// touch-screen fingers are touches with small ids; Escape, the back key and
// the mouse's back button are the Android back key; each wheel notch is a
// short two-finger pinch round the mouse (fingers apart for up), whose
// touches reach the UI as any two fingers would.
//
//   engine::SdlInput in;  in.SetSizes({960, 540}, {1920, 1080});
//   while (SDL_PollEvent(&e)) closing |= in.Handle(e, engine.Service<engine::InputService>());
//   in.EndOfEvents(engine.Service<engine::InputService>());
#include <SDL.h>

#include <map>
#include <set>

#include "engine/core/InputService.h"

namespace engine {

class SdlInput {
 public:
  // Window pixels (origin top left) against the engine's screen (origin bottom left).
  void SetSizes(Vector2 windowPixels, Vector2 screenPixels);
  // Queues what `e` means; true when it asks to close the app.
  bool Handle(const SDL_Event& e, InputService& input);
  // Once a frame, after the frame's events: steps a wheel pinch on.
  void EndOfEvents(InputService& input);

  static KeyCode KeyOf(SDL_Keycode key);
  // The engine's screen point of a window pixel (its centre).
  Vector2 ToScreen(float x, float y) const;

  static constexpr float kPinchStart = 200;  // pixels between the two fingers
  static constexpr float kPinchPerNotch = 1.15f;

 private:
  int TakeFinger();
  void Release(int finger) { fingers_.erase(finger); }
  void MouseButton(const SDL_MouseButtonEvent& b, bool down, InputService& input);
  void Finger(const SDL_TouchFingerEvent& f, InputService& input);
  void PinchFingers(TouchPhase phase, InputService& input);

  Vector2 window_{1, 1};
  Vector2 screen_{1, 1};
  Vector2 mouse_;
  int mouseFinger_ = -1;
  std::set<int> fingers_;  // ids in use
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> touchFingers_;
  enum class Pinch { Idle, Down, Moving } pinch_ = Pinch::Idle;
  int pinchA_ = -1, pinchB_ = -1;
  Vector2 pinchCentre_;
  float pinchDistance_ = kPinchStart;
  float wheel_ = 0;  // notches since the last step
};

}  // namespace engine
