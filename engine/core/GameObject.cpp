/*
 * Builds game objects, answers whether they are active, delivers messages to components by method
 * name and finds objects by path or tag. An object owns its components, its transform among them,
 * while parent links between transforms form the tree that activity checks, broadcasts and path
 * lookups walk. Activity is cached per object against the engine's hierarchy version, so a change
 * of active flag must move that version on before activity is asked for again.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Query.h"
#include "engine/core/internal/EngineInternals.h"
#include "engine/core/internal/SceneLoader.h"

namespace engine {

// The raw pointer is taken before ownership moves into components_; it stays valid because moving
// a unique_ptr leaves the transform where it is.
GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), transform_(transform.get()) {
  transform->SetOwner(this);
  components_.reserve(2);  // most objects get one component besides their transform
  components_.push_back(std::move(transform));
}

GameObject* GameObject::Create(std::string name) {
  auto obj = std::make_unique<GameObject>(std::move(name), std::make_unique<Transform>());
  obj->scene_ = &SceneLoader::CreationTarget();
  return Engine::Current().Adopt(std::move(obj));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* obj = Create(std::move(name));
  if (parent) obj->transform_->SetParent(parent, false);
  return obj;
}

bool GameObject::activeInHierarchy() const {
  // Activation and parenting move the tree's version on, so an answer holds
  // until one of them happens anywhere.
  const bool engine = Engine::HasCurrent();
  const std::uint64_t version = engine ? Engine::Current().hierarchyVersion() : 0;
  // One version covers the whole tree, so a change elsewhere also makes this answer stale, costing
  // only another walk up the parents.
  if (engine && activeAt_ == version) return activeCached_;
  bool active = true;
  for (const Transform* t = transform_; t && active; t = t->parent())
    active = t->gameObject()->activeSelf_;
  if (engine) {
    activeCached_ = active;
    activeAt_ = version;
  }
  return active;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag flips, since Lifecycle needs the earlier state to compare with.
  bool was = Lifecycle::IsLive(*this) && activeInHierarchy();
  activeSelf_ = active;
  // Comes before HierarchyChanged, or activity checks made there could return the cached old
  // answer.
  if (Engine::HasCurrent()) Engine::Current().NoteHierarchyChanged();
  if (IsAlive()) Lifecycle::HierarchyChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.SetOwner(this);
  // Stored before activation, so code run by Activate can already find the component; ref survives
  // a vector reallocation because the component is on the heap.
  components_.push_back(std::move(c));
  Lifecycle::Activate(ref);
}

void GameObject::SendMessage(std::string_view methodName, std::any arg,
                             SendMessageOptions options) const {
  bool received = false;
  EngineInternals::PassScope pass;  // a handler may destroy a component at once
  if (IsAlive() && activeInHierarchy()) {
    // Indexing with a fresh size each turn tolerates handlers that add components, and those
    // receive this message too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->IsAlive() && c->CallByName(methodName, arg)) received = true;
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(methodName) + " has no receiver!");
}

void GameObject::BroadcastMessage(std::string_view methodName, std::any arg,
                                  SendMessageOptions options) const {
  // Targets are fixed before the first handler runs, so reparenting in a handler cannot upset the
  // walk. Inactive objects are left out.
  std::vector<GameObject*> targets;
  for (Transform* t : GetComponentsInChildren<Transform>()) targets.push_back(t->gameObject());
  bool received = false;
  EngineInternals::PassScope pass;
  for (GameObject* o : targets)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->IsAlive() && c->CallByName(methodName, arg)) received = true;
    }
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("BroadcastMessage " + std::string(methodName) + " has no receiver!");
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (anchored) nameOrPath.remove_prefix(1);
  std::vector<std::string_view> parts;
  while (true) {
    auto slash = nameOrPath.find('/');
    parts.push_back(nameOrPath.substr(0, slash));
    if (slash == std::string_view::npos) break;
    nameOrPath.remove_prefix(slash + 1);
  }
  return Query::FirstObject(Query::Inactive::Skip, [&](const GameObject& obj) {
    if (obj.name_ != parts.back()) return false;
    const Transform* t = obj.transform_->parent();
    bool match = true;
    // For "A/B/C", C has matched already; k=1 checks its parent against B, k=0 the next against A.
    // t then stands at A's parent, which must be null when anchored.
    for (std::size_t k = parts.size() - 1; k-- > 0 && match; t = t ? t->parent() : nullptr)
      match = t && t->name() == parts[k];
    return match && (!anchored || t == nullptr);
  });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return Query::FirstObject(Query::Inactive::Skip,
                            [tag](const GameObject& obj) { return obj.tag_ == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return Query::Objects(Query::Inactive::Skip,
                        [tag](const GameObject& obj) { return obj.tag_ == tag; });
}

}  // namespace engine
