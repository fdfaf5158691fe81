/*
 * Builds tween Records and hands them to the running engine's TweenService. A Record carries two
 * closures: begin reads the starting value and apply writes the value for a progress k; value
 * tweens know their start already and have only apply. A TweenHandle finds its Record by id on
 * each call, so setters on a finished tween, or with no engine running, do nothing. Killing and
 * querying work by passing the service a test to run over its Records.
 */
#include "engine/anim/Tween.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ColorTarget.h"

namespace engine {
namespace {

using Record = TweenService::Record;

// Null when no engine is running; callers check for it before use.
TweenService* Service() {
  return Engine::HasCurrent() ? &Engine::Current().Service<TweenService>() : nullptr;
}

// Exact at the ends so a tween lands on its target, unclamped between for
// curves that overshoot.
template <class T>
T LerpExact(const T& a, const T& b, float k) {
  if (k == 0.0f) return a;
  // The formula below can miss b through rounding: from 1e8 to 1 in floats, b - a rounds to -1e8
  // and the sum is 0, not 1.
  if (k == 1.0f) return b;
  return a + (b - a) * k;
}
// Blends each channel separately, alpha included. A k beyond 0..1 carries channels past their end
// values here as well.
template <>
Color LerpExact(const Color& a, const Color& b, float k) {
  if (k == 0.0f) return a;
  if (k == 1.0f) return b;
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
          a.a + (b.a - a.a) * k};
}

// A game object owns itself and a component belongs to its game object. Null or any other kind of
// object gives null, as dynamic_cast passes null through.
GameObject* OwnerOf(Object* target) {
  if (auto* go = dynamic_cast<GameObject*>(target)) return go;
  if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
  return nullptr;
}

Record Bound(Object* target, double duration) {
  Record r;
  r.target = target;
  r.owner = OwnerOf(target);
  r.bound = true;
  r.duration = duration;
  return r;
}

// On failure the handle returned is an empty one, so a chain of setters after it still runs
// without effect.
TweenHandle Start(Record r) {
  TweenService* s = Service();
  if (!s) {
    Log::Error("[Tween] No engine is running");
    return {};
  }
  return TweenHandle(s->Add(std::move(r)));
}

// A tween of a transform value: `get` reads it when the tween begins, `set` writes it.
template <class Get, class Set>
TweenHandle TransformTween(const char* kind, Object* target, Vector3 to, double duration, Get get,
                           Set set) {
  // IsAlive is asked before the casts, so a destroyed target ends in the logged error just like a
  // null one.
  GameObject* owner = target && target->IsAlive() ? OwnerOf(target) : nullptr;
  if (!owner) {
    Log::Error(std::string("[Tween] ") + kind + ": no target");
    return {};
  }
  // The transform may be destroyed while the tween runs; both closures test this Ref and then do
  // nothing.
  Ref<Transform> t(owner->transform());
  // Shared because begin writes the start and apply reads it later. begin has to run first, or the
  // tween would set off from a default Vector3.
  auto from = std::make_shared<Vector3>();
  Record r = Bound(target, duration);
  // Reading the start here and not at creation lets a delayed tween set off from wherever the
  // object is by then. A start of 2 and a target of 10 give 4 at k = 0.25.
  r.begin = [t, from, get] {
    if (t) *from = get(*t);
  };
  r.apply = [t, from, to, set](float k) {
    if (t) set(*t, LerpExact(*from, to, k));
  };
  return Start(std::move(r));
}

// The start is fixed by the caller, so there is no begin step. An owner is optional and ties the
// tween to an object, which lets Kill and IsTweening find it by that object.
template <class T>
TweenHandle ValueTween(T from, T to, double duration, std::function<void(T)> onUpdate,
                       Object* owner) {
  if (!onUpdate) {
    Log::Error("[Tween] Value: no update callback");
    return {};
  }
  Record r;
  if (owner) r = Bound(owner, duration);
  // Set again because a tween without an owner skips Bound.
  r.duration = duration;
  r.apply = [from, to, fn = std::move(onUpdate)](float k) { fn(LerpExact(from, to, k)); };
  return Start(std::move(r));
}

// A game object matches tweens on itself and on its components. A component matches only tweens
// made on that component, not those made on its game object.
bool Targets(const Record& r, Object* target) {
  return r.target.GetObject() == target || (r.owner && r.owner.Get() == target);
}

}  // namespace

