#pragma once
// Scene-wide component lookups, in object creation order (see Query.h).
//
//   auto* manager = engine::FindObjectOfType<Manage>();
//   for (auto* b : engine::FindObjectsOfType<Baboon>(/*includeInactive=*/true)) ...
#include "engine/core/Engine.h"
#include "engine/core/Query.h"

namespace engine {

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  return Query::Components<T>(includeInactive ? Query::Inactive::Include : Query::Inactive::Skip);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  return Query::FirstComponent<T>(includeInactive ? Query::Inactive::Include
                                                  : Query::Inactive::Skip);
}

}  // namespace engine
