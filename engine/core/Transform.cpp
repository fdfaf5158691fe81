/*
 * Stores only the local pose and works out world values on request by walking up the parents, so
 * moving a parent needs no update of its children. World setters convert back to local through the
 * parent's inverse, and pose changes end in NoteChanged for a watched transform. Child lists can
 * still hold destroyed objects, which the lookups by index and name skip.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/TransformListener.h"

namespace engine {

// Parent, children and the watched flag keep their defaults, so a copy starts unlinked and
// unwatched.
Transform::Transform(const Transform& other)
    : Behaviour<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  NoteChanged();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent * local, so the parent's inverse must stand on the left.
void Transform::SetRotation(Quaternion world) {
  localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
  NoteChanged();
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, rotates, then moves, and repeats this in each parent. With scale 2, a 90 degree turn
// about z and position (5, 0, 0), the point (1, 0, 0) becomes (5, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with zero scale cannot be
// inverted and gives 0 instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation_.inverse() * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(Vector3 eulerDeg) {
  localRotation_ = localRotation_ * Quaternion::Euler(eulerDeg);
  NoteChanged();
}

// Ignores the z distance and replaces the whole world rotation, so a tilt about x or y is lost. A
// target straight above gives 90 degrees.
void Transform::LookAtInPlane(Vector3 worldTarget) {
  const Vector3 d = worldTarget - position();
  if (d.x == 0 && d.y == 0) return;
  SetRotation(Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before Reparent, since these getters go through the current
  // parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  Lifecycle::Reparent(*this, parent);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    // World scale 2 under a parent of scale 4 becomes local scale 0.5.
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                   safeDiv(worldScale.z, ps.z)};
  }
  // Covers the scale written directly above, and the case where the local pose is kept but the new
  // parent changes the world pose.
  NoteChanged();
}

void Transform::TellListener() {
  if (!Engine::HasCurrent()) return;
  if (TransformListener* listener = Engine::Current().transformListener())
    listener->OnTransformChanged(*this);
}

void Transform::Unlink() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// The walk starts at this transform, so it counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::childCount() const {
  return static_cast<int>(
      std::count_if(children_.begin(), children_.end(), [](Transform* c) { return c->IsAlive(); }));
}

// The index counts live children only: with a destroyed child followed by A and B, index 1 is B. A
// negative or too large index gives null.
Transform* Transform::GetChild(int index) const {
  int alive = 0;
  for (Transform* c : children_)
    if (c->IsAlive() && alive++ == index) return c;
  return nullptr;
}

// Takes the first live child of each name and does not go back: if two children are called "A" and
// only the second has "B", "A/B" gives null. An empty path gives null too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->IsAlive() && c->name() == part) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index applies to the list without this child: moving A to 2 in A, B, C leaves B, C and
  // then gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  Engine::Current().NoteHierarchyChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // Iterates over a copy, because SetParent takes each child out of children_.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
