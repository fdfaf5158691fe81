#pragma once
// Objects of a scene: a name, tag, layer, active flag, transform and components.
//
//   auto* door = engine::GameObject::Create("Door");
//   auto* anim = door->AddComponent<DoorAnimator>();
//   if (auto* hud = engine::GameObject::Find("Canvas/HUD")) hud->SetActive(false);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentBase.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an active object at the root of the scene being built, else of the active scene.
  static GameObject* Create(std::string name = "New Game Object");
  // The same, under `parent`, keeping local position zero.
  static GameObject* Create(std::string name, Transform* parent);

  std::string GetName() const override { return name_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    layer_ = layer;
    transform_->NoteChanged();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls `methodName` on every component of this object that declares it.
  void SendMessage(std::string_view methodName, std::any arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
  // The same on this object and all its children.
  void BroadcastMessage(std::string_view methodName, std::any arg = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

  // Lookups skip destroyed objects and those in inert template storage.
  // `nameOrPath` "A/B/C" matches an active C under B under A; a leading '/' anchors A at a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  // In creation order.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  GameObject(std::string name, std::unique_ptr<Transform> transform);  // use Create

 private:
  friend class Lifecycle;
  friend class ObjectCloner;
  friend class Engine;
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // activeInHierarchy() as of the object tree's version `activeAt_`.
  mutable bool activeCached_ = false;
  mutable std::uint64_t activeAt_ = ~std::uint64_t{0};
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return;
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = ComponentCast<T>(c.get())) {
        out.push_back(t);
        if (firstOnly) return;
      }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (auto* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
