#pragma once
// Scene-wide component lookups, in object creation order.
//
//   auto* manager = engine::FindObjectOfType<Manage>();
//   for (auto* b : engine::FindObjectsOfType<Baboon>(/*includeInactive=*/true)) ...
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto& obj : Engine::Current().objects()) {
    if (!obj->IsAlive() || obj->scene()->kind() == Scene::Kind::Inert) continue;
    if (!includeInactive && !obj->activeInHierarchy()) continue;
    for (auto& c : obj->components())
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (auto& obj : Engine::Current().objects()) {
    if (!obj->IsAlive() || obj->scene()->kind() == Scene::Kind::Inert) continue;
    if (!includeInactive && !obj->activeInHierarchy()) continue;
    for (auto& c : obj->components())
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

}  // namespace engine
