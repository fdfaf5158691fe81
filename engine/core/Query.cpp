/*
 * Runs every query here through one walk over the engine's object list; the callback's result
 * decides whether the walk goes on (collecting all) or stops (first match).
 */
#include "engine/core/Query.h"

#include "engine/core/internal/EngineInternals.h"

namespace engine {

void Query::Visit(Inactive inactive, const std::function<bool(GameObject&)>& visit) {
  EngineInternals::PassScope pass;
  const auto& objects = EngineInternals::Objects();
  // The count is fixed up front, so objects appended during the walk are left out; indexing stays
  // valid if the list reallocates.
  for (std::size_t i = 0, n = objects.size(); i < n; ++i) {
    GameObject& obj = *objects[i];
    if (!obj.IsAlive() || obj.scene()->kind() == Scene::Kind::Inert) continue;
    if (inactive == Inactive::Skip && !obj.activeInHierarchy()) continue;
    if (!visit(obj)) return;
  }
}

std::vector<GameObject*> Query::Objects(Inactive inactive, const ObjectMatch& match) {
  std::vector<GameObject*> out;
  Visit(inactive, [&](GameObject& obj) {
    if (!match || match(obj)) out.push_back(&obj);
    return true;
  });
  return out;
}

GameObject* Query::FirstObject(Inactive inactive, const ObjectMatch& match) {
  GameObject* found = nullptr;
  Visit(inactive, [&](GameObject& obj) {
    if (match && !match(obj)) return true;
    found = &obj;
    return false;
  });
  return found;
}

}  // namespace engine
