#pragma once
// A list of listeners called in the order they were added. Listeners may add
// or remove listeners (themselves included) while the event is being raised.
//
//   engine::Event<int> changed;
//   auto id = changed.Add([](int v) { ... });
//   changed.Invoke(3);  changed.Remove(id);
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::size_t;

  Id Add(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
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
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    // Index loop over the size at entry: listeners added now run next time.
    for (std::size_t i = 0, n = listeners_.size(); i < n; ++i) {
      if (!listeners_[i].fn) continue;
      auto fn = listeners_[i].fn;  // copy: the listener may remove itself
      fn(args...);
    }
    if (--depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
