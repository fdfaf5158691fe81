#pragma once
// Delivers an event to the handlers of one object, or of the first object up
// the hierarchy that has one. Only enabled components on active objects take events.
//
//   engine::ui::ExecuteEvents::Execute<engine::ui::IPointerDownHandler>(
//       go, [&](auto& h) { h.OnPointerDown(data); });
//   GameObject* clickTarget = engine::ui::ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

class ExecuteEvents {
 public:
  template <class Handler>
  static bool HasHandler(const GameObject* go) {
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
  }

  // The first of `go` and its ancestors with a Handler, or null.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      if (HasHandler<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
  }

  // Calls `fn` on every Handler of `go`; false when it has none.
  template <class Handler, class Fn>
  static bool Execute(GameObject* go, Fn&& fn) {
    if (!HasHandler<Handler>(go)) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
      if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
    return true;
  }

  // Execute on the first handler up from `root`; returns the object that handled it.
  template <class Handler, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* root, Fn&& fn) {
    GameObject* target = GetEventHandler<Handler>(root);
    if (target) Execute<Handler>(target, fn);
    return target;
  }
};

}  // namespace engine::ui
