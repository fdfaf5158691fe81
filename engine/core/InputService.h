#pragma once
// The current engine's input: injected events queue up here and apply at
// the start of the next frame (the first phase), so the whole frame sees one
// consistent state. Read it through engine::Input.
//
//   auto& in = engine::Engine::Current().Service<engine::InputService>();
//   in.QueueTouch(0, engine::TouchPhase::Began, {100, 200});
//   in.QueueKey(engine::KeyCode::Escape, true);  in.QueueKey(engine::KeyCode::Escape, false);
//
// Per frame, each channel (the mouse, each finger, each key) takes
// at most one press and one release, in that order; anything after that waits
// for the next frame. So a press and a release of a button or key queued for
// one frame are both seen in it (Down and Up true, held for that frame), and
// a touch that begins and ends in one frame shows Began in it and Ended in
// the next. A touch shows Ended (or Canceled) for one frame, then is gone.
// Typed text never waits: all of it queued for a frame is that frame's.
// With simulateMouseWithTouches (on by default) the first finger down also
// drives mouse button 0 and the mouse position.
//
// After the fixed steps and before Update (so Update sees this frame's
// clicks already delivered, against bodies physics has just moved), pointer
// stages run: the UI event system registers one, then colliders get their
// OnMouse callbacks (see MouseEvents).
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/InputTypes.h"
#include "engine/core/MouseEvents.h"

namespace engine {

class InputService final : public EngineService {
 public:
  using StageId = std::size_t;

  // ---- injection (applies at the start of the next frame) ----
  void QueueMouseMove(Vector2 position);
  void QueueMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
  void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
  void QueueKey(KeyCode key, bool down);
  void QueueText(std::string utf8);  // '\b' deletes, '\n' submits, as a keyboard types them

  // ---- state of this frame ----
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 mousePosition() const { return mousePosition_; }
  // True once a real mouse (not one simulated from touches) has sent an event.
  bool mousePresent() const { return mousePresent_; }
  // True once the mouse position was set by a mouse or a simulating touch.
  bool mousePositionKnown() const { return mouseKnown_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  const std::string& inputString() const { return inputString_; }
  bool simulateMouseWithTouches = true;

  // ---- pointer stages, run in the order added, then colliders' mouse events ----
  StageId AddPointerStage(std::function<void()> stage);
  void RemovePointerStage(StageId id);
  MouseEvents& mouseEvents() { return mouseEvents_; }

  void OnInput() override;
  void OnAfterFixedSteps() override;

 private:
  struct MouseMove {
    Vector2 position;
  };
  struct MouseButton {
    int button;
    bool down;
  };
  struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
  };
  struct KeyEvent {
    KeyCode key;
    bool down;
  };
  using InputEvent = std::variant<MouseMove, MouseButton, TouchEvent, KeyEvent>;
  struct Button {
    bool held = false;
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame
  };

  void BeginFrame();
  bool Apply(const InputEvent& e);  // false: wait for the next frame
  bool ApplyButton(Button& b, bool down);
  bool ApplyTouch(const TouchEvent& e);
  static long Channel(const InputEvent& e);

  std::vector<InputEvent> queued_, carried_;
  std::array<Button, 3> mouse_{};
  std::map<KeyCode, Button> keys_;
  Vector2 mousePosition_;
  bool mousePresent_ = false;
  bool mouseKnown_ = false;
  std::vector<Touch> touches_;
  std::vector<double> touchChanged_;  // real time of each touch's last change
  std::vector<char> touchBeganNow_;
  int mouseFinger_ = -1;  // the finger that drives the simulated mouse
  std::string inputString_;
  std::string pendingText_;  // typed text never waits, so it skips the event queue
  std::vector<std::pair<StageId, std::function<void()>>> stages_;
  StageId lastStage_ = 0;
  MouseEvents mouseEvents_;
};

}  // namespace engine
