/*
 * Gives each scene an allocation arena of its own and finds a scene's top-level objects by
 * scanning the engine's whole object list, so that query costs time in proportion to all objects,
 * not just the scene's.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectArena.h"
#include "engine/core/internal/EngineInternals.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, Kind kind, int handle)
    : name_(std::move(name)),
      buildIndex_(buildIndex),
      kind_(kind),
      handle_(handle),
      arena_(ObjectArena::Create()) {}

Scene::~Scene() { arena_->Close(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  const auto& objects = EngineInternals::Objects();
  for (std::size_t i = 0, n = objects.size(); i < n; ++i) {
    EngineInternals::PrefetchAhead(objects, i);
    GameObject* obj = objects[i].get();
    // The list can still hold objects that are no longer alive, hence the first test.
    if (obj->IsAlive() && obj->scene() == this && !obj->transform()->parent()) roots.push_back(obj);
  }
  return roots;
}

}  // namespace engine
