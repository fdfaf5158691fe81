#pragma once
// A value that arrives later through a callback, awaited by a routine.
//
//   engine::Completion<int> answer;                      // copies share one state
//   api.Ask([answer](int v) { answer.Resolve(v); });     // or api.Ask(answer.Resolver())
//   int v = co_await answer;                             // or WithTimeout (WithTimeout.h)
//
// The first Resolve wins; later ones are ignored (and return false). Resolving
// before the await makes the co_await go on at once. Otherwise the routine
// goes on in the first routine pass that finds the value: the pass of the
// frame the value arrived in when it came before routines ran (input, fixed
// steps, Update, a routine earlier in the pass), else the next frame's.
// Callbacks hold only the shared state, so a callback resolving after the
// awaiting routine or its owner has gone does nothing harmful.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Routine.h"

namespace engine {

template <class T>
class Completion {
 public:
  Completion() : state_(std::make_shared<State>()) {}

  bool Resolve(T value) const {
    if (state_->value) return false;
    state_->value.emplace(std::move(value));
    return true;
  }
  // A callback that resolves this completion.
  std::function<void(T)> Resolver() const {
    return [self = *this](T value) { self.Resolve(std::move(value)); };
  }
  bool IsResolved() const { return state_->value.has_value(); }
  // The value; only once resolved.
  const T& Value() const { return *state_->value; }

  // What a routine's co_await uses; every awaiter gets its own copy.
  auto AwaitFrom(RoutinePromise& promise) const;

 private:
  struct State {
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};

template <>
class Completion<void> {
 public:
  Completion() : state_(std::make_shared<bool>(false)) {}

  bool Resolve() const {
    if (*state_) return false;
    *state_ = true;
    return true;
  }
  std::function<void()> Resolver() const {
    return [self = *this] { self.Resolve(); };
  }
  bool IsResolved() const { return *state_; }

  auto AwaitFrom(RoutinePromise& promise) const;

 private:
  std::shared_ptr<bool> state_;
};

// A flag that routines can await, for a public flag that code also writes by
// hand: Set() sets it and resolves what waits; Await() gives a completion
// that is resolved while the flag holds and a fresh one once it is cleared.
//
//   inline static bool saving = false;  inline static engine::FlagWait savingWait{saving};
//   co_await savingWait.Await();          // elsewhere: savingWait.Set();
class FlagWait {
 public:
  explicit FlagWait(bool& flag) : flag_(flag) {}
  void Set() {
    flag_ = true;
    completion_.Resolve();
  }
  Completion<void> Await() {
    if (flag_) completion_.Resolve();
    else if (completion_.IsResolved()) completion_ = {};
    return completion_;
  }

 private:
  bool& flag_;
  Completion<void> completion_;
};

// Lets awaiters and wrappers such as WithTimeout wait on a completion.
template <class T>
struct CompletionSource {
  Completion<T> completion;
  bool Ready() const { return completion.IsResolved(); }
  T Take() const { return completion.Value(); }
};
template <>
struct CompletionSource<void> {
  Completion<void> completion;
  bool Ready() const { return completion.IsResolved(); }
  void Take() const {}
};

template <class T>
auto Completion<T>::AwaitFrom(RoutinePromise& promise) const {
  return ReadyAwaiter<CompletionSource<T>>{promise, {*this}};
}
inline auto Completion<void>::AwaitFrom(RoutinePromise& promise) const {
  return ReadyAwaiter<CompletionSource<void>>{promise, {*this}};
}

}  // namespace engine
