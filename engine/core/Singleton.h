#pragma once
// The service pattern of the game's managers: one instance, reached through a
// static `Instance`, found in the loaded scenes or created on first use on an
// object of its own that survives scene changes.
//
//   Foo& Foo::Instance() { return engine::Singleton<Foo>::FindOrCreate(instance_, "__Foo"); }
//   void Foo::Awake() { if (!engine::Singleton<Foo>::Claim(instance_, *this)) return; ... }
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class T>
class Singleton {
 public:
  // The instance in `slot`; else the first one in the loaded scenes (the last
  // engine's instance is gone with it, so a fresh engine finds or makes its own);
  // else a new one on an object named `objectName`.
  static T& FindOrCreate(Ref<T>& slot, std::string_view objectName) {
    if (T* live = slot.Get()) return *live;
    if (T* found = FindObjectOfType<T>(true)) {
      slot = found;
      return *found;
    }
    GameObject* obj = GameObject::Create(std::string(objectName));
    T* made = obj->template AddComponent<T>();
    DontDestroyOnLoad(obj);
    slot = made;
    return *made;
  }

  // From Awake: makes `self` the instance, surviving scene changes, and says
  // true; a second instance removes itself (with its object when that holds
  // nothing else of it) and says false.
  static bool Claim(Ref<T>& slot, T& self) {
    if (T* existing = slot.Get(); existing && existing != &self) {
      if (existing->gameObject() != self.gameObject())
        Destroy(self.gameObject());
      else
        Destroy(&self);
      return false;
    }
    slot = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
  }
};

}  // namespace engine
