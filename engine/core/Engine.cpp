#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/HeapPolicy.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/internal/EngineInternals.h"
#include "engine/core/internal/SceneLoader.h"

namespace engine {
namespace {
Engine* current = nullptr;
constexpr double kEpsilon = 1e-9;

void Finalize(Object& obj) {
  if (auto* go = dynamic_cast<GameObject*>(&obj))
    Lifecycle::Finalize(*go);
  else if (auto* c = dynamic_cast<Component*>(&obj))
    Lifecycle::Finalize(*c);
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), previous_(current), sceneState_(std::make_unique<SceneState>()) {
  current = this;
  HeapPolicy::Apply();
  clock_.fixedDeltaTime = options.fixedDeltaTime;
  Random::InitState(options.seed);
  auto& s = *sceneState_;
  s.scenes.push_back(std::make_unique<Scene>("", -1, Scene::Kind::Normal, s.nextHandle++));
  s.active = s.scenes.back().get();
}

Engine::~Engine() {
  routines_.StopEverything();
  for (auto& obj : objects_) Lifecycle::MarkDestroyed(*obj);
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->transform()->parent()) Lifecycle::Finalize(*objects_[i]);
  routines_.StopEverything();
  objects_.clear();
  while (!services_.empty()) {  // newest first, unlisted before it goes
    EngineService* going = services_.back().get();
    std::erase_if(phaseOrder_, [going](const RankedService& r) { return r.service == going; });
    std::erase_if(serviceIndex_, [going](const auto& entry) { return entry.second == going; });
    servicesVersion_ = NextServicesVersion();
    services_.pop_back();
  }
  current = previous_;
}

Engine& Engine::Current() { return *current; }
bool Engine::HasCurrent() { return current != nullptr; }

void Engine::AddLaunchHook(LaunchPoint point, std::function<void()> hook) {
  (point == LaunchPoint::BeforeFirstScene ? beforeHooks_ : afterHooks_).push_back(std::move(hook));
}

void Engine::Launch() {
  for (auto& hook : beforeHooks_) hook();
  if (const auto* first = SceneManager::Lookup(0))
    SceneLoader::LoadNow(*first, LoadSceneMode::Single);
  else
    Log::Error("[Engine] No scene is registered at build index 0");
  for (auto& hook : afterHooks_) hook();
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
  // Objects and components added during the pass wait for the next frame.
  EngineInternals::PassScope pass(*this);
  for (std::size_t i = 0, n = objects_.size(); i < n; ++i) {
    GameObject* o = objects_[i].get();
    if (!o->IsAlive() || !Lifecycle::IsLive(*o) || !o->activeInHierarchy()) continue;
    const auto& comps = o->components();
    for (std::size_t j = 0, m = comps.size(); j < m; ++j) {
      Component* c = comps[j].get();
      if (c->IsAlive() && c->enableCalled_) fn(*c);
      if (!o->IsAlive() || !o->activeInHierarchy()) break;
    }
  }
}

// What a phase pass asks of a component before calling it.
bool Engine::RunsInPhase(const Component& c) {
  if (!c.IsAlive() || !c.enableCalled_ || !c.started_) return false;
  const GameObject* o = c.owner_;
  return o->IsAlive() && Lifecycle::IsLive(*o) && o->activeInHierarchy();
}

void Engine::RebuildPhaseLists() {
  auto& lists = phaseLists_;
  std::size_t at = 0;
  lists.version = hierarchyVersion_;
  lists.started = false;
  lists.fixedUpdate.clear();
  lists.update.clear();
  lists.lateUpdate.clear();
  for (const auto& obj : objects_) {
    EngineInternals::PrefetchAhead(objects_, at++);
    if (!obj->IsAlive()) continue;
    const bool running = Lifecycle::IsLive(*obj) && obj->activeInHierarchy();
    for (const auto& owned : obj->components_) {
      Component* c = owned.get();
      if (!c->IsAlive()) continue;
      if (c->phases_ == Component::kPhasesUnknown) c->phases_ = static_cast<unsigned char>(c->Phases());
      // Every listed component stays in the list: one woken later in the
      // pass still gets its call in that pass.
      const PhaseEntry entry{c, running && c->enableCalled_ && c->started_};
      if (c->phases_ & Component::kFixedUpdate) lists.fixedUpdate.push_back(entry);
      if (c->phases_ & Component::kUpdate) lists.update.push_back(entry);
      if (c->phases_ & Component::kLateUpdate) lists.lateUpdate.push_back(entry);
    }
  }
}

template <class Fn>
void Engine::ForEachInPhase(unsigned phase, Fn&& fn) {
  if (phaseLists_.version != hierarchyVersion_ || phaseLists_.started) {
    // A pass inside another must not remake the lists the outer one walks.
    if (passDepth_ > 0) {
      ForEachLiveComponent([&](Component& c) {
        if (c.started_ && (c.Phases() & phase)) fn(c);
      });
      return;
    }
    RebuildPhaseLists();
  }
  EngineInternals::PassScope pass(*this);
  const std::vector<PhaseEntry>& list = phase == Component::kFixedUpdate ? phaseLists_.fixedUpdate
                                        : phase == Component::kUpdate    ? phaseLists_.update
                                                                         : phaseLists_.lateUpdate;
  // Components added during the pass wait for the next one; nothing is
  // freed while it runs. Every change that could start or stop a listed
  // component moves the tree's version on, so only then is each one looked
  // at again.
  // A large scene does not fit in the caches: the components a few places
  // ahead, and the poses their callbacks mostly touch, are fetched early.
  constexpr std::size_t kAhead = 8;
  const std::uint64_t built = phaseLists_.version;
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead].component);
    if (i + kAhead / 2 < n)
      if (const Transform* t = list[i + kAhead / 2].component->transform_) {
        __builtin_prefetch(&t->localPosition_);
        __builtin_prefetch(&t->parent_);
      }
    const PhaseEntry& entry = list[i];
    if (hierarchyVersion_ == built ? !entry.runs : !RunsInPhase(*entry.component)) continue;
    fn(*entry.component);
  }
}

