/*
 * Turns gestures, keys and text into queued InputService events, then steps the Harness so that
 * the engine runs frames with them. Calls are synchronous: a gesture's frames have run by the time
 * it returns. lastPosition_ records where each finger was last put, which lets Release end a touch
 * without being given a point. Calls that take an object path first resolve it to a screen point,
 * then reuse Tap or Drag.
 */
#include "engine/testing/InputDriver.h"

#include <array>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {

InputDriver::InputDriver(Harness& harness, Pointer pointer)
    : harness_(harness), pointer_(pointer) {}

InputService& InputDriver::input() { return harness_.engine().Service<InputService>(); }

void InputDriver::Press(Vector2 p, int finger) {
  lastPosition_[finger] = p;
  if (pointer_ == Pointer::Mouse) {
    // The move is queued ahead of the button so that the press follows the pointer's arrival at p.
    // The finger index doesn't affect mouse events.
    input().QueueMouseMove(p);
    input().QueueMouseButton(0, true);
  } else {
    input().QueueTouch(finger, TouchPhase::Began, p);
  }
  harness_.Step();
}

void InputDriver::Move(Vector2 p, int finger) {
  lastPosition_[finger] = p;
  if (pointer_ == Pointer::Mouse)
    input().QueueMouseMove(p);
  else
    input().QueueTouch(finger, TouchPhase::Moved, p);
  harness_.Step();
}

void InputDriver::Release(int finger) {
  Vector2 p = lastPosition_[finger];
  if (pointer_ == Pointer::Mouse)
    input().QueueMouseButton(0, false);
  else
    input().QueueTouch(finger, TouchPhase::Ended, p);
  harness_.Step();
}

// Queues both the press and the release before stepping, unlike Press followed by Release, which
// puts a frame between them. Touch mode runs two frames, mouse mode one.
void InputDriver::Tap(Vector2 p) {
  lastPosition_[0] = p;
  if (pointer_ == Pointer::Mouse) {
    input().QueueMouseMove(p);
    input().QueueMouseButton(0, true);
    input().QueueMouseButton(0, false);
    harness_.Step();
    return;
  }
  input().QueueTouch(0, TouchPhase::Began, p);
  input().QueueTouch(0, TouchPhase::Ended, p);
  harness_.Step(2);
}

void InputDriver::Drag(Vector2 from, Vector2 to, int frames, int holdFrames) {
  Press(from);
  // Starts at 1 because Press already covered `from`; the last step has t = 1 and lands on `to`.
  // With frames = 4 the moves are at 0.25, 0.5, 0.75 and 1, and holdFrames = 2 makes 8 frames in
  // all, counting press and release.
  for (int i = 1; i <= frames; ++i)
    Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
  for (int i = 0; i < holdFrames; ++i) Move(to);
  Release();
}

// Sends touches whatever pointer_ is. The fingers sit level, half the distance either side of the
// center: center.x = 100 and distance 40 give x = 80 and 120. Going from 40 to 80 in 4 frames
// passes through 50, 60, 70 and 80.
void InputDriver::Pinch(Vector2 center, float fromDistance, float toDistance, int frames) {
  auto place = [&](float d) {
    return std::array<Vector2, 2>{Vector2{center.x - d / 2, center.y},
                                  Vector2{center.x + d / 2, center.y}};
  };
  auto start = place(fromDistance);
  for (int f = 0; f < 2; ++f) {
    lastPosition_[f] = start[f];
    input().QueueTouch(f, TouchPhase::Began, start[f]);
  }
  // One step after both fingers are queued, so they go down in the same frame.
  harness_.Step();
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    auto now = place(fromDistance + (toDistance - fromDistance) * t);
    for (int f = 0; f < 2; ++f) {
      lastPosition_[f] = now[f];
      input().QueueTouch(f, TouchPhase::Moved, now[f]);
    }
    harness_.Step();
  }
  for (int f = 0; f < 2; ++f) input().QueueTouch(f, TouchPhase::Ended, lastPosition_[f]);
  harness_.Step();
}

std::optional<Vector2> InputDriver::ScreenCenterOf(const GameObject* obj) {
  if (!obj) return std::nullopt;
  if (auto* rt = obj->GetComponent<ui::RectTransform>()) {
    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    // The midpoint of opposite corners is the rectangle's center wherever its pivot lies.
    Vector3 center = (corners[0] + corners[2]) / 2;
    auto* canvas = obj->GetComponentInParent<ui::Canvas>(true);
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    return ui::RectTransformUtility::WorldToScreenPoint(cam, center);
  }
  if (Camera* cam = Camera::main()) {
    Vector3 s = cam->WorldToScreenPoint(obj->transform()->position());
    return Vector2{s.x, s.y};
  }
  return std::nullopt;
}

// True means the tap was sent, not that a button responded; the object isn't checked for one.
bool InputDriver::ClickButton(std::string_view path) {
  GameObject* obj = GameObject::Find(path);
  if (!obj) {
    Log::Error("[InputDriver] No active object at " + std::string(path));
    return false;
  }
  auto center = ScreenCenterOf(obj);
  if (!center) {
    Log::Error("[InputDriver] Can't place " + std::string(path) + " on the screen");
    return false;
  }
  Tap(*center);
  return true;
}

bool InputDriver::DragObject(std::string_view path, std::string_view targetPath, int frames,
                             int holdFrames) {
  // Both ends are resolved before any input is sent, so a failure runs no frames. The target's
  // point is taken once and isn't followed if it moves during the drag.
  std::optional<Vector2> ends[2];
  const std::string_view paths[2] = {path, targetPath};
  for (int i = 0; i < 2; ++i) {
    GameObject* obj = GameObject::Find(paths[i]);
    if (obj) ends[i] = ScreenCenterOf(obj);
    if (!ends[i]) {
      Log::Error("[InputDriver] Can't place " + std::string(paths[i]) + " on the screen");
      return false;
    }
  }
  Drag(*ends[0], *ends[1], frames, holdFrames);
  return true;
}

void InputDriver::PressKey(KeyCode key) {
  input().QueueKey(key, true);
  input().QueueKey(key, false);
  harness_.Step();
}

void InputDriver::Type(std::string text) {
  input().QueueText(std::move(text));
  harness_.Step();
}

}  // namespace engine::testing
