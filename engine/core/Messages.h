/*
 * Maps method names to callable wrappers, so that code holding only a Component and a std::any can
 * run a member function. Each Add overload wraps a member pointer in a lambda that casts the
 * component back to its class and converts the argument. Plain methods and routines sit in
 * separate maps, and a caller looks a name up with FindCall or FindRoutine and then runs the
 * result.
 */
#pragma once
// Calls by method name: each component class lists the methods other code may
// reach by name (SendMessage, Invoke, StartRoutine by name).
//
//   static void DeclareMethods(engine::MethodTable& t) {
//     t.Add("ApplyPowerUp", &Manage::ApplyPowerUp);  t.Add("CallSave", &StagesParser::CallSave);
//   }
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Routine.h"

namespace engine {

// A forward declaration is enough because the casts to C are compiled where Add is instantiated;
// Component must be complete there.
class Component;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Converts a message argument to a parameter type; numbers convert among
// themselves and text from a C string, anything else must match exactly.
template <class A>
bool MessageArgAs(const std::any& arg, A& out) {
  using T = std::decay_t<A>;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so each type
  // can be tried in turn.
  if (auto* p = std::any_cast<T>(&arg)) {
    out = *p;
    return true;
  }
  if constexpr (std::is_arithmetic_v<T>) {
    if (auto* i = std::any_cast<int>(&arg)) return out = static_cast<T>(*i), true;
    // Conversion to an integer drops the fraction: 2.9f sent to an int parameter arrives as 2.
    if (auto* f = std::any_cast<float>(&arg)) return out = static_cast<T>(*f), true;
    if (auto* d = std::any_cast<double>(&arg)) return out = static_cast<T>(*d), true;
    if (auto* b = std::any_cast<bool>(&arg)) return out = static_cast<T>(*b), true;
  }
  if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::any_cast<const char*>(&arg)) return out = *s, true;
  }
  return false;
}

class MethodTable {
 public:
  using Call = std::function<bool(Component&, const std::any&)>;  // false: wrong argument
  using RoutineCall = std::function<Routine(Component&, const std::any&, bool& ok)>;

  template <class C>
  void Add(std::string name, void (C::*fn)()) {
    // A method without parameters ignores whatever argument was sent. The static_cast is
    // unchecked, so the component passed in must really be a C.
    calls_[std::move(name)] = [fn](Component& c, const std::any&) {
      (static_cast<C&>(c).*fn)();
      return true;
    };
  }
  template <class C, class A>
  void Add(std::string name, void (C::*fn)(A)) {
    calls_[std::move(name)] = [fn](Component& c, const std::any& arg) {
      // The value is default-constructed before conversion, so the parameter type needs a default
      // constructor.
      std::decay_t<A> value{};
      if (!MessageArgAs(arg, value)) return false;
      (static_cast<C&>(c).*fn)(value);
      return true;
    };
  }
  template <class C>
  void Add(std::string name, Routine (C::*fn)()) {
    routines_[std::move(name)] = [fn](Component& c, const std::any&, bool& ok) {
      ok = true;
      return (static_cast<C&>(c).*fn)();
    };
  }
  template <class C, class A>
  void Add(std::string name, Routine (C::*fn)(A)) {
    routines_[std::move(name)] = [fn](Component& c, const std::any& arg, bool& ok) {
      std::decay_t<A> value{};
      ok = MessageArgAs(arg, value);
      // On a wrong argument the method is not started; callers must read ok, not the empty
      // Routine.
      return ok ? (static_cast<C&>(c).*fn)(value) : Routine();
    };
  }

  const Call* FindCall(std::string_view name) const {
    auto it = calls_.find(name);
    return it == calls_.end() ? nullptr : &it->second;
  }
  const RoutineCall* FindRoutine(std::string_view name) const {
    auto it = routines_.find(name);
    return it == routines_.end() ? nullptr : &it->second;
  }
  // insert skips names already present, so merging a base table into a derived one keeps the
  // derived entries.
  void Merge(const MethodTable& base) {
    calls_.insert(base.calls_.begin(), base.calls_.end());
    routines_.insert(base.routines_.begin(), base.routines_.end());
  }

 private:
  // std::less<> allows lookup by string_view without building a std::string.
  std::map<std::string, Call, std::less<>> calls_;
  std::map<std::string, RoutineCall, std::less<>> routines_;
};

}  // namespace engine
