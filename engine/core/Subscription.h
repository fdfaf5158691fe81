#pragma once
// The one listener a component keeps on an event: listening again replaces the
// previous listener, and the listener is bound to its owner, so it is never
// called after the owner is destroyed.
//
//   engine::Subscription<engine::Scene&, engine::LoadSceneMode> loaded_;
//   loaded_.Listen(SceneManager::sceneLoaded(), this, [this](auto& s, auto) { Bind(s); });
//   loaded_.Reset();  // in OnDisable
#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class Subscription {
 public:
  using Listener = typename Event<Args...>::Listener;

  void Listen(Event<Args...>& event, const Object* owner, Listener listener) {
    Reset();
    event_ = &event;
    id_ = event.Add(owner, std::move(listener));
  }
  // Call while the event still exists (it lives with the engine).
  void Reset() {
    if (event_) event_->Remove(id_);
    event_ = nullptr;
  }
  bool listening() const { return event_ != nullptr; }

 private:
  Event<Args...>* event_ = nullptr;
  typename Event<Args...>::Id id_ = 0;
};

}  // namespace engine
