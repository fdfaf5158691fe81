#pragma once
// Waits on several things at once: completions, started routines and
// operations such as web requests, alone or under a time limit on a clock.
//
//   co_await engine::WhenAll(saved, StartRoutine(FadeOut()));            // both over
//   bool inTime = co_await engine::WithTimeout(engine::WhenAll(a, b), engine::GameSeconds{5});
//   std::optional<std::size_t> first = co_await engine::WithTimeout(engine::WhenAny(a, b), engine::RealSeconds{2});
//
// WhenAll gives nothing (under a limit: whether all were over in time);
// WhenAny gives the index of the first that is over, in the order given.
// Each part is tested once per routine pass like a single wait, and read
// from the awaiting routine's frame: pass completions and handles by value,
// operations as the std::shared_ptr they come in.
#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/core/Completion.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/WithTimeout.h"

namespace engine {
namespace detail {

template <class T>
CompletionSource<T> SourceOf(const Completion<T>& c) {
  return {c};
}
inline RoutineEndSource SourceOf(RoutineHandle h) { return {h}; }
template <Operation T>
SharedOperationSource<T> SourceOf(std::shared_ptr<T> op) {
  return {std::move(op)};
}

}  // namespace detail

template <class... Sources>
struct AllOf {
  std::tuple<Sources...> parts;
  bool Ready() {
    return std::apply([](auto&... s) { return (static_cast<bool>(s.Ready()) && ...); }, parts);
  }
  void Take() {}
  auto AwaitFrom(RoutinePromise& promise) && {
    return ReadyAwaiter<AllOf>{promise, std::move(*this)};
  }
};

template <class... Sources>
struct AnyOf {
  std::tuple<Sources...> parts;
  bool Ready() { return First() < sizeof...(Sources); }
  std::size_t Take() { return First(); }
  auto AwaitFrom(RoutinePromise& promise) && {
    return ReadyAwaiter<AnyOf>{promise, std::move(*this)};
  }

 private:
  // The index of the first part that is over; the count when none is.
  std::size_t First() {
    std::size_t index = 0, found = sizeof...(Sources);
    std::apply(
        [&](auto&... s) {
          ((found == sizeof...(Sources) && s.Ready() ? found = index : 0, ++index), ...);
        },
        parts);
    return found;
  }
};

template <class... Waits>
auto WhenAll(Waits&&... waits) {
  return AllOf<decltype(detail::SourceOf(std::forward<Waits>(waits)))...>{
      {detail::SourceOf(std::forward<Waits>(waits))...}};
}

template <class... Waits>
auto WhenAny(Waits&&... waits) {
  return AnyOf<decltype(detail::SourceOf(std::forward<Waits>(waits)))...>{
      {detail::SourceOf(std::forward<Waits>(waits))...}};
}

template <class... Sources>
TimedWait<AllOf<Sources...>> WithTimeout(AllOf<Sources...> all, TimeLimit limit) {
  return {std::move(all), limit};
}
template <class... Sources>
TimedWait<AnyOf<Sources...>> WithTimeout(AnyOf<Sources...> any, TimeLimit limit) {
  return {std::move(any), limit};
}
inline TimedWait<RoutineEndSource> WithTimeout(RoutineHandle routine, TimeLimit limit) {
  return {{routine}, limit};
}

}  // namespace engine
