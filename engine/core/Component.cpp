/*
 * Connects a component to its game object and the current engine. Enabling goes through Lifecycle,
 * while routines and delayed calls go to the engine with this component as their owner. Calls by
 * name are looked up in the table from Methods(), which may be null. A component without an owner
 * has an empty name, matches no tag and drops its messages.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

void Component::SetOwner(GameObject* owner) {
  owner_ = owner;
  // The cached transform must change together with the owner, or transform() would point into the
  // old object.
  transform_ = owner ? owner->transform() : nullptr;
}

std::string Component::GetName() const { return owner_ ? owner_->name() : std::string(); }

const std::string& Component::name() const {
  // The function returns a reference, so the empty name has to outlive the call.
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

bool Component::CompareTag(std::string_view tag) const { return owner_ && owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is kept even when the component is dead or has no owner; just the Lifecycle step
  // is skipped.
  if (!IsAlive() || !owner_) return;
  if (enabled)
    Lifecycle::Activate(*this);
  else
    Lifecycle::Deactivate(*this);
}

bool Component::isActiveAndEnabled() const {
  // enableCalled_ keeps this false for an enabled component on an active object until OnEnable has
  // been delivered.
  return IsAlive() && enabled_ && enableCalled_ && owner_ && owner_->activeInHierarchy();
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is released with free, which accepts the
  // null left by a failure.
  std::free(demangled);
  auto pos = full.rfind("::");
  return pos == std::string::npos ? full : full.substr(pos + 2);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  // enabled_ is not tested here: a disabled component on an active object can still start
  // routines.
  if (!IsAlive() || !owner_ || !Lifecycle::IsLive(*owner_) || !owner_->activeInHierarchy()) {
    Log::Error("[Routine] Coroutine '" + name + "' couldn't be started because the game object '" +
               GetName() + "' is inactive!");
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), this, std::move(name));
}

RoutineHandle Component::StartRoutine(std::string_view methodName, std::any arg) {
  const MethodTable* table = Methods();
  const MethodTable::RoutineCall* call = table ? table->FindRoutine(methodName) : nullptr;
  if (!call) {
    Log::Error("[Routine] Coroutine '" + std::string(methodName) +
               "' couldn't be started: " + TypeName() + " has no such routine");
    return {};
  }
  bool ok = false;
  Routine r = (*call)(*this, arg, ok);
  if (!ok) {
    Log::Error("[Routine] Coroutine '" + std::string(methodName) + "' of " + TypeName() +
               " was given an argument of the wrong type");
    return {};
  }
  // The owner checks happen in this overload, and the method name becomes the name StopRoutine can
  // find it by.
  return StartRoutine(std::move(r), std::string(methodName));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }
void Component::StopRoutine(std::string_view name) {
  Engine::Current().routines().Stop(this, name);
}
void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }

void Component::Invoke(std::string_view methodName, double delay) {
  Engine::Current().AddInvoke(this, std::string(methodName), delay, -1);
}
void Component::InvokeRepeating(std::string_view methodName, double delay, double repeatRate) {
  Engine::Current().AddInvoke(this, std::string(methodName), delay, repeatRate);
}
// The last argument asks for all of this component's invokes, so the name stays empty.
void Component::CancelInvoke() { Engine::Current().CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view methodName) {
  Engine::Current().CancelInvokes(this, methodName, false);
}
bool Component::IsInvoking(std::string_view methodName) const {
  return Engine::Current().IsInvoking(this, methodName);
}

void Component::SendMessage(std::string_view methodName, std::any arg,
                            SendMessageOptions options) const {
  if (owner_) owner_->SendMessage(methodName, std::move(arg), options);
}

bool Component::CallByName(std::string_view methodName, const std::any& arg) {
  const MethodTable* table = Methods();
  const MethodTable::Call* call = table ? table->FindCall(methodName) : nullptr;
  // False means just that no such method exists; a wrong argument type is logged and still returns
  // true.
  if (!call) return false;
  if (!(*call)(*this, arg))
    Log::Error("[SendMessage] " + TypeName() + "." + std::string(methodName) +
               " was given an argument of the wrong type");
  return true;
}

}  // namespace engine
