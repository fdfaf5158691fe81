#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
//
//   t->SetParent(holder->transform(), /*worldPositionStays=*/false);
//   t->SetLocalPosition({0, 1, 0});  engine::Vector3 p = t->position();
//   if (auto* hand = t->Find("Body/Arm/Hand")) ...
#include <string_view>
#include <vector>

#include "engine/core/ComponentBase.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Behaviour<Transform> {
 public:
  Transform() = default;
  Transform(const Transform& other);  // local pose only; the hierarchy is not copied

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    NoteChanged();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    NoteChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    NoteChanged();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 lossyScale() const;
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg);
  // Turns this object about the world z axis so its right side points at
  // `worldTarget`: a look-at for flat drawings, which stay face-on. A target
  // at its own position leaves it as it is.
  void LookAtInPlane(Vector3 worldTarget);

  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the root of its scene).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;
  // Live children only: a child destroyed this frame no longer counts.
  int childCount() const;
  Transform* GetChild(int index) const;
  // Relative path "A/B/C" below this transform; finds inactive children too.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  const std::vector<Transform*>& children() const { return children_; }

  // A watched transform tells the engine's TransformListener of each change
  // to it (pose, parent) and to its object (layer, scene, destruction). Few
  // are watched; for the rest a setter costs only the test of this flag.
  bool watched() const { return watched_; }
  void SetWatched(bool watched) { watched_ = watched; }
  void NoteChanged() {
    if (watched_) TellListener();
  }

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Engine;
  friend class ObjectCloner;
  void Unlink();
  void TellListener();

  bool watched_ = false;  // first: it fits in the padding after the component's flags
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
