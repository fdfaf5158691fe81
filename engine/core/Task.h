#pragma once
// A routine that ends with a value, awaited by another routine.
//
//   engine::Task<bool> CheckContent() { co_await engine::NextFrame{}; co_return true; }
//   engine::Routine Flow() { if (!co_await CheckContent()) co_return; ... }
//
// Like a nested Routine it starts at once, is owned by the routine awaiting
// it (stopping or destroying that one destroys it, running its destructors)
// and rethrows at the co_await what escaped it. A Task is only awaited; it is
// not started on its own.
#include <coroutine>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Routine.h"

namespace engine {

template <class T>
class Task {
 public:
  struct promise_type : RoutinePromise {
    // Outlives the task's frame: the frame is gone before its awaiter resumes.
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    template <class U>
    void return_value(U&& value) {
      result->emplace(std::forward<U>(value));
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  // Owns the running task like RoutinePromise::ChildAwaiter.
  struct Awaiter {
    RoutinePromise& parent;
    std::shared_ptr<std::optional<T>> result;
    bool ended;
    Awaiter(RoutinePromise& p, std::shared_ptr<std::optional<T>> r, bool e)
        : parent(p), result(std::move(r)), ended(e) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter() { parent.DropChild(); }
    bool await_ready() const noexcept { return ended; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    T await_resume() {
      parent.RethrowChildException();
      if (!result->has_value()) throw std::logic_error("a Task was awaited twice");
      return std::move(**result);
    }
  };

  Awaiter AwaitFrom(RoutinePromise& parent) && {
    Handle h = std::exchange(handle_, {});
    if (!h) return Awaiter{parent, std::make_shared<std::optional<T>>(), true};
    auto result = h.promise().result;
    return Awaiter{parent, result, parent.StartChild(h, h.promise())};
  }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace engine
