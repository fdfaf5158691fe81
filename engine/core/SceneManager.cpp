#include "engine/core/SceneManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

SceneManager::State& S() { return Engine::Current().sceneState(); }

}  // namespace

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  auto& reg = S().registry;
  std::erase_if(reg, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
  reg.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return Lookup(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }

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

std::shared_ptr<SceneLoadOperation> SceneManager::Queue(const Entry* entry, LoadSceneMode mode,
                                                        const std::string& what, bool async) {
  if (!entry) {
    Log::Error("[SceneManager] Scene '" + what +
               "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
  }
  auto op = async ? std::make_shared<SceneLoadOperation>() : nullptr;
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

void SceneManager::UnloadScene(std::string_view name) { S().pendingUnloads.emplace_back(name); }

void SceneManager::ApplyPending() {
  State& s = S();
  for (auto& name : std::exchange(s.pendingUnloads, {}))
    if (Scene* scene = GetSceneByName(name)) Unload(*scene);

  // A plain load happens at the end of the frame it was asked in; an async one
  // reports 0.9 at that point and loads one frame later, once activation is allowed.
  auto requests = std::exchange(s.pending, {});
  std::vector<Request> waiting;
  for (auto& r : requests) {
    if (r.op && (r.op->progress < 0.9f || !r.op->allowSceneActivation)) {
      r.op->progress = 0.9f;
      waiting.push_back(std::move(r));
      continue;
    }
    LoadNow(std::move(r.entry), r.mode);
    if (r.op) {
      r.op->progress = 1;
      r.op->isDone = true;
      r.op->completed.Invoke(*r.op);
    }
  }
  // Requests made during the loads above come after the ones still waiting.
  waiting.insert(waiting.end(), std::make_move_iterator(s.pending.begin()),
                 std::make_move_iterator(s.pending.end()));
  s.pending = std::move(waiting);
}

void SceneManager::LoadNow(Entry entry, LoadSceneMode mode) {
  State& s = S();
  Engine& engine = Engine::Current();
  std::vector<Scene*> old;
  if (mode == LoadSceneMode::Single)
    for (auto& sc : s.scenes) old.push_back(sc.get());
  s.scenes.push_back(
      std::make_unique<Scene>(entry.name, entry.buildIndex, Scene::Kind::Normal, s.nextHandle++));
  Scene* scene = s.scenes.back().get();
  if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
  for (Scene* sc : old) Unload(*sc);  // everything not marked to survive goes

  scene->building_ = true;
  Scene* outer = s.building;
  s.building = scene;
  try {
    if (entry.builder) entry.builder(*scene);
  } catch (const std::exception& e) {
    Log::Error("[SceneManager] Building scene '" + entry.name + "' failed: " + e.what());
  }
  s.building = outer;
  scene->building_ = false;

  // Every Awake/OnEnable of the new scene runs before the event and before any Start.
  for (std::size_t i = 0; i < engine.objects().size(); ++i) {
    GameObject* obj = engine.objects()[i].get();
    if (obj->IsAlive() && obj->scene() == scene && !obj->transform()->parent())
      Lifecycle::ActivateTree(*obj);
  }
  for (std::size_t i = 0; i < engine.services().size(); ++i)
    engine.services()[i]->OnSceneLoaded(*scene);
  s.loaded.Invoke(*scene, mode);
}

void SceneManager::Unload(Scene& scene) {
  State& s = S();
  Engine& engine = Engine::Current();
  for (std::size_t i = 0; i < engine.services().size(); ++i)
    engine.services()[i]->OnSceneUnloading(scene);
  std::vector<GameObject*> roots = scene.GetRootGameObjects();
  for (GameObject* r : roots) Lifecycle::MarkDestroyed(*r);
  for (GameObject* r : roots) Lifecycle::Finalize(*r);
  engine.FlushDestroyed();
  scene.loaded_ = false;
  s.unloaded.Invoke(scene);
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                         [&](const auto& p) { return p.get() == &scene; });
  if (it == s.scenes.end()) return;
  std::unique_ptr<Scene> keep = std::move(*it);  // freed after the active pointer moves
  s.scenes.erase(it);
  if (s.active == keep.get()) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
  if (!s.active) {
    s.scenes.push_back(std::make_unique<Scene>("", -1, Scene::Kind::Normal, s.nextHandle++));
    s.active = s.scenes.back().get();
  }
}

Scene& SceneManager::GetActiveScene() { return *S().active; }

bool SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.isLoaded() || scene.kind() != Scene::Kind::Normal) return false;
  S().active = &scene;
  return true;
}

int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = S().scenes;
  return index >= 0 && index < static_cast<int>(scenes.size()) ? scenes[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& sc : S().scenes)
    if (sc->name() == name) return sc.get();
  return nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene&>& SceneManager::sceneUnloaded() { return S().unloaded; }

Scene& SceneManager::Persistent() {
  State& s = S();
  if (!s.persistent) {
    s.special.push_back(
        std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent, s.nextHandle++));
    s.persistent = s.special.back().get();
  }
  return *s.persistent;
}

Scene& SceneManager::Inert() {
  State& s = S();
  if (!s.inert) {
    s.special.push_back(
        std::make_unique<Scene>("Templates", -1, Scene::Kind::Inert, s.nextHandle++));
    s.inert = s.special.back().get();
  }
  return *s.inert;
}

Scene& SceneManager::CreationTarget() {
  State& s = S();
  return s.building ? *s.building : *s.active;
}

}  // namespace engine
