/*
 * Copies object trees in two passes: CloneTree builds every object and component and records each
 * original with its copy in a shared context, then one Remap works from those pairs. Instantiate
 * builds on that: it clones, renames the root, places it, and activates the tree last, so
 * activation sees the final name, parent and position. The destroy calls are passed on to the
 * engine.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/CloneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/internal/SceneLoader.h"

namespace engine {

GameObject* ObjectCloner::CloneTree(const GameObject& src, Scene& target, CloneContext& ctx) {
  std::unique_ptr<Transform> t(static_cast<Transform*>(src.transform_->Clone().release()));
  auto copy = std::make_unique<GameObject>(src.name_, std::move(t));
  copy->tag_ = src.tag_;
  copy->layer_ = src.layer_;
  copy->activeSelf_ = src.activeSelf_;
  copy->scene_ = &target;
  ctx.Map(&src, copy.get());
  ctx.Map(src.transform_, copy->transform_);
  // Starts at 1 because the transform was already cloned above and handed to the constructor.
  for (std::size_t i = 1; i < src.components_.size(); ++i) {
    const Component& c = *src.components_[i];
    if (!c.IsAlive()) continue;
    std::unique_ptr<Component> cc = c.Clone();
    ctx.Map(&c, cc.get());
    cc->SetOwner(copy.get());
    copy->components_.push_back(std::move(cc));
  }
  // Ownership passes to the engine here, so only the raw pointer is used from now on. The parent
  // is adopted before its children are cloned.
  GameObject* raw = Engine::Current().Adopt(std::move(copy));
  for (Transform* child : src.transform_->children()) {
    if (!child->IsAlive()) continue;
    GameObject* c = CloneTree(*child->gameObject(), target, ctx);
    // Both ends of the link are written directly, so they must stay in step. The child keeps its
    // cloned local values.
    c->transform_->parent_ = raw->transform_;
    raw->transform_->children_.push_back(c->transform_);
  }
  return raw;
}

GameObject* ObjectCloner::Clone(const GameObject& original, Scene& target) {
  CloneContext ctx;
  GameObject* root = CloneTree(original, target, ctx);
  // Must wait for the whole tree: a component on the root may refer to a child that is cloned
  // after it.
  ctx.Remap();
  return root;
}

namespace {

// The clone of `original` in the scene it will live in, not yet placed or woken.
GameObject* CloneFor(const GameObject* original, Transform* parent) {
  if (!original || !original->IsAlive()) {
    Log::Error("[Instantiate] The object you want to instantiate is null.");
    return nullptr;
  }
  Scene& target = parent ? *parent->gameObject()->scene() : SceneLoader::CreationTarget();
  GameObject* root = ObjectCloner::Clone(*original, target);
  root->SetName(original->name() + "(Clone)");
  return root;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  GameObject* root = CloneFor(original, parent);
  if (!root) return nullptr;
  Transform* t = root->transform();
  const Transform* o = original->transform();
  // The clone has no parent yet, so world values can be written as local ones. An original at
  // local x 2 under a parent at x 10 gives a clone at x 12. Without a parent, worldPositionStays
  // makes no difference.
  if (!parent || worldPositionStays) {
    // The clone starts where the original is in the world.
    t->SetLocalPosition(o->position());
    t->SetLocalRotation(o->rotation());
    t->SetLocalScale(o->lossyScale());
    if (parent) t->SetParent(parent, true);
  } else {
    t->SetParent(parent, false);
  }
  Lifecycle::ActivateTree(*root);
  return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  GameObject* root = CloneFor(original, parent);
  if (!root) return nullptr;
  root->transform()->SetLocalScale(original->transform()->localScale());
  if (parent) root->transform()->SetParent(parent, false);
  // Set after parenting because both are world values; SetParent with false keeps local values, so
  // an earlier position would shift with the parent.
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  Lifecycle::ActivateTree(*root);
  return root;
}

void Destroy(Object* obj, double delaySeconds) {
  Engine::Current().QueueDestroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) { Engine::Current().DestroyNow(obj); }

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  // Moves the whole tree from its root, even when a child was passed.
  Lifecycle::MoveToScene(*obj->transform()->root()->gameObject(), SceneLoader::Persistent());
}

}  // namespace engine
