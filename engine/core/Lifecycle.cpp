/*
 * Brings components up and down to match the state of their objects. An object runs when its scene
 * is live and it is active in the hierarchy; Reparent and MoveToScene read that state before the
 * change and hand it to HierarchyChanged, which walks the tree only if it flipped. Flags on each
 * component keep callbacks paired, so one met twice is not called twice. Destroying has two parts:
 * MarkDestroyed sets flags, Finalize makes the callbacks.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/internal/EngineInternals.h"

namespace engine {
namespace {

bool Running(const GameObject& o) { return Lifecycle::IsLive(o) && o.activeInHierarchy(); }

// Visits `root` and the descendants whose own flag is on, parents first.
// `root` itself is visited whatever its flag: when it has just been switched
// off, its tree is the one that goes down.
template <class Fn>
void ForActiveTree(GameObject& root, Fn&& fn, bool checkRoot = true) {
  if (checkRoot && !root.activeSelf()) return;
  fn(root);
  auto children = root.transform()->children();  // copy: callbacks may reparent
  for (Transform* child : children)
    if (child->IsAlive()) ForActiveTree(*child->gameObject(), fn);
}

// Skips neither switched-off nor destroyed objects, since Finalize and scene moves must reach
// those too.
template <class Fn>
void ForWholeTree(GameObject& root, Fn&& fn) {
  fn(root);
  auto children = root.transform()->children();
  for (Transform* child : children) ForWholeTree(*child->gameObject(), fn);
}

}  // namespace

bool Lifecycle::IsLive(const GameObject& obj) { return obj.scene_ && obj.scene_->IsLive(); }

void Lifecycle::Activate(Component& c) {
  if (!c.IsAlive() || !Running(*c.owner_)) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Checked afresh, as Awake may have disabled or destroyed the component or switched its object
  // off. The flag is set before OnEnable, so a nested Activate does not call it again.
  if (c.IsAlive() && c.enabled_ && !c.enableCalled_ && Running(*c.owner_)) {
    c.enableCalled_ = true;
    Engine& e = Engine::Current();
    e.NoteHierarchyChanged();
    if (!c.started_) e.NoteStartPending();
    c.OnEnable();
  }
}

void Lifecycle::Deactivate(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Engine::Current().NoteHierarchyChanged();
  c.OnDisable();
}

void Lifecycle::ActivateTree(GameObject& root) {
  if (!Running(root)) return;
  EngineInternals::PassScope pass;  // an Awake may destroy (even its own object) at once
  ForActiveTree(root, [](GameObject& o) {
    // The size is read each time round, since an Awake may add components and move the vector's
    // storage.
    for (std::size_t i = 0; i < o.components_.size(); ++i) Activate(*o.components_[i]);
  });
}

void Lifecycle::HierarchyChanged(GameObject& root, bool wasRunning) {
  bool now = Running(root);
  // Switching an object under an inactive parent gives false both times, so nothing is called.
  if (now == wasRunning) return;
  if (now) {
    ActivateTree(root);
    return;
  }
  // Going down: every object that was running in this tree stops, and so do its routines.
  ForActiveTree(
      root,
      [](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
          Component& c = *o.components_[i];
          Deactivate(c);
          // Comes after Deactivate so that routines begun in OnDisable stop as well; Deactivate
          // itself leaves routines alone.
          Engine::Current().routines().StopAll(&c);
        }
      },
      false);
}

void Lifecycle::Reparent(Transform& child, Transform* parent) {
  GameObject& obj = *child.gameObject();
  bool was = Running(obj);
  Engine::Current().NoteHierarchyChanged();
  child.Unlink();
  if (parent) {
    parent->children_.push_back(&child);
    child.parent_ = parent;
    Scene* target = parent->gameObject()->scene_;
    // Running reads each object's own scene_, so the whole tree must carry the new one before
    // HierarchyChanged compares.
    if (target != obj.scene_) ForWholeTree(obj, [target](GameObject& o) { o.scene_ = target; });
  }
  HierarchyChanged(obj, was);
}

void Lifecycle::Finalize(Component& c) {
  if (c.finalized_) return;
  c.finalized_ = true;
  Deactivate(c);
  // A component that never awoke gets no OnDestroy. Routines and invokes go last, which also drops
  // those asked for in OnDestroy.
  if (c.awoken_) c.OnDestroy();
  Engine& e = Engine::Current();
  e.routines().StopAll(&c);
  e.CancelInvokes(&c, {}, true);
}

void Lifecycle::Finalize(GameObject& root) {
  ForWholeTree(root, [](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) Finalize(*o.components_[i]);
  });
}

void Lifecycle::MarkDestroyed(GameObject& root) {
  Engine::Current().NoteHierarchyChanged();
  ForWholeTree(root, [](GameObject& o) {
    o.MarkDestroyed();
    for (auto& c : o.components_) c->MarkDestroyed();
  });
  root.transform()->NoteChanged();
}

void Lifecycle::MoveToScene(GameObject& root, Scene& scene) {
  bool was = Running(root);
  ForWholeTree(root, [&scene](GameObject& o) { o.scene_ = &scene; });
  root.transform()->NoteChanged();
  // Between two live scenes an active tree runs before and after, so it gets no callbacks.
  HierarchyChanged(root, was);
}

void Lifecycle::MarkDestroyed(Component& c) {
  Engine::Current().NoteHierarchyChanged();
  c.MarkDestroyed();
  if (c.owner_) c.owner_->transform()->NoteChanged();
}

}  // namespace engine
