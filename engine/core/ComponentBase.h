#pragma once
// Components hold the game's behaviour. Derive through Behaviour<T>, which
// gives cloning and the by-name method table; override the callbacks you need.
//
//   class Spinner : public engine::Behaviour<Spinner> {
//     void Update() override { transform()->Rotate({0, 0, 90 * float(engine::Time::deltaTime())});
//     }
//   };
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const { return transform_; }
  std::string GetName() const override;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines live until they end, are stopped, or this object is deactivated
  // or destroyed; disabling the component alone does not stop them.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  RoutineHandle StartRoutine(std::string_view methodName, std::any arg = {});
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // Delayed calls by name, in game time.
  void Invoke(std::string_view methodName, double delay);
  void InvokeRepeating(std::string_view methodName, double delay, double repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking(std::string_view methodName) const;

  void SendMessage(std::string_view methodName, std::any arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // The frame phases this kind of component has a callback for (kFixedUpdate,
  // kUpdate, kLateUpdate): the engine calls each phase only on those.
  static constexpr unsigned kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
  virtual unsigned Phases() const { return kFixedUpdate | kUpdate | kLateUpdate; }

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const MethodTable* Methods() const { return nullptr; }
  virtual std::string TypeName() const;

  // Calls a by-name method on this component. Returns false when it has none.
  bool CallByName(std::string_view methodName, const std::any& arg);

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Engine;
  friend class ObjectCloner;
  friend class RoutineRunner;
  void SetOwner(GameObject* owner);
  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here: an Update reaches it in one step
  bool enabled_ = true;
  bool hadRoutine_ = false;  // one was started on it: stopping its routines has work
  RoutineRunner::OwnerList routines_;  // its routines, in start order
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and no OnDisable since
  bool finalized_ = false;     // OnDisable/OnDestroy delivered
  unsigned char phases_ = kPhasesUnknown;  // Phases(), asked once
  static constexpr unsigned char kPhasesUnknown = 0xFF;
};

// Base for concrete components: `class Foo : public engine::Behaviour<Foo>` or,
// below another component class, `engine::Behaviour<Foo, Base>`.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const MethodTable* Methods() const override { return &StaticMethods(); }
  unsigned Phases() const override {
    // A callback declared anywhere below Component is an override; one the
    // derived class keeps private counts as one too.
    unsigned phases = 0;
    if constexpr (!requires {
                    requires std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>;
                  })
      phases |= Component::kFixedUpdate;
    if constexpr (!requires {
                    requires std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
                  })
      phases |= Component::kUpdate;
    if constexpr (!requires {
                    requires std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>;
                  })
      phases |= Component::kLateUpdate;
    return phases;
  }
  static const MethodTable& StaticMethods() {
    static const MethodTable table = [] {
      MethodTable t;
      if constexpr (requires(MethodTable & m) { Derived::DeclareMethods(m); })
        Derived::DeclareMethods(t);
      if constexpr (requires { Base::StaticMethods(); }) t.Merge(Base::StaticMethods());
      return t;
    }();
    return table;
  }
};

}  // namespace engine
