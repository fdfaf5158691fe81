#pragma once
// A list of listeners called in the order they were added. Listeners may add
// or remove listeners (themselves included) while the event is being raised.
// A listener added with an owning object is never called once the owner is
// destroyed, and is dropped then (at the event's next Add or Invoke).
//
//   engine::Event<int> changed;
//   auto id = changed.Add([](int v) { ... });
//   changed.Add(this, [this](int v) { Refresh(v); });  // dies with this component
//   changed.Invoke(3);  changed.Remove(id);
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::size_t;

  Id Add(Listener listener) {
    DropOrphans();
    listeners_.push_back({++lastId_, std::move(listener), {}, false});
    return lastId_;
  }
  // Bound to `owner`; an owner already destroyed adds nothing.
  Id Add(const Object* owner, Listener listener) {
    DropOrphans();
    ++lastId_;
    if (owner && owner->IsAlive())
      listeners_.push_back({lastId_, std::move(listener), owner->Token(), true});
    return lastId_;
  }
  void Remove(Id id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
  }
  void RemoveAll() {
    for (auto& l : listeners_) l.fn = nullptr;
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& l : listeners_) n += Callable(l) ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    // Index loop over the size at entry: listeners added now run next time.
    for (std::size_t i = 0, n = listeners_.size(); i < n; ++i) {
      if (!Callable(listeners_[i])) {
        listeners_[i].fn = nullptr;  // its owner is gone: release what it captured
        continue;
      }
      auto fn = listeners_[i].fn;  // copy: the listener may remove itself
      fn(args...);
    }
    if (--depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
    std::weak_ptr<Object*> owner;
    bool bound;
  };
  static bool Callable(const Entry& e) {
    if (!e.fn) return false;
    if (!e.bound) return true;
    auto cell = e.owner.lock();
    return cell && *cell;
  }
  void DropOrphans() {
    for (auto& l : listeners_)
      if (!Callable(l)) l.fn = nullptr;
    if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }

  std::vector<Entry> listeners_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
