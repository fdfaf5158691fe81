/*
 * Turns SDL events into calls on the InputService queue. Handle sorts events by type: pointer
 * positions pass through the two sizes given to SetSizes, and key symbols through KeyOf. The left
 * button, screen fingers and the wheel pinch draw touch ids from one shared set, so no two live
 * touches have the same id. Wheel motion is only summed in Handle; EndOfEvents turns the sum into
 * touches, one phase per call, so it must run once a frame after that frame's events.
 */
#include "engine/frontend/SdlInput.h"

#include <cmath>

namespace engine {

// Each size is checked on its own, and one with a zero or negative side leaves the old value, so
// ToScreen never divides by zero.
void SdlInput::SetSizes(Vector2 windowPixels, Vector2 screenPixels) {
  if (windowPixels.x > 0 && windowPixels.y > 0) window_ = windowPixels;
  if (screenPixels.x > 0 && screenPixels.y > 0) screen_ = screenPixels;
}

Vector2 SdlInput::ToScreen(float x, float y) const {
  // The half pixel aims at the pixel's centre, and y flips. With a 200 x 100 window on a 400 x 200
  // screen, (49, 24) gives 49.5 * 2 = 99 and 200 - 24.5 * 2 = 151.
  return {(x + 0.5f) * screen_.x / window_.x, screen_.y - (y + 0.5f) * screen_.y / window_.y};
}

int SdlInput::TakeFinger() {
  // Finds the lowest id not in use: with 0 and 2 taken it returns 1. The caller must Release it
  // when the touch ends.
  int id = 0;
  while (fingers_.count(id)) ++id;
  fingers_.insert(id);
  return id;
}

bool SdlInput::Handle(const SDL_Event& e, InputService& input) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
      // Only the window's size changes here; the engine's screen is passed back as it was.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetSizes({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)}, screen_);
      return false;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // fingers come as touches
      mouse_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.QueueMouseMove(mouse_);
      // While the left button is held its touch follows the mouse, which makes a drag.
      if (mouseFinger_ >= 0) input.QueueTouch(mouseFinger_, TouchPhase::Moved, mouse_);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID)
        MouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN, input);
      return false;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float notches = e.wheel.preciseY;
      // A flipped wheel reports its values negated, so this restores the sign.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      wheel_ += notches;
      return false;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(e.tfinger, input);
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode sym = e.key.keysym.sym;
      // Typing keys also edit text, repeats included.
      if (down && sym == SDLK_BACKSPACE) input.QueueText("\b");
      if (down && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) input.QueueText("\n");
      // The text above is queued before this return, so a held Backspace keeps deleting while its
      // key goes down just once.
      if (e.key.repeat) return false;
      if (KeyCode k = KeyOf(sym); k != KeyCode::None) input.QueueKey(k, down);
      return false;
    }
    case SDL_TEXTINPUT:
      input.QueueText(e.text.text);
      return false;
    default:
      return false;
  }
}

void SdlInput::MouseButton(const SDL_MouseButtonEvent& b, bool down, InputService& input) {
  Vector2 p = ToScreen(static_cast<float>(b.x), static_cast<float>(b.y));
  switch (b.button) {
    case SDL_BUTTON_LEFT:
      mouse_ = p;
      input.QueueMouseMove(p);
      // The touch goes first: it presses the simulated mouse, and the
      // real button then adds nothing (or presses it, without simulation).
      if (down && mouseFinger_ < 0) {
        mouseFinger_ = TakeFinger();
        input.QueueTouch(mouseFinger_, TouchPhase::Began, p);
      } else if (!down && mouseFinger_ >= 0) {
        // The id is freed only after its last phase is queued, and -1 lets the next press begin a
        // new touch.
        input.QueueTouch(mouseFinger_, TouchPhase::Ended, p);
        Release(mouseFinger_);
        mouseFinger_ = -1;
      }
      input.QueueMouseButton(0, down);
      break;
    case SDL_BUTTON_RIGHT:
    case SDL_BUTTON_MIDDLE:
      input.QueueMouseMove(p);
      input.QueueMouseButton(b.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
      break;
    case SDL_BUTTON_X1:  // the mouse's back button
      input.QueueKey(KeyCode::Escape, down);
      break;
    default:
      break;
  }
}

void SdlInput::Finger(const SDL_TouchFingerEvent& f, InputService& input) {
  auto key = std::make_pair(f.touchId, f.fingerId);
  // SDL gives finger positions as fractions of the window with y down, so only the screen size is
  // needed.
  Vector2 p{f.x * screen_.x, (1 - f.y) * screen_.y};
  auto it = touchFingers_.find(key);
  if (f.type == SDL_FINGERDOWN) {
    if (it != touchFingers_.end()) return;
    int id = TakeFinger();
    touchFingers_[key] = id;
    input.QueueTouch(id, TouchPhase::Began, p);
    return;
  }
  if (it == touchFingers_.end()) return;
  if (f.type == SDL_FINGERMOTION) {
    input.QueueTouch(it->second, TouchPhase::Moved, p);
    return;
  }
  input.QueueTouch(it->second, TouchPhase::Ended, p);
  // The id is read through the iterator, so erasing the entry comes last.
  Release(it->second);
  touchFingers_.erase(it);
}

void SdlInput::PinchFingers(TouchPhase phase, InputService& input) {
  // The fingers lie on a level line: a distance of 200 puts them 100 either side of the centre.
  Vector2 half{pinchDistance_ / 2, 0};
  input.QueueTouch(pinchA_, phase, pinchCentre_ - half);
  input.QueueTouch(pinchB_, phase, pinchCentre_ + half);
}

void SdlInput::EndOfEvents(InputService& input) {
  // A touch shows one phase a frame, so the pinch goes down, moves and
  // lifts on frames of its own.
  float notches = wheel_;
  switch (pinch_) {
    case Pinch::Idle:
      // Notches that cancel out within a frame start no pinch.
      if (notches == 0) return;
      pinchA_ = TakeFinger();
      pinchB_ = TakeFinger();
      // The centre is fixed for the whole pinch, even if the mouse moves on.
      pinchCentre_ = mouse_;
      pinchDistance_ = kPinchStart;
      PinchFingers(TouchPhase::Began, input);
      pinch_ = Pinch::Down;
      return;  // the notches move the fingers on the next frame
    case Pinch::Down:
    case Pinch::Moving:
      // Cleared only here, so the notches that began the pinch are still counted on this later
      // call.
      wheel_ = 0;
      if (notches != 0) {
        // Scaling by a power keeps the distance above zero whichever way the wheel turns: two
        // notches up give 200 * 1.15 * 1.15 = 264.5.
        pinchDistance_ *= std::pow(kPinchPerNotch, notches);
        PinchFingers(TouchPhase::Moved, input);
        pinch_ = Pinch::Moving;
        return;
      }
      // A frame without notches lifts both fingers and frees their ids.
      PinchFingers(TouchPhase::Ended, input);
      Release(pinchA_);
      Release(pinchB_);
      pinch_ = Pinch::Idle;
      return;
  }
}

KeyCode SdlInput::KeyOf(SDL_Keycode key) {
  // The three ranges map by offset, so KeyCode must keep its letters, digits and function keys in
  // unbroken runs.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the back gesture or key of a window system
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return KeyCode::Menu;
    default:
      return KeyCode::None;
  }
}

}  // namespace engine
