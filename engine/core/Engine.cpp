#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {
Engine* current = nullptr;
constexpr double kEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), previous_(current), sceneState_(std::make_unique<SceneManager::State>()) {
  current = this;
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
  while (!services_.empty()) services_.pop_back();  // newest first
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
    SceneManager::LoadNow(*first, LoadSceneMode::Single);
  else
    Log::Error("[Engine] No scene is registered at build index 0");
  for (auto& hook : afterHooks_) hook();
}

template <class Fn>
void Engine::ForEachLiveComponent(Fn&& fn) {
  // Objects and components added during the pass wait for the next frame.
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

void Engine::RunStarts() {
  // Most frames enable nothing new, so the walk is skipped. The flag is
  // cleared first: a component enabled during the pass sets it again and, if
  // the pass does not reach it, starts in the next one.
  if (!startsPending_) return;
  startsPending_ = false;
  ForEachLiveComponent([](Component& c) {
    if (c.started_) return;
    c.started_ = true;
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
    ForEachLiveComponent([](Component& c) {
      if (c.started_) c.FixedUpdate();
    });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnFixedStep(step);
    clock_.inFixedStep = false;
  }
  if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnAfterFixedSteps();
}

void Engine::Step(double realDelta) {
  inFrame_ = true;
  clock_.BeginFrame(realDelta, options_.maximumDeltaTime);
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnInput();
  RunStarts();
  RunFixedSteps();
  RunStarts();
  ForEachLiveComponent([](Component& c) {
    if (c.started_) c.Update();
  });
  invokes_.RunDue(clock_.time);
  routines_.Run(Routine::Phase::Routines);
  ForEachLiveComponent([](Component& c) {
    if (c.started_) c.LateUpdate();
  });
  routines_.Run(Routine::Phase::EndOfFrame);
  for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnEndOfFrame();
  RunDelayedDestroys();
  FlushDestroyed();
  SceneManager::ApplyPending();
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

void Engine::QueueDestroy(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    Lifecycle::MarkDestroyed(*go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("[Engine] Destroying the transform component is not allowed; destroy its object");
      return;
    }
    Lifecycle::MarkDestroyed(*c);
  }
  pendingDestroys_.push_back(obj);
}

void Engine::QueueDestroy(Object* obj, double delaySeconds) {
  if (delaySeconds <= 0) return QueueDestroy(obj);
  if (obj && obj->IsAlive())
    delayedDestroys_.push_back({Ref<Object>(obj), clock_.time + delaySeconds});
}

void Engine::DestroyNow(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  QueueDestroy(obj);
  if (!obj->IsAlive() && !pendingDestroys_.empty() && pendingDestroys_.back() == obj) {
    pendingDestroys_.pop_back();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
      Lifecycle::Finalize(*go);
      go->transform()->SetParent(nullptr, false);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
      Lifecycle::Finalize(*c);
    }
  }
  if (!inFrame_) FlushDestroyed();
}

void Engine::RunDelayedDestroys() {
  for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
    auto& d = delayedDestroys_[i];
    if (d.target && clock_.time + kEpsilon >= d.due) {
      QueueDestroy(d.target.Get());
      d.target = nullptr;
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
}

void Engine::FlushDestroyed() {
  // Callbacks may destroy more; keep going until the queue is empty.
  while (!pendingDestroys_.empty()) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (Object* obj : batch) {
      if (auto* go = dynamic_cast<GameObject*>(obj))
        Lifecycle::Finalize(*go);
      else if (auto* c = dynamic_cast<Component*>(obj))
        Lifecycle::Finalize(*c);
    }
  }
  // Free: dead objects leave their live parents, dead components their objects.
  bool anyDeadObject = false;
  for (auto& obj : objects_) {
    if (!obj->IsAlive()) {
      anyDeadObject = true;
      Transform* parent = obj->transform()->parent();
      if (parent && parent->gameObject()->IsAlive()) obj->transform()->Unlink();
      continue;
    }
    auto& comps = obj->components_;
    std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  }
  if (anyDeadObject)
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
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
