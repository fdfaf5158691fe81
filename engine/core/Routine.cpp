/*
 * Turns each co_await in a routine into a wait record on its promise, and resumes the coroutine
 * once that record is satisfied. The await_transform overloads fill in the record through Wait,
 * and Advance, called once per pass, tests it with WaitIsOver. A nested routine hangs off its
 * parent's promise, so a chain is driven from the outermost frame inwards, and an exception in the
 * child is rethrown in the parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Small tolerance so 60 steps of 1/60 s count as one second.
constexpr double kTimeEpsilon = 1e-9;

// With until at 5.0, a clock summed to 4.9999999995 already counts as reached.
bool ClockReached(TimeClock clock, double until) {
  return detail::ClockSeconds(clock) + kTimeEpsilon >= until;
}

bool WaitIsOver(const RoutineWait& w, RoutinePhase phase) {
  using Kind = RoutineWait::Kind;
  if (w.kind == Kind::None) return true;
  // No frame check here: a wait begun in the routine pass can end in the same frame's end-of-frame
  // pass.
  if (w.kind == Kind::EndOfFrame) return phase == RoutinePhase::EndOfFrame;
  if (phase != RoutinePhase::Routines) return false;
  const Clock& clock = Engine::Current().clock();
  if (clock.frameCount <= w.frame) return false;  // never in the frame the wait began
  switch (w.kind) {
    case Kind::NextFrame:
      return true;
    case Kind::GameTime:
      return ClockReached(TimeClock::Game, w.until);
    case Kind::RealTime:
      return ClockReached(TimeClock::Real, w.until);
    case Kind::Condition:
      return w.condition();
    default:
      return false;
  }
}

}  // namespace

namespace detail {

double ClockSeconds(TimeClock clock) {
  const Clock& c = Engine::Current().clock();
  return clock == TimeClock::Game ? c.time : c.unscaledTime;
}

}  // namespace detail

// ---- the shared promise ----

void* RoutinePromise::operator new(std::size_t bytes) { return Object::operator new(bytes); }
void RoutinePromise::operator delete(void* frame) noexcept { Object::operator delete(frame); }

RoutinePromise::~RoutinePromise() { DropChild(); }

// The members are cleared before the destroy, so a second call, such as the one from ~ChildAwaiter
// after Advance has dropped the child, does nothing.
void RoutinePromise::DropChild() {
  std::coroutine_handle<> frame = childFrame_;
  childFrame_ = {};
  child_ = nullptr;
  if (frame) frame.destroy();
}

void RoutinePromise::RethrowChildException() {
  if (!childException_) return;
  auto e = childException_;
  // Cleared before the throw, or the next wait's await_resume would throw it again.
  childException_ = nullptr;
  std::rethrow_exception(e);
}

RoutinePromise::WaitAwaiter RoutinePromise::Wait(RoutineWait::Kind kind,
                                                 std::function<bool()> condition, double until) {
  wait.kind = kind;
  wait.frame = Engine::Current().clock().frameCount;
  wait.until = until;
  wait.condition = std::move(condition);
  return WaitAwaiter{*this};
}

void RoutinePromise::WaitFor(std::function<bool()> ready) {
  Wait(RoutineWait::Kind::Condition, std::move(ready));
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
  return Wait(RoutineWait::Kind::NextFrame);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForEndOfFrame) {
  return Wait(RoutineWait::Kind::EndOfFrame);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
  // The deadline is absolute: 0.5 seconds awaited at game time 3.0 stores 3.5. Zero seconds still
  // waits for the next frame.
  return Wait(RoutineWait::Kind::GameTime, {}, detail::ClockSeconds(TimeClock::Game) + w.seconds);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
  return Wait(RoutineWait::Kind::RealTime, {}, detail::ClockSeconds(TimeClock::Real) + w.seconds);
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
  return Wait(RoutineWait::Kind::Condition, std::move(w.condition));
}
RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitWhile w) {
  auto c = std::move(w.condition);
  return Wait(RoutineWait::Kind::Condition, [c] { return !c(); });
}

RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine&& nested) {
  Routine::Handle h = nested.Release();
  if (!h) return ChildAwaiter{*this, true};
  return ChildAwaiter{*this, StartChild(h, h.promise())};
}

bool RoutinePromise::StartChild(std::coroutine_handle<> frame, RoutinePromise& promise) {
  frame.resume();  // a nested routine starts at once, like a started one
  wait = {};
  if (frame.done()) {
    // The promise lives inside the frame, so its exception is copied out before the destroy.
    childException_ = promise.exception;
    frame.destroy();
    return true;
  }
  childFrame_ = frame;
  child_ = &promise;
  wait.kind = RoutineWait::Kind::Child;
  return false;
}

bool RoutinePromise::ResumesAtEndOfFrame() const {
  const RoutinePromise* p = this;
  while (p->wait.kind == RoutineWait::Kind::Child) p = p->child_;
  // None counts too, because WaitIsOver lets it pass in either phase.
  return p->wait.kind == RoutineWait::Kind::None || p->wait.kind == RoutineWait::Kind::EndOfFrame;
}

// Recurses to the innermost routine; when that one ends, its parent goes on in the same pass, and
// so on outwards.
void RoutinePromise::Advance(std::coroutine_handle<> frame, RoutinePromise& p, RoutinePhase phase) {
  if (p.wait.kind == RoutineWait::Kind::Child) {
    Advance(p.childFrame_, *p.child_, phase);
    if (!p.childFrame_.done()) return;
    p.childException_ = p.child_->exception;
    p.DropChild();
    p.wait = {};
    frame.resume();
    return;
  }
  if (WaitIsOver(p.wait, phase)) {
    // Reset before the resume, since the resumed code records its next wait here.
    p.wait = {};
    frame.resume();
  }
}

// ---- the routine object ----

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
