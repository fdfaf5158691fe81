#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine
// once per frame. Every timed wait names its clock.
//
//   engine::Routine Blink() { while (true) { Toggle(); co_await engine::WaitForSeconds{0.5}; } }
//   StartRoutine(Blink());                        // first step runs right here
//   co_await loaded;  co_await fade;  co_await *request;  // a completion, a handle, a web request
//
// A routine that waits for an answer awaits a completion, usually with a
// time-out on a named clock, and gets the answer back (Completion.h,
// WithTimeout.h); one that computes an answer is a Task<T> (Task.h):
//
//   engine::Completion<std::string> reply;  http.Get(url, reply.Resolver(), ...);
//   std::optional<std::string> body = co_await engine::WithTimeout(reply, engine::RealSeconds{60});
//   bool ok = co_await CheckContent();       // engine::Task<bool> CheckContent();
//
// A wait that is not over at once is tested in the routine pass of each later
// frame, never in the frame it began. Anything with AwaitFrom(RoutinePromise&)
// can be awaited; that is how completions, time-outs and tasks plug in.
#include <concepts>
#include <cstddef>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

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

enum class RoutinePhase { Routines, EndOfFrame };

struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Condition, EndOfFrame, Child };
  Kind kind = Kind::None;
  long frame = 0;    // the frame in which the wait began
  double until = 0;  // for the two clocks
  std::function<bool()> condition;
};

class Routine;
class RoutinePromise;

template <class A>
concept RoutineAwaitable = requires(A&& a, RoutinePromise& p) {
  std::forward<A>(a).AwaitFrom(p);
};

// What every routine-like coroutine (Routine, Task<T>) shares: its wait, the
// nested routine it awaits (owned here, so it dies with this one) and what
// escaped it.
class RoutinePromise {
 public:
  struct WaitAwaiter {
    RoutinePromise& promise;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const { promise.RethrowChildException(); }
  };

  // Awaits a nested routine. It is torn down with this awaiter, so a stopped
  // routine destroys its nested one before its own locals, which the nested
  // one may refer to.
  struct ChildAwaiter {
    RoutinePromise& promise;
    bool ended;
    ChildAwaiter(RoutinePromise& p, bool e) : promise(p), ended(e) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    ~ChildAwaiter() { promise.DropChild(); }
    bool await_ready() const noexcept { return ended; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const { promise.RethrowChildException(); }
  };

  RoutineWait wait;
  std::exception_ptr exception;  // escaped this routine

  // A routine's frame sits with the objects of the scene it starts in (see
  // ObjectArena.h): thousands started in a scene's first frame stay together.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* frame) noexcept;

  RoutinePromise() = default;
  RoutinePromise(const RoutinePromise&) = delete;
  RoutinePromise& operator=(const RoutinePromise&) = delete;
  ~RoutinePromise();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { exception = std::current_exception(); }

  WaitAwaiter await_transform(NextFrame);
  WaitAwaiter await_transform(WaitForEndOfFrame);
  WaitAwaiter await_transform(WaitForSeconds w);
  WaitAwaiter await_transform(WaitForSecondsRealtime w);
  WaitAwaiter await_transform(WaitUntil w);
  WaitAwaiter await_transform(WaitWhile w);
  ChildAwaiter await_transform(Routine&& nested);
  template <Operation T>
  WaitAwaiter await_transform(T& op) {
    return Wait(RoutineWait::Kind::Condition, [&op] { return static_cast<bool>(op.IsDone()); });
  }
  template <Operation T>
  WaitAwaiter await_transform(const std::shared_ptr<T>& op) {
    return Wait(RoutineWait::Kind::Condition, [op] { return !op || op->IsDone(); });
  }
  template <RoutineAwaitable A>
  decltype(auto) await_transform(A&& awaitable) {
    return std::forward<A>(awaitable).AwaitFrom(*this);
  }

  // ---- for awaitables ----
  // Suspends until `ready` holds; tested once per routine pass from the next frame.
  void WaitFor(std::function<bool()> ready);
  // Runs a nested routine's first step at once and owns it from here on.
  // True when it has already ended; its exception is then kept for
  // RethrowChildException.
  bool StartChild(std::coroutine_handle<> frame, RoutinePromise& promise);
  void RethrowChildException();
  // Destroys the nested routine, if any.
  void DropChild();

  // Whether the innermost nested routine may go on in the end-of-frame pass.
  bool ResumesAtEndOfFrame() const;
  // Resumes `frame` (or its innermost nested routine) when its wait is over.
  static void Advance(std::coroutine_handle<> frame, RoutinePromise& promise, RoutinePhase phase);

 private:
  WaitAwaiter Wait(RoutineWait::Kind kind, std::function<bool()> condition = {}, double until = 0);

  std::coroutine_handle<> childFrame_;
  RoutinePromise* child_ = nullptr;
  std::exception_ptr childException_;
};

class Routine {
 public:
  struct promise_type : RoutinePromise {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    void return_void() {}
  };
  using Handle = std::coroutine_handle<promise_type>;
  using Phase = RoutinePhase;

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

  static void Advance(Handle h, Phase phase) { RoutinePromise::Advance(h, h.promise(), phase); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaits a source that says when it is ready (Ready) and then hands back what
// the co_await gives (Take). Ready runs at the await and then once per
// routine pass; completions and time-outs are built on this.
template <class Source>
struct ReadyAwaiter {
  RoutinePromise& promise;
  Source source;
  bool await_ready() { return source.Ready(); }
  void await_suspend(std::coroutine_handle<>) {
    promise.WaitFor([this] { return static_cast<bool>(source.Ready()); });
  }
  decltype(auto) await_resume() { return source.Take(); }
};

// The two clocks a time limit can run on.
enum class TimeClock { Game, Real };

namespace detail {
double ClockSeconds(TimeClock clock);  // the current engine's
}  // namespace detail

}  // namespace engine
