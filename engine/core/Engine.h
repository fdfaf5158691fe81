#pragma once
// The engine: the clock, the objects and scenes, the routines and the
// services, stepped one frame at a time by a driver (the app or a test).
//
//   engine::Engine e;  game::RegisterAll();  e.Launch();
//   while (!e.quitRequested()) e.Step(1.0 / 60);
//
// Frame order: input (services' OnInput; services run in each phase in the
// rank order of EngineService.h) -> pending Starts -> fixed steps
// (FixedUpdate, then services' OnFixedStep, e.g. physics and its contact
// callbacks) -> pending Starts -> Update -> due Invokes -> routines ->
// LateUpdate -> end-of-frame routines -> services' OnEndOfFrame -> due delayed
// destroys -> deferred destroys -> pending scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Event.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class TransformListener;
struct SceneState;

struct EngineOptions {
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3;  // caps catch-up fixed steps after a long frame
  std::uint32_t seed = 0;             // seeds engine::Random
};

enum class LaunchPoint { BeforeFirstScene, AfterFirstScene };

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs the before-hooks, loads build index 0 at once, runs the after-hooks.
  void Launch();
  void Step(double realDelta);
  void Quit();  // OnApplicationQuit to every component, then quitRequested()
  bool quitRequested() const { return quitRequested_; }
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);
  bool applicationPaused() const { return paused_; }

  void AddLaunchHook(LaunchPoint point, std::function<void()> hook);

  Clock& clock() { return clock_; }
  RoutineRunner& routines() { return routines_; }

  // Services run in each frame phase by ServiceRank (see EngineService.h).
  template <class T>
  T& Service() {
    if (T* existing = FindService<T>()) return *existing;
    auto owned = std::make_unique<T>();
    T& service = *owned;
    AddService(typeid(T), ServiceRank<T>::value, std::move(owned));
    return service;
  }
  template <class T>
  T* FindService() {
    // A frame asks for the same few services many times over (the screen per
    // label, the UI per setter); an answer holds until a service comes or goes.
    thread_local ServiceMemo memo;
    if (memo.version != servicesVersion_) {
      auto it = serviceIndex_.find(typeid(T));
      memo = {servicesVersion_, it == serviceIndex_.end() ? nullptr : it->second};
    }
    return static_cast<T*>(memo.service);
  }
  // In phase order.
  std::vector<EngineService*> services() const;

  // ---- object store (used by GameObject, Lifecycle and SceneManager) ----
  GameObject* Adopt(std::unique_ptr<GameObject> obj);
  // Destroys are queued by instance id and resolved at the flush, so a
  // destroy of an object already freed, or queued twice, does nothing.
  void QueueDestroy(Object* obj);
  void QueueDestroy(Object* obj, double delaySeconds);
  void DestroyNow(Object* obj);
  void FlushDestroyed();
  bool inFrame() const { return inFrame_; }
  // A component got its OnEnable before its first Start: the next pass of
  // pending Starts has work to do.
  void NoteStartPending() { startsPending_ = true; }
  // Counts changes to the object tree (activation, enabling, parenting,
  // sibling order, destruction), so a pass that depends on the tree's shape
  // can skip the frames in which it stood still.
  // Unique across engines, so an answer kept against one engine's tree never
  // passes for another's.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChanged() { hierarchyVersion_ = ++treeVersions_; }
  // Hears of changes to watched transforms (see TransformListener.h); null: nobody.
  TransformListener* transformListener() const { return transformListener_; }
  void SetTransformListener(TransformListener* listener) { transformListener_ = listener; }

  // ---- delayed calls by name ----
  void AddInvoke(Component* target, std::string method, double delay, double repeatRate);
  void CancelInvokes(const Component* target, std::string_view method, bool all);
  bool IsInvoking(const Component* target, std::string_view method) const;

 private:
  friend class EngineInternals;
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);
  // Calls `fn` on each running, started component with a callback for
  // `phase` (Component::kUpdate ...), in object order.
  template <class Fn>
  void ForEachInPhase(unsigned phase, Fn&& fn);
  void RebuildPhaseLists();
  void AddService(std::type_index type, int rank, std::unique_ptr<EngineService> service);
  bool MarkForDestroy(Object* obj);
  void FreeDestroyed();
  void RunStarts();
  void RunFixedSteps();
  void RunDelayedDestroys();

  struct DelayedDestroy {
    std::uint64_t id;
    double due;
  };
  struct RankedService {
    int rank;
    std::uint64_t serial;  // first-use order among equal ranks
    EngineService* service;
  };

  EngineOptions options_;
  Engine* previous_;
  Clock clock_;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;
  bool startsPending_ = false;
  static inline std::uint64_t treeVersions_ = 0;
  std::uint64_t hierarchyVersion_ = ++treeVersions_;
  bool quitRequested_ = false;
  bool paused_ = false;
  TransformListener* transformListener_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // The components with a callback for each phase, made again when the
  // object tree has changed: most frames only walk these.
  struct PhaseLists {
    std::uint64_t version = ~std::uint64_t{0};
    std::vector<Component*> fixedUpdate, update, lateUpdate;
  } phaseLists_;
  std::uint64_t freedAt_ = ~std::uint64_t{0};  // tree version of the last free walk
  int passDepth_ = 0;          // passes over objects_ running: freeing waits for them
  bool freeDeferred_ = false;  // a free was skipped while a pass ran
  std::vector<std::uint64_t> pendingDestroys_;  // instance ids
  std::vector<DelayedDestroy> delayedDestroys_;
  InvokeQueue invokes_;
  std::unique_ptr<SceneState> sceneState_;
  std::vector<std::function<void()>> beforeHooks_, afterHooks_;
  std::vector<std::unique_ptr<EngineService>> services_;  // in first-use order
  std::vector<RankedService> phaseOrder_;                 // by rank, then first use
  std::unordered_map<std::type_index, EngineService*> serviceIndex_;
  // Moves on, unique across engines, whenever a service comes or goes.
  struct ServiceMemo {
    std::uint64_t version = 0;
    EngineService* service = nullptr;
  };
  static std::uint64_t NextServicesVersion();
  std::uint64_t servicesVersion_ = NextServicesVersion();
  RoutineRunner routines_;  // last member: routines die before the objects they use
};

// Free functions in the style game code expects.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
void Destroy(Object* obj, double delaySeconds = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/EngineFind.h"
