/*
 * Keeps the registry of loadable scenes and answers questions about the loaded ones, with all
 * state in the SceneState held by the engine internals. Load and unload requests are only put in
 * queues here; none of these functions builds or destroys a scene. A load looks up its entry at
 * the moment of the request, so a scene must be registered before it is asked for.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/internal/EngineInternals.h"

namespace engine {
namespace {

SceneState& S() { return EngineInternals::Scenes(); }

}  // namespace

bool SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  // A taken name or index would silently hide a scene some code still loads.
  const Entry* taken = Lookup(name);
  // The name is checked first, so it decides which holder is reported when name and index belong
  // to different scenes. With First at 0 and Second at 1, registering Second at 0 names Second
  // (build index 1).
  if (!taken) taken = Lookup(buildIndex);
  if (taken) {
    Log::Error("[SceneManager] Scene '" + name + "' (build index " + std::to_string(buildIndex) +
               ") is refused: '" + taken->name + "' (build index " +
               std::to_string(taken->buildIndex) + ") already holds its " +
               (taken->name == name ? "name" : "build index"));
    return false;
  }
  S().registry.push_back({std::move(name), buildIndex, std::move(builder)});
  return true;
}

bool SceneManager::IsRegistered(std::string_view name) { return Lookup(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (auto& e : S().registry) names.push_back(e.name);
  return names;
}

// The result points into the registry, and a later Register may move its entries, so don't keep it
// across one.
const SceneManager::Entry* SceneManager::Lookup(std::string_view name) {
  for (auto& e : S().registry)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::Lookup(int buildIndex) {
  for (auto& e : S().registry)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

// The text in what serves the error message only: the name, or "#7" for build index 7.
std::shared_ptr<SceneLoadOperation> SceneManager::Queue(const Entry* entry, LoadSceneMode mode,
                                                        const std::string& what, bool async) {
  if (!entry) {
    Log::Error("[SceneManager] Scene '" + what +
               "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
  }
  // A plain load also returns null, so null means failure only to the async callers.
  auto op = async ? std::make_shared<SceneLoadOperation>() : nullptr;
  // Queues the entry itself instead of the pointer from Lookup, which further registrations could
  // invalidate while the load waits. The caller shares op and can hold back activation through it.
  S().pending.push_back({*entry, mode, op});
  return op;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  Queue(Lookup(name), mode, std::string(name), false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Queue(Lookup(buildIndex), mode, "#" + std::to_string(buildIndex), false);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                 LoadSceneMode mode) {
  return Queue(Lookup(name), mode, std::string(name), true);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex,
                                                                 LoadSceneMode mode) {
  return Queue(Lookup(buildIndex), mode, "#" + std::to_string(buildIndex), true);
}

// The name is not checked at this point; an unknown one raises no error here.
void SceneManager::UnloadScene(std::string_view name) { S().pendingUnloads.emplace_back(name); }

Scene& SceneManager::GetActiveScene() { return *S().active; }

bool SceneManager::SetActiveScene(Scene& scene) {
  // Persistent and inert scenes can't become active; a refusal leaves the active scene as it was.
  if (!scene.isLoaded() || scene.kind() != Scene::Kind::Normal) return false;
  S().active = &scene;
  return true;
}

int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = S().scenes;
  return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index].get() : nullptr;
}

// If loaded scenes share a name, the earliest in the list is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& sc : S().scenes)
    if (sc->name() == name) return sc.get();
  return nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return S().unloaded; }

}  // namespace engine
