#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Small tolerance so 60 steps of 1/60 s count as one second.
constexpr double kTimeEpsilon = 1e-9;

bool WaitIsOver(const RoutineWait& w, Routine::Phase phase) {
  using Kind = RoutineWait::Kind;
  if (w.kind == Kind::None) return true;
  if (w.kind == Kind::EndOfFrame) return phase == Routine::Phase::EndOfFrame;
  if (phase != Routine::Phase::Routines) return false;
  const Clock& clock = Engine::Current().clock();
  if (clock.frameCount <= w.frame) return false;  // never in the frame the wait began
  switch (w.kind) {
    case Kind::NextFrame:
      return true;
    case Kind::GameTime:
      return clock.time + kTimeEpsilon >= w.until;
    case Kind::RealTime:
      return clock.unscaledTime + kTimeEpsilon >= w.until;
    case Kind::Condition:
      return w.condition();
    default:
      return false;
  }
}

}  // namespace

void Routine::WaitAwaiter::await_resume() const {
  if (promise.childException) {
    auto e = promise.childException;
    promise.childException = nullptr;
    std::rethrow_exception(e);
  }
}

Routine::promise_type::~promise_type() {
  if (child) child.destroy();
}

Routine::WaitAwaiter Routine::promise_type::Wait(RoutineWait::Kind kind,
                                                 std::function<bool()> condition, double until) {
  wait.kind = kind;
  wait.frame = Engine::Current().clock().frameCount;
  wait.until = until;
  wait.condition = std::move(condition);
  return WaitAwaiter{*this};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return Wait(RoutineWait::Kind::NextFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  return Wait(RoutineWait::Kind::EndOfFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  return Wait(RoutineWait::Kind::GameTime, {}, Engine::Current().clock().time + w.seconds);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return Wait(RoutineWait::Kind::RealTime, {}, Engine::Current().clock().unscaledTime + w.seconds);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  return Wait(RoutineWait::Kind::Condition, std::move(w.condition));
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  auto c = std::move(w.condition);
  return Wait(RoutineWait::Kind::Condition, [c] { return !c(); });
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  Handle h = nested.Release();
  if (!h) return WaitAwaiter{*this, true};
  h.resume();  // a nested routine starts at once, like a started one
  if (h.done()) {
    childException = h.promise().exception;
    h.destroy();
    wait = {};
    return WaitAwaiter{*this, true};
  }
  child = h;
  wait = {};
  wait.kind = RoutineWait::Kind::Child;
  return WaitAwaiter{*this};
}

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

void Routine::Advance(Handle h, Phase phase) {
  auto& p = h.promise();
  if (p.wait.kind == RoutineWait::Kind::Child) {
    Advance(p.child, phase);
    if (!p.child.done()) return;
    p.childException = p.child.promise().exception;
    p.child.destroy();
    p.child = {};
    p.wait = {};
    h.resume();
    return;
  }
  if (WaitIsOver(p.wait, phase)) {
    p.wait = {};
    h.resume();
  }
}

}  // namespace engine