void Engine::RunStarts() {
  // Most frames enable nothing new, so the walk is skipped. The flag is
  // cleared first: a component enabled during the pass sets it again and, if
  // the pass does not reach it, starts in the next one.
  if (!startsPending_) return;
  startsPending_ = false;
  ForEachLiveComponent([this](Component& c) {
    if (c.started_) return;
    c.started_ = true;
    phaseLists_.started = true;
    c.Start();
  });
}

void Engine::RunFixedSteps() {
  const double step = clock_.fixedDeltaTime;
  if (step <= 0) return;
  const int maxSteps = std::max(1, static_cast<int>(std::ceil(options_.maximumDeltaTime / step)));
  fixedAccumulator_ += clock_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kEpsilon >= step && steps < maxSteps) {
    fixedAccumulator_ -= step;
    ++steps;
    clock_.fixedTime += step;
    clock_.inFixedStep = true;
    ForEachInPhase(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    EngineInternals::ForEachService([step](EngineService& s) { s.OnFixedStep(step); }, *this);
    clock_.inFixedStep = false;
  }
  if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
  EngineInternals::ForEachService([](EngineService& s) { s.OnAfterFixedSteps(); }, *this);
}

void Engine::Step(double realDelta) {
  inFrame_ = true;
  clock_.BeginFrame(realDelta, options_.maximumDeltaTime);
  EngineInternals::ForEachService([](EngineService& s) { s.OnInput(); }, *this);
  RunStarts();
  RunFixedSteps();
  RunStarts();
  ForEachInPhase(Component::kUpdate, [](Component& c) { c.Update(); });
  invokes_.RunDue(clock_.time);
  routines_.Run(Routine::Phase::Routines);
  ForEachInPhase(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
  routines_.Run(Routine::Phase::EndOfFrame);
  EngineInternals::ForEachService([](EngineService& s) { s.OnEndOfFrame(); }, *this);
  RunDelayedDestroys();
  FlushDestroyed();
  SceneLoader::ApplyPending();
  inFrame_ = false;
}

void Engine::Quit() {
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
  quitRequested_ = true;
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocused(bool focused) {
  ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// ---- objects and destroys ----

GameObject* Engine::Adopt(std::unique_ptr<GameObject> obj) {
  objects_.push_back(std::move(obj));
  return objects_.back().get();
}

// Marks `obj` and, for an object, its tree destroyed; false when there is
// nothing to destroy.
bool Engine::MarkForDestroy(Object* obj) {
  if (!obj || !obj->IsAlive()) return false;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    Lifecycle::MarkDestroyed(*go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("[Engine] Destroying the transform component is not allowed; destroy its object");
      return false;
    }
    Lifecycle::MarkDestroyed(*c);
  }
  return true;
}

void Engine::QueueDestroy(Object* obj) {
  if (MarkForDestroy(obj)) pendingDestroys_.push_back(obj->GetInstanceID());
}

void Engine::QueueDestroy(Object* obj, double delaySeconds) {
  if (delaySeconds <= 0) return QueueDestroy(obj);
  if (obj && obj->IsAlive())
    delayedDestroys_.push_back({obj->GetInstanceID(), clock_.time + delaySeconds});
}

void Engine::DestroyNow(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (MarkForDestroy(obj)) {
    EngineInternals::PassScope pass(*this);  // OnDestroy may destroy more at once
    Finalize(*obj);
    if (auto* go = dynamic_cast<GameObject*>(obj)) go->transform()->SetParent(nullptr, false);
  }
  if (!inFrame_) FlushDestroyed();
}

void Engine::RunDelayedDestroys() {
  // Entries added by the destroys below come due in a later frame.
  for (std::size_t i = 0, n = delayedDestroys_.size(); i < n; ++i) {
    auto& d = delayedDestroys_[i];
    if (clock_.time + kEpsilon < d.due) continue;
    QueueDestroy(EngineInternals::Allocated(d.id));
    d.id = 0;
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.id == 0; });
}

void Engine::FlushDestroyed() {
  // Callbacks may destroy more; keep going until the queue is empty. Nothing
  // is freed while a callback runs, so the object it belongs to stays valid.
  {
    EngineInternals::PassScope pass(*this);
    while (!pendingDestroys_.empty()) {
      auto batch = std::move(pendingDestroys_);
      pendingDestroys_.clear();
      for (std::uint64_t id : batch)
        if (Object* obj = EngineInternals::Allocated(id)) Finalize(*obj);
    }
  }
  FreeDestroyed();
}

void Engine::FreeDestroyed() {
  if (passDepth_ > 0) {
    freeDeferred_ = true;  // the pass ends first; see EngineInternals::PassScope
    return;
  }
  freeDeferred_ = false;
  if (!objectsToFree_ && !componentsToFree_) return;
  const bool components = std::exchange(componentsToFree_, false);
  objectsToFree_ = false;
  // Free: dead objects leave their live parents, dead components their objects.
  bool anyDeadObject = false;
  for (std::size_t i = 0, n = objects_.size(); i < n; ++i) {
    EngineInternals::PrefetchAhead(objects_, i);
    GameObject* obj = objects_[i].get();
    if (!obj->IsAlive()) {
      anyDeadObject = true;
      Transform* parent = obj->transform()->parent();
      if (parent && parent->gameObject()->IsAlive()) obj->transform()->Unlink();
      continue;
    }
    if (!components) continue;
    auto& comps = obj->components_;
    std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  }
  if (anyDeadObject)
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void EngineInternals::PrefetchAhead(const std::vector<std::unique_ptr<GameObject>>& objects,
                                    std::size_t i) {
  // Each step reads what the one before fetched: the object, then its
  // transform and component list, then the first components.
  constexpr std::size_t kAhead = 8;
  const std::size_t n = objects.size();
  if (i + kAhead < n) __builtin_prefetch(objects[i + kAhead].get());
  if (i + kAhead / 2 < n) {
    const GameObject& o = *objects[i + kAhead / 2];
    __builtin_prefetch(o.transform());
    __builtin_prefetch(o.components().data());
  }
  if (i + kAhead / 4 < n) {
    const auto& comps = objects[i + kAhead / 4]->components();
    for (std::size_t j = 1; j < comps.size() && j < 3; ++j) __builtin_prefetch(comps[j].get());
  }
}

// ---- services ----

void Engine::AddService(std::type_index type, int rank, std::unique_ptr<EngineService> service) {
  EngineService* raw = service.get();
  services_.push_back(std::move(service));
  serviceIndex_[type] = raw;
  servicesVersion_ = NextServicesVersion();
  RankedService entry{rank, services_.size(), raw};
  auto at = std::upper_bound(phaseOrder_.begin(), phaseOrder_.end(), entry,
                             [](const RankedService& a, const RankedService& b) {
                               return a.rank < b.rank || (a.rank == b.rank && a.serial < b.serial);
                             });
  phaseOrder_.insert(at, entry);
}

std::uint64_t Engine::NextServicesVersion() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

std::vector<EngineService*> Engine::services() const {
  std::vector<EngineService*> out;
  for (const auto& s : phaseOrder_) out.push_back(s.service);
  return out;
}

// ---- invokes ----

void Engine::AddInvoke(Component* target, std::string method, double delay, double repeatRate) {
  invokes_.Add(target, std::move(method), clock_.time + delay, repeatRate);
}

void Engine::CancelInvokes(const Component* target, std::string_view method, bool all) {
  invokes_.Cancel(target, method, all);
}

bool Engine::IsInvoking(const Component* target, std::string_view method) const {
  return invokes_.IsInvoking(target, method);
}

}  // namespace engine
