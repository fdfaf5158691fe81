#pragma once
// Engine-only access to the object store, the scene state and the service
// list. Only files under engine/ include this; game code finds objects through
// engine/core/Query.h.
//
//   EngineInternals::PassScope pass;  // objects stay allocated while it lives
//   for (auto& obj : EngineInternals::Objects()) ...
//   EngineInternals::ForEachService([&](EngineService& s) { s.OnSceneLoaded(scene); });
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/internal/SceneState.h"

namespace engine {

class EngineInternals {
 public:
  // Every object in creation order, destroyed ones included until they are freed.
  static const std::vector<std::unique_ptr<GameObject>>& Objects(Engine& e = Engine::Current()) {
    return e.objects_;
  }
  static SceneState& Scenes(Engine& e = Engine::Current()) { return *e.sceneState_; }

  // The object or component with this id while it is allocated (destroyed or
  // not); null once it has been freed.
  static Object* Allocated(std::uint64_t id) { return Object::Allocated(id); }

  // Services in phase order (see EngineService.h). One first used during the
  // pass runs in it when it ranks after the service running.
  template <class Fn>
  static void ForEachService(Fn&& fn, Engine& e = Engine::Current()) {
    const auto& order = e.phaseOrder_;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::uint64_t serial = order[i].serial;
      fn(*order[i].service);
      while (order[i].serial != serial) ++i;  // services added before it moved it up
    }
  }

  // A walk over the store at `i` fetches the objects a few places ahead, and
  // their transforms, early: a large scene does not fit in the caches.
  static void PrefetchAhead(const std::vector<std::unique_ptr<GameObject>>& objects,
                            std::size_t i);

  // While one lives, the engine frees no object or component, so a pass over
  // the store or an object's components keeps its indices when a callback
  // destroys (even immediately) what the pass has yet to reach.
  class PassScope {
   public:
    explicit PassScope(Engine& e = Engine::Current()) : e_(e) { ++e_.passDepth_; }
    ~PassScope() {
      if (--e_.passDepth_ == 0 && e_.freeDeferred_ && !e_.inFrame_) e_.FreeDestroyed();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

   private:
    Engine& e_;
  };
};

}  // namespace engine