// ---- handle ----

bool TweenHandle::IsActive() const {
  TweenService* s = Service();
  return s && s->Find(id_);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* s = Service())
    if (auto* r = s->Find(id_)) r->ease = ease;
  return *this;
}

// Has no effect once the tween has started; a negative delay counts as 0.
TweenHandle& TweenHandle::SetDelay(double seconds) {
  if (auto* s = Service())
    if (auto* r = s->Find(id_); r && !r->started) r->delay = std::max(0.0, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (auto* s = Service())
    if (auto* r = s->Find(id_)) {
      // Any negative count is stored as -1 and 0 is raised to 1, so -3 becomes -1 and 4 stays 4.
      r->loops = count < 0 ? -1 : std::max(count, 1);
      r->loopType = type;
    }
  return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
  if (auto* s = Service())
    if (auto* r = s->Find(id_)) r->realTime = realTime;
  return *this;
}

// Holds one callback: a second call replaces the first. If the tween is already gone, the callback
// is dropped without being called.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto* s = Service())
    if (auto* r = s->Find(id_)) r->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const { Tween::Kill(id_, complete); }

// ---- tweens ----

TweenHandle Tween::Move(Object* target, Vector3 to, double duration) {
  return TransformTween(
      "Move", target, to, duration, [](Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

TweenHandle Tween::LocalMove(Object* target, Vector3 to, double duration) {
  return TransformTween(
      "LocalMove", target, to, duration, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

TweenHandle Tween::Scale(Object* target, Vector3 to, double duration) {
  return TransformTween(
      "Scale", target, to, duration, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

// Blends the three angles as plain numbers, not along the shortest turn: 350 to 10 goes back
// through 180, not on through 360.
TweenHandle Tween::Rotate(Object* target, Vector3 eulerTo, double duration) {
  return TransformTween(
      "Rotate", target, eulerTo, duration, [](Transform& t) { return t.eulerAngles(); },
      [](Transform& t, Vector3 v) { t.SetEulerAngles(v); });
}

TweenHandle Tween::Fade(Object* target, float alpha, double duration) {
  auto access = ColorTarget::Resolve(target);
  if (!access) {
    Log::Error("[Tween] Fade: " + (target && target->IsAlive() ? target->GetName() : "no target") +
               " has no colour to fade");
    return {};
  }
  // Overwritten with the current alpha when the tween begins.
  auto from = std::make_shared<float>(1.0f);
  Record r = Bound(target, duration);
  r.begin = [access, from] { *from = access->get().a; };
  r.apply = [access, from, alpha](float k) { access->SetAlpha(LerpExact(*from, alpha, k)); };
  return Start(std::move(r));
}

TweenHandle Tween::Value(float from, float to, double duration, std::function<void(float)> onUpdate,
                         Object* owner) {
  return ValueTween(from, to, duration, std::move(onUpdate), owner);
}
TweenHandle Tween::Value(Vector3 from, Vector3 to, double duration,
                         std::function<void(Vector3)> onUpdate, Object* owner) {
  return ValueTween(from, to, duration, std::move(onUpdate), owner);
}
TweenHandle Tween::Value(Color from, Color to, double duration, std::function<void(Color)> onUpdate,
                         Object* owner) {
  return ValueTween(from, to, duration, std::move(onUpdate), owner);
}

// ---- control ----

int Tween::Kill(Object* target, bool complete) {
  TweenService* s = Service();
  // A null target is turned away here because it could otherwise equal the empty target of a value
  // tween without an owner.
  if (!s || !target) return 0;
  return s->Kill([target](const Record& r) { return Targets(r, target); }, complete);
}

bool Tween::Kill(std::uint64_t id, bool complete) {
  TweenService* s = Service();
  return s && s->Kill([id](const Record& r) { return r.id == id; }, complete) > 0;
}

// Also reaches value tweens without an owner, which killing by target cannot.
int Tween::KillAll(bool complete) {
  TweenService* s = Service();
  return s ? s->Kill([](const Record&) { return true; }, complete) : 0;
}

bool Tween::IsTweening(Object* target) {
  TweenService* s = Service();
  return s && target && s->Any([target](const Record& r) { return Targets(r, target); });
}

std::size_t Tween::activeCount() {
  TweenService* s = Service();
  return s ? s->activeCount() : 0;
}

}  // namespace engine
