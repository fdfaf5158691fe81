#pragma once
// Rect layout of a UI object: anchors in the parent's rect, a pivot, and a
// position and size relative to the anchors (all in the parent's units).
//
//   auto* rt = engine::ui::CreateUIObject("Panel",
//   canvas)->GetComponent<engine::ui::RectTransform>(); rt->SetAnchorMin({0, 0});
//   rt->SetAnchorMax({1, 1});  rt->SetSizeDelta({-40, -40}); engine::Rect r = rt->rect();   // 20
//   units inside the parent on every side
//
// It sits beside the object's Transform and keeps the Transform's local x, y
// at the pivot (z, rotation and scale stay the Transform's), so
// transform()->position() is meaningful for UI objects. Setters update this
// object's Transform and its descendants' at once; a parent rect changing
// under it (screen resize, canvas scaler) is caught up on the next read of
// world corners and at the end of every frame. Moving the Transform directly
// (a tween, SetParent keeping world position) moves the anchored position
// with it. A root canvas drives its own rect from the screen.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine::ui {

class RectTransform : public Behaviour<RectTransform> {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  // The pivot's offset from the anchor reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // Size minus the size the anchors span.
  Vector2 sizeDelta() const;
  void SetSizeDelta(Vector2 v);
  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // In local space, origin at the pivot.
  Rect rect() const;
  // Bottom left, top left, top right, bottom right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;

  // The parent's RectTransform, if the parent has one.
  RectTransform* parentRect() const;
  // Brings the Transforms of this object and its ancestors up to date.
  void SyncChain() const;
  // Brings the Transforms of this object and its descendants up to date.
  void SyncTree() const;

 private:
  bool DrivenByCanvas() const;
  // A root canvas's rect, from the screen.
  Rect CanvasRect() const;
  // The rect this object has inside a parent of rect `parent`.
  Rect RectIn(const Rect& parent) const;
  Rect ParentRectOrEmpty() const;
  Vector2 AnchorReference(const Rect& parent) const;
  void AdoptTransformMove() const;
  bool MovedSinceWritten(const Transform& t) const;
  // The Transform's move becomes the anchored position.
  void AdoptMove(const Transform& t, const Rect& parent) const;
  void SyncSelf() const;
  // The same with the parent's rect and whether a canvas drives this one known.
  void SyncSelfIn(const Rect& parent, bool driven) const;
  void SyncTreeIn(const Rect& parent) const;
  void Changed();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The position is kept with the Transform, so both views stay one value.
  mutable Vector2 anchoredPosition_;
  mutable Vector3 written_;  // the local position last written to the Transform
  mutable bool synced_ = false;
};

}  // namespace engine::ui
