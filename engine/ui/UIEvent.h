#pragma once
// The event type of UI controls (a button's onClick, a slider's
// onValueChanged): runtime listeners, plus persistent listeners that call a
// component's by-name method and so survive cloning (their target is an
// engine::Ref, remapped into the clone like any other).
//
//   auto id = button->onClick.AddListener([this] { Close(); });
//   button->onClick.AddPersistentListener(popup, "Close");   // kept by templates
//   button->onClick.RemoveListener(id);  button->onClick.Invoke();
//
// Copying the event (cloning its component) keeps the persistent listeners
// and drops the runtime ones, whose captures point at the original.
#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::size_t;

  UIEvent() = default;
  UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
  UIEvent& operator=(const UIEvent& other) {
    persistent_ = other.persistent_;
    runtime_ = {};
    return *this;
  }

  ListenerId AddListener(Listener listener) { return runtime_.Add(std::move(listener)); }
  void RemoveListener(ListenerId id) { runtime_.Remove(id); }
  // Runtime listeners only; persistent ones stay, as they were set up with the object.
  void RemoveAllListeners() { runtime_.RemoveAll(); }
  std::size_t listenerCount() const { return runtime_.Count(); }

  // Calls target->CallByName(method, first argument) on Invoke.
  void AddPersistentListener(Component* target, std::string method) {
    persistent_.push_back({Ref<Component>(target), std::move(method)});
  }
  void RemoveAllPersistentListeners() { persistent_.clear(); }
  std::size_t persistentListenerCount() const { return persistent_.size(); }

  void Invoke(Args... args) {
    auto persistent = persistent_;  // a listener may change the list
    for (auto& p : persistent) {
      Component* target = p.target.Get();
      if (!target) continue;
      if (!target->CallByName(p.method, FirstArgument(args...)))
        Log::Error("[UIEvent] " + target->TypeName() + " has no method " + p.method);
    }
    runtime_.Invoke(args...);
  }

 private:
  struct Persistent {
    Ref<Component> target;
    std::string method;
  };
  static std::any FirstArgument() { return {}; }
  template <class First, class... Rest>
  static std::any FirstArgument(const First& first, const Rest&...) {
    return first;
  }

  std::vector<Persistent> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine::ui
