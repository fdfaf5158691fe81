#pragma once
// Engine-only: the per-engine scene registry and the scenes behind SceneManager.
// Only files under engine/ include this; game code goes through SceneManager.
//
//   SceneState& s = engine::EngineInternals::Scenes();
//   Scene* outer = std::exchange(s.building, &engine::SceneLoader::Inert());
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Holds its own copy of the entry: registering scenes reshapes the registry
// while an async load may still be waiting for activation.
struct SceneRequest {
  SceneManager::Entry entry;
  LoadSceneMode mode;
  std::shared_ptr<SceneLoadOperation> op;  // null for a plain load
};

struct SceneState {
  std::vector<SceneManager::Entry> registry;
  std::vector<std::unique_ptr<Scene>> scenes;   // loaded, in load order
  std::vector<std::unique_ptr<Scene>> special;  // the persistent and the inert scene
  Scene* active = nullptr;
  Scene* persistent = nullptr;
  Scene* inert = nullptr;
  Scene* building = nullptr;
  std::vector<SceneRequest> pending;
  std::vector<std::string> pendingUnloads;
  int nextHandle = 1;
  Event<Scene&, LoadSceneMode> loaded;
  Event<Scene&> unloaded;
};

}  // namespace engine
