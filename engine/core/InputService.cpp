/*
 * Turns queued input events into one steady state per frame. The Queue functions only store
 * events; OnInput clears the last frame's edges and then applies waiting events before new ones.
 * An Apply function that returns false puts its event off to the next frame, along with the later
 * events of the same channel. Later in the frame OnAfterFixedSteps runs the pointer stages and
 * then the colliders' mouse events on that state.
 */
#include "engine/core/InputService.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Channel numbers must not overlap, or one source would hold up another. Finger 3 gets 1003, and
// fingers stay clear of the keys while their ids are below 999000.
constexpr long kMouseChannel = -1;
constexpr long kTouchChannelBase = 1000;
constexpr long kKeyChannelBase = 1000000;

int MouseButtonOf(KeyCode key) {
  switch (key) {
    case KeyCode::Mouse0:
      return 0;
    case KeyCode::Mouse1:
      return 1;
    case KeyCode::Mouse2:
      return 2;
    default:
      return -1;
  }
}

bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

// ---- injection ----

void InputService::QueueMouseMove(Vector2 position) { queued_.push_back(MouseMove{position}); }

void InputService::QueueMouseButton(int button, bool down) {
  // Checked here because Apply later indexes mouse_ with the number unchecked.
  if (!ValidButton(button)) {
    Log::Error("[Input] No mouse button " + std::to_string(button));
    return;
  }
  queued_.push_back(MouseButton{button, down});
}

void InputService::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
  // A negative id would also clash with mouseFinger_, where -1 means that no finger drives the
  // mouse.
  if (fingerId < 0) {
    Log::Error("[Input] Finger ids start at 0, got " + std::to_string(fingerId));
    return;
  }
  queued_.push_back(TouchEvent{fingerId, phase, position});
}

void InputService::QueueKey(KeyCode key, bool down) {
  // Mouse buttons given as key codes join the mouse channel, so they keep their order with other
  // mouse events and share one state with them.
  if (int b = MouseButtonOf(key); b >= 0) return QueueMouseButton(b, down);
  if (key == KeyCode::None) return;
  queued_.push_back(KeyEvent{key, down});
}

void InputService::QueueText(std::string utf8) { pendingText_ += utf8; }

// ---- reading ----

bool InputService::GetMouseButton(int b) const {
  // A press and release inside one frame still counts as held for that frame.
  return ValidButton(b) && (mouse_[b].held || (mouse_[b].down && mouse_[b].up));
}
bool InputService::GetMouseButtonDown(int b) const { return ValidButton(b) && mouse_[b].down; }
bool InputService::GetMouseButtonUp(int b) const { return ValidButton(b) && mouse_[b].up; }

bool InputService::GetKey(KeyCode key) const {
  if (int b = MouseButtonOf(key); b >= 0) return GetMouseButton(b);
  auto it = keys_.find(key);
  return it != keys_.end() && (it->second.held || (it->second.down && it->second.up));
}
bool InputService::GetKeyDown(KeyCode key) const {
  if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonDown(b);
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.down;
}
bool InputService::GetKeyUp(KeyCode key) const {
  if (int b = MouseButtonOf(key); b >= 0) return GetMouseButtonUp(b);
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.up;
}

bool InputService::anyKey() const {
  for (int b = 0; b < 3; ++b)
    if (GetMouseButton(b)) return true;
  // Testing down as well as held counts a key that was pressed and released within this frame.
  for (auto& [key, s] : keys_)
    if (s.held || s.down) return true;
  return false;
}

bool InputService::anyKeyDown() const {
  for (auto& b : mouse_)
    if (b.down) return true;
  for (auto& [key, s] : keys_)
    if (s.down) return true;
  return false;
}

// ---- pointer stages ----

InputService::StageId InputService::AddPointerStage(std::function<void()> stage) {
  // Ids start at 1 and are not reused, so 0 can stand for no stage.
  stages_.emplace_back(++lastStage_, std::move(stage));
  return lastStage_;
}

void InputService::RemovePointerStage(StageId id) {
  std::erase_if(stages_, [id](const auto& s) { return s.first == id; });
}

void InputService::OnAfterFixedSteps() {
  // Running over a copy also means that a stage removed by an earlier one still runs this time,
  // and one added now first runs next frame.
  auto stages = stages_;  // a stage may remove itself
  for (auto& [id, stage] : stages) stage();
  mouseEvents_.Process(*this);
}

// ---- the frame ----

void InputService::OnInput() {
  // Must come before any event is applied: it clears the down and up marks that would otherwise
  // make ApplyButton put events off again.
  BeginFrame();
  std::vector<InputEvent> events = std::move(carried_);
  // A moved-from vector has no promised content, and the loop below adds to this one.
  carried_.clear();
  events.insert(events.end(), std::make_move_iterator(queued_.begin()),
                std::make_move_iterator(queued_.end()));
  queued_.clear();
  // Once an event of a channel waits, the channel's later events wait too, keeping their order.
  std::set<long> waiting;
  // For press, release, press of one key, the first two apply and the third waits; a release after
  // it waits too, or it would overtake its press.
  for (auto& e : events) {
    long channel = Channel(e);
    if (waiting.count(channel) || !Apply(e)) {
      waiting.insert(channel);
      carried_.push_back(std::move(e));
    }
  }
}

