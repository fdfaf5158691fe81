/*
 * Carries out the scene loads and unloads that were queued, and makes the special scenes when they
 * are first asked for. ApplyPending takes the unloads first and then the loads, sending each load
 * that is due through LoadNow. LoadNow registers the scene, unloads the old ones in Single mode,
 * runs the builder, wakes the new objects and then tells services and listeners. Everything works
 * on the current engine's SceneState, where the scene being built takes precedence over the active
 * one as the home of new objects.
 */
#include "engine/core/internal/SceneLoader.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/internal/EngineInternals.h"

namespace engine {
namespace {

SceneState& S() { return EngineInternals::Scenes(); }

// As EngineInternals::PrefetchAhead, for a walk over a scene's roots.
void PrefetchRoots(const std::vector<GameObject*>& roots, std::size_t i) {
  // The three distances form a chain: at i = 0 root 8 itself is fetched, then the transform and
  // component array of root 4, then components of root 2. Reading those pointers touches an object
  // that an earlier step has already asked for.
  constexpr std::size_t kAhead = 8;
  const std::size_t n = roots.size();
  if (i + kAhead < n) __builtin_prefetch(roots[i + kAhead]);
  if (i + kAhead / 2 < n) {
    __builtin_prefetch(roots[i + kAhead / 2]->transform());
    __builtin_prefetch(roots[i + kAhead / 2]->components().data());
  }
  if (i + kAhead / 4 < n) {
    const auto& comps = roots[i + kAhead / 4]->components();
    for (std::size_t j = 1; j < comps.size() && j < 3; ++j) __builtin_prefetch(comps[j].get());
  }
}

}  // namespace

void SceneLoader::ApplyPending() {
  SceneState& s = S();
  // The list is emptied before the walk, so an unload requested by a callback in here waits for
  // the next call instead of changing the list being walked.
  for (auto& name : std::exchange(s.pendingUnloads, {}))
    if (Scene* scene = SceneManager::GetSceneByName(name)) Unload(*scene);

  // A plain load happens at the end of the frame it was asked in; an async one
  // reports 0.9 at that point and loads one frame later, once activation is allowed.
  auto requests = std::exchange(s.pending, {});
  std::vector<SceneRequest> waiting;
  for (auto& r : requests) {
    // An async request at progress 0 is raised to 0.9 and kept. On the next call 0.9f is no longer
    // below 0.9f, so it loads unless activation is still held back. A request without an operation
    // loads at once.
    if (r.op && (r.op->progress < 0.9f || !r.op->allowSceneActivation)) {
      r.op->progress = 0.9f;
      waiting.push_back(std::move(r));
      continue;
    }
    LoadNow(std::move(r.entry), r.mode);
    if (r.op) {
      // Both fields are set before the event, so its handlers see a finished operation.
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

void SceneLoader::LoadNow(SceneManager::Entry entry, LoadSceneMode mode) {
  SceneState& s = S();
  // Collected before the new scene is added, so that one is not among the scenes to unload.
  std::vector<Scene*> old;
  if (mode == LoadSceneMode::Single)
    for (auto& sc : s.scenes) old.push_back(sc.get());
  s.scenes.push_back(
      std::make_unique<Scene>(entry.name, entry.buildIndex, Scene::Kind::Normal, s.nextHandle++));
  Scene* scene = s.scenes.back().get();
  // The new scene becomes active before the old ones go. Unload therefore always finds a scene
  // left in the list and does not add its blank replacement.
  if (mode == LoadSceneMode::Single || !s.active) s.active = scene;
  for (Scene* sc : old) Unload(*sc);  // everything not marked to survive goes
  if (mode == LoadSceneMode::Single) Engine::Current().clock().levelLoadTime = Engine::Current().clock().time;

  scene->building_ = true;
  // Saved rather than cleared afterwards: a load that starts while something else is being built
  // must hand the creation target back.
  Scene* outer = s.building;
  s.building = scene;
  try {
    if (entry.builder) entry.builder(*scene);
  } catch (const std::exception& e) {
    // A failed builder does not undo the load: the objects it made so far are activated below and
    // the scene is announced as usual.
    Log::Error("[SceneManager] Building scene '" + entry.name + "' failed: " + e.what());
  }
  s.building = outer;
  scene->building_ = false;

  // Every Awake/OnEnable of the new scene runs before the event and before any Start.
  {
    EngineInternals::PassScope pass;
    const auto& objects = EngineInternals::Objects();
    // The size is read anew each time because an Awake may create objects and so lengthen the
    // store. Only living roots of this scene are started from, as ActivateTree takes care of what
    // hangs below them.
    for (std::size_t i = 0; i < objects.size(); ++i) {
      EngineInternals::PrefetchAhead(objects, i);
      GameObject* obj = objects[i].get();
      if (obj->IsAlive() && obj->scene() == scene && !obj->transform()->parent())
        Lifecycle::ActivateTree(*obj);
    }
  }
  EngineInternals::ForEachService([scene](EngineService& sv) { sv.OnSceneLoaded(*scene); });
  s.loaded.Invoke(*scene, mode);
}

void SceneLoader::Unload(Scene& scene) {
  SceneState& s = S();
  EngineInternals::ForEachService([&scene](EngineService& sv) { sv.OnSceneUnloading(scene); });
  std::vector<GameObject*> roots = scene.GetRootGameObjects();
  // All roots are marked before the first is finalized, so code that runs during finalizing finds
  // the whole scene already marked as destroyed.
  for (std::size_t i = 0; i < roots.size(); ++i) {
    PrefetchRoots(roots, i);
    Lifecycle::MarkDestroyed(*roots[i]);
  }
  {
    EngineInternals::PassScope pass;  // the roots stay allocated while they finalize
    for (std::size_t i = 0; i < roots.size(); ++i) {
      PrefetchRoots(roots, i);
      Lifecycle::Finalize(*roots[i]);
    }
  }
  // Has to follow the closing of the pass above, since nothing is freed while a PassScope lives.
  Engine::Current().FlushDestroyed();
  scene.loaded_ = false;
  s.unloaded.Invoke(scene);
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                         [&](const auto& p) { return p.get() == &scene; });
  if (it == s.scenes.end()) return;
  std::unique_ptr<Scene> keep = std::move(*it);  // freed after the active pointer moves
  s.scenes.erase(it);
  // The earliest loaded scene left takes over: with A, B and C loaded and B active, unloading B
  // makes A active.
  if (s.active == keep.get()) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
  // An empty scene stands in when none is left, because CreationTarget dereferences the active
  // pointer.
  if (!s.active) {
    s.scenes.push_back(std::make_unique<Scene>("", -1, Scene::Kind::Normal, s.nextHandle++));
    s.active = s.scenes.back().get();
  }
}

Scene& SceneLoader::Persistent() {
  SceneState& s = S();
  if (!s.persistent) {
    // Kept outside the list of loaded scenes, so a Single load does not collect it for unloading.
    s.special.push_back(
        std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent, s.nextHandle++));
    s.persistent = s.special.back().get();
  }
  return *s.persistent;
}

Scene& SceneLoader::Inert() {
  SceneState& s = S();
  if (!s.inert) {
    s.special.push_back(
        std::make_unique<Scene>("Templates", -1, Scene::Kind::Inert, s.nextHandle++));
    s.inert = s.special.back().get();
  }
  return *s.inert;
}

Scene& SceneLoader::CreationTarget() {
  SceneState& s = S();
  // With nothing being built there must be an active scene, so the first LoadNow has to come
  // before such a call.
  return s.building ? *s.building : *s.active;
}

}  // namespace engine
