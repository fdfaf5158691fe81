#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine
// once per frame. Every timed wait names its clock.
//
//   engine::Routine Blink() { while (true) { Toggle(); co_await engine::WaitForSeconds{0.5}; } }
//   StartRoutine(Blink());                        // first step runs right here
//   co_await engine::WaitUntil{[this] { return ready_; }};  co_await *request;
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  double seconds;
};  // game time: stands still at time scale 0
struct WaitForSecondsRealtime {
  double seconds;
};  // real time
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

// Anything that says when it is done can be awaited: web requests, asset loads.
template <class T>
concept Operation = requires(const T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
};

struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Condition, EndOfFrame, Child };
  Kind kind = Kind::None;
  long frame = 0;    // the frame in which the wait began
  double until = 0;  // for the two clocks
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    promise_type& promise;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const;  // rethrows what a nested routine threw
  };

  struct promise_type {
    RoutineWait wait;
    Handle child;                  // a nested routine being awaited, owned here
    std::exception_ptr exception;  // escaped this routine
    std::exception_ptr childException;

    ~promise_type();
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(Routine&& nested);
    template <Operation T>
    WaitAwaiter await_transform(T& op) {
      return Wait(RoutineWait::Kind::Condition, [&op] { return static_cast<bool>(op.IsDone()); });
    }
    template <Operation T>
    WaitAwaiter await_transform(const std::shared_ptr<T>& op) {
      return Wait(RoutineWait::Kind::Condition, [op] { return !op || op->IsDone(); });
    }

   private:
    WaitAwaiter Wait(RoutineWait::Kind kind, std::function<bool()> condition = {},
                     double until = 0);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  enum class Phase { Routines, EndOfFrame };
  // Resumes `h` (or its innermost nested routine) when its wait is over.
  static void Advance(Handle h, Phase phase);

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace engine
