#pragma once
// A time limit on a wait, on a named clock: game seconds stand still at time
// scale 0, real seconds do not.
//
//   std::optional<Reply> r = co_await engine::WithTimeout(reply, engine::RealSeconds{60});
//   if (!co_await engine::WithTimeout(initialized, engine::GameSeconds{5})) Fail();  // void: bool
//   co_await engine::WithTimeout(check, engine::RealSeconds{60}).EachFrame([h] { Show(h); });
//
// Works on a Completion (giving std::optional<T>, or bool for void) and on
// any Operation such as a catalogue handle or web request (giving bool:
// done in time). The limit counts from the co_await; the wait times out in
// the first routine pass in which more than the limit has passed on its
// clock, and a value that is there in that pass still wins. EachFrame runs
// its function at the await and in every routine pass that is still waiting,
// before the time limit is tested (progress bars, slow-network hints).
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Completion.h"
#include "engine/core/Routine.h"

namespace engine {

struct GameSeconds {
  double value;
};
struct RealSeconds {
  double value;
};

// Built only from a named clock, so no bare number can stand for a limit.
struct TimeLimit {
  TimeLimit(GameSeconds s) : clock(TimeClock::Game), seconds(s.value) {}
  TimeLimit(RealSeconds s) : clock(TimeClock::Real), seconds(s.value) {}
  TimeClock clock;
  double seconds;
};

template <class Inner>
class TimedWait {
 public:
  using Value = decltype(std::declval<Inner&>().Take());
  using Result = std::conditional_t<std::is_void_v<Value>, bool, std::optional<Value>>;

  TimedWait(Inner inner, TimeLimit limit) : inner_(std::move(inner)), limit_(limit) {}

  TimedWait EachFrame(std::function<void()> tick) && {
    tick_ = std::move(tick);
    return std::move(*this);
  }

  auto AwaitFrom(RoutinePromise& promise) && {
    start_ = detail::ClockSeconds(limit_.clock);
    return ReadyAwaiter<TimedWait>{promise, std::move(*this)};
  }

  bool Ready() {
    if (inner_.Ready()) return true;
    if (tick_) tick_();
    return detail::ClockSeconds(limit_.clock) - start_ > limit_.seconds;
  }
  Result Take() {
    if constexpr (std::is_void_v<Value>) {
      return inner_.Ready();
    } else {
      if (!inner_.Ready()) return std::nullopt;
      return Result(inner_.Take());
    }
  }

 private:
  Inner inner_;
  TimeLimit limit_;
  double start_ = 0;
  std::function<void()> tick_;
};

namespace detail {
template <class T>
struct OperationSource {
  const T* op;  // lives in the awaiting routine's frame
  bool Ready() const { return static_cast<bool>(op->IsDone()); }
  void Take() const {}
};
template <class T>
struct SharedOperationSource {
  std::shared_ptr<T> op;
  bool Ready() const { return !op || op->IsDone(); }
  void Take() const {}
};
}  // namespace detail

template <class T>
TimedWait<CompletionSource<T>> WithTimeout(const Completion<T>& completion, TimeLimit limit) {
  return {{completion}, limit};
}

// `op` must outlive the await, as a local of the awaiting routine does.
template <Operation T>
TimedWait<detail::OperationSource<T>> WithTimeout(const T& op, TimeLimit limit) {
  return {{&op}, limit};
}

template <Operation T>
TimedWait<detail::SharedOperationSource<T>> WithTimeout(std::shared_ptr<T> op, TimeLimit limit) {
  return {{std::move(op)}, limit};
}

}  // namespace engine
