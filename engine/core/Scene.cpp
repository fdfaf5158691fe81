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
  for (auto& obj : EngineInternals::Objects())
    if (obj->IsAlive() && obj->scene() == this && !obj->transform()->parent())
      roots.push_back(obj.get());
  return roots;
}

}  // namespace engine