void InputService::BeginFrame() {
  for (auto& b : mouse_) b.down = b.up = false;
  for (auto& [key, s] : keys_) s.down = s.up = false;
  // Goes backwards so that erasing does not shift entries still to be visited. touches_ and
  // touchChanged_ share indexes and must lose the same entry.
  for (std::size_t i = touches_.size(); i-- > 0;) {
    TouchPhase p = touches_[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + i);
      touchChanged_.erase(touchChanged_.begin() + i);
      continue;
    }
    touches_[i].phase = TouchPhase::Stationary;
    touches_[i].deltaPosition = Vector2::zero();
  }
  // Sized to the touches that remain and all zero: fingers from earlier frames may end in this
  // one.
  touchBeganNow_.assign(touches_.size(), 0);
  inputString_ = std::move(pendingText_);
  pendingText_.clear();
}

long InputService::Channel(const InputEvent& e) {
  if (auto* t = std::get_if<TouchEvent>(&e)) return kTouchChannelBase + t->fingerId;
  if (auto* k = std::get_if<KeyEvent>(&e)) return kKeyChannelBase + static_cast<long>(k->key);
  // Moves and buttons share one channel, so a move queued after a waiting click cannot shift the
  // position of that click.
  return kMouseChannel;
}

// Returns false only to put the event off; true also covers events that are dropped because they
// change nothing. A press and release in one frame leave held false with both down and up set.
bool InputService::ApplyButton(Button& b, bool down) {
  if (down) {
    if (b.down || b.up) return false;  // second press, or a press after this frame's release
    // Already held since an earlier frame: a repeated press is used up without a new down.
    if (b.held) return true;
    b.held = b.down = true;
    return true;
  }
  if (b.up) return false;
  if (!b.held) return true;  // a release without a press: nothing to do
  b.held = false;
  b.up = true;
  return true;
}

bool InputService::Apply(const InputEvent& e) {
  if (auto* m = std::get_if<MouseMove>(&e)) {
    mousePosition_ = m->position;
    mousePresent_ = mouseKnown_ = true;
    return true;
  }
  // A button event carries no position, so mouseKnown_ is left as it is.
  if (auto* m = std::get_if<MouseButton>(&e)) {
    mousePresent_ = true;
    return ApplyButton(mouse_[m->button], m->down);
  }
  if (auto* k = std::get_if<KeyEvent>(&e)) return ApplyButton(keys_[k->key], k->down);
  return ApplyTouch(std::get<TouchEvent>(e));
}

bool InputService::ApplyTouch(const TouchEvent& e) {
  const double now = Time::unscaledTime();
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == e.fingerId; });
  std::size_t i = static_cast<std::size_t>(it - touches_.begin());
  bool found = it != touches_.end();
  bool endedNow = found && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);

  if (e.phase == TouchPhase::Began) {
    if (endedNow) return false;  // the same finger again: next frame
    if (found) {
      Log::Warning("[Input] Finger " + std::to_string(e.fingerId) + " is already down");
      return true;
    }
    // A finger takes over the mouse only as it goes down, and only if no other finger or real
    // button holds it.
    bool drive = simulateMouseWithTouches && mouseFinger_ < 0 && !mouse_[0].held;
    // Button 0 already changed this frame, so the whole touch waits; touch and simulated click
    // then begin in the same frame.
    if (drive && (mouse_[0].down || mouse_[0].up)) return false;
    Touch t;
    t.fingerId = e.fingerId;
    t.position = t.rawPosition = e.position;
    t.phase = TouchPhase::Began;
    // The three vectors run in parallel and must grow together.
    touches_.push_back(t);
    touchChanged_.push_back(now);
    touchBeganNow_.push_back(1);
    if (drive) {
      mouseFinger_ = e.fingerId;
      ApplyButton(mouse_[0], true);
      mousePosition_ = e.position;
      mouseKnown_ = true;
    }
    return true;
  }
  if (!found) return true;  // a finger that is not down: nothing to move or lift
  if (endedNow) return false;
  bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
  bool drivesMouse = e.fingerId == mouseFinger_;
  if (ending) {
    if (touchBeganNow_[i]) return false;  // began this frame: ends next frame
    // Waits here because the result of ApplyButton below is not looked at, and a refused release
    // would be lost.
    if (drivesMouse && mouse_[0].up) return false;
  }
  Touch& t = *it;
  // Several moves in one frame add up: 100 to 110 to 125 gives a delta of 25. A touch that began
  // this frame keeps Began and a zero delta, and only its position follows.
  if (t.phase != TouchPhase::Began) {
    t.deltaPosition += e.position - t.position;
    if (!ending) t.phase = TouchPhase::Moved;
  }
  t.position = e.position;
  t.deltaTime = static_cast<float>(now - touchChanged_[i]);
  touchChanged_[i] = now;
  if (ending) t.phase = e.phase;
  if (drivesMouse) {
    mousePosition_ = e.position;
    if (ending) {
      ApplyButton(mouse_[0], false);
      // Frees the mouse for the next finger to go down; fingers already down do not take it over.
      mouseFinger_ = -1;
    }
  }
  return true;
}

}  // namespace engine
