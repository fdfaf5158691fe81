/*
 * Works out a rect from its parent's rect, anchors, pivot and sizeDelta, and writes the resulting
 * position to the object's Transform. The last written position is kept, so a move made directly
 * on the Transform is noticed and turned back into an anchoredPosition. Setters therefore adopt
 * such a move first, then change their field, then call Changed, which marks layout dirty and
 * syncs the subtree. The root canvas, unless in world space, takes its rect and place from the
 * Canvas instead.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
  // A pending move has to be converted with the old anchors; after the change the same position
  // would give another offset.
  AdoptTransformMove();
  anchorMin_ = v;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  AdoptTransformMove();
  anchorMax_ = v;
  Changed();
}

void RectTransform::SetPivot(Vector2 v) {
  AdoptTransformMove();
  pivot_ = v;
  Changed();
}

Vector2 RectTransform::anchoredPosition() const {
  AdoptTransformMove();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Without this the sync in Changed would find the pending move and overwrite the new value with
  // it.
  AdoptTransformMove();
  anchoredPosition_ = v;
  Changed();
}

Vector2 RectTransform::sizeDelta() const {
  // A driven rect ignores its stored delta, so the canvas size is reported.
  if (DrivenByCanvas()) return rect().size();
  return sizeDelta_;
}

void RectTransform::SetSizeDelta(Vector2 v) {
  AdoptTransformMove();
  sizeDelta_ = v;
  Changed();
}

// Distance from the anchorMin point to the rect's lower left corner.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
  // Reading offsetMin also adopts a pending move, so the fields changed below are up to date.
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  // Keeps the opposite corner still: moving the left edge by 10 with pivot 0.5 takes 10 off the
  // width and shifts the position by 5.
  anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
  Changed();
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Mul(offset, pivot_);
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  AdoptTransformMove();
  // The anchors already give part of the size: in a 400 wide parent with anchors 0.5 apart, a
  // width of 300 needs a delta of 100.
  Vector2 parent = ParentRectOrEmpty().size();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  AdoptTransformMove();
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  // Y grows upward, so Top is the far end of its axis just as Right is.
  bool end = edge == Edge::Right || edge == Edge::Top;
  float anchor = end ? 1.0f : 0.0f;
  float& aMin = horizontal ? anchorMin_.x : anchorMin_.y;
  float& aMax = horizontal ? anchorMax_.x : anchorMax_.y;
  float& delta = horizontal ? sizeDelta_.x : sizeDelta_.y;
  float& pos = horizontal ? anchoredPosition_.x : anchoredPosition_.y;
  float pivot = horizontal ? pivot_.x : pivot_.y;
  aMin = aMax = anchor;
  delta = size;
  // Insets point inward, so they are negative from a far edge: inset 10, size 100 and pivot 0.5
  // give -60 from the right and 60 from the left.
  pos = end ? -inset - size * (1 - pivot) : inset + size * pivot;
  Changed();
}

Rect RectTransform::rect() const {
  return DrivenByCanvas() ? CanvasRect() : RectIn(ParentRectOrEmpty());
}

Rect RectTransform::CanvasRect() const {
  Vector2 size = GetComponent<Canvas>()->rootSize();
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // Anchors at 0 and 1 with a delta of -20 in a 400 wide parent give 380. The pivot is the local
  // origin, so x starts at -190 for pivot 0.5.
  Vector2 size = Mul(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  Rect r = rect();
  corners = {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
             Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  // Corners go through the Transforms, so each ancestor rect must have written its position before
  // they are read.
  SyncChain();
  GetLocalCorners(corners);
  for (auto& c : corners) c = transform()->TransformPoint(c);
}

RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  // Only the direct parent counts; a plain object in between makes the rect resolve against an
  // empty parent rect.
  if (!p || !p->IsAlive()) return nullptr;
  return p->gameObject()->GetComponent<RectTransform>();
}

void RectTransform::SyncChain() const {
  if (RectTransform* p = parentRect()) p->SyncChain();
  SyncSelf();
}

void RectTransform::SyncTree() const { SyncTreeIn(ParentRectOrEmpty()); }

// Each rect is worked out once on the way down and handed to the children,
// rather than each child walking up to the canvas for its parent's.
void RectTransform::SyncTreeIn(const Rect& parent) const {
  Transform* t = transform();
  if (!t) return;
  const bool driven = DrivenByCanvas();
  SyncSelfIn(parent, driven);
  // Children read the first RectTransform of this object as their parent's.
  const bool theirs = t->IsAlive() && gameObject()->GetComponent<RectTransform>() == this;
  const Rect mine = driven ? CanvasRect() : RectIn(parent);
  for (Transform* child : t->children()) {
    if (!child->IsAlive()) continue;
    auto* rt = child->gameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    // If this is not the RectTransform the children look up, they must fetch their parent's rect
    // themselves.
    if (theirs)
      rt->SyncTreeIn(mine);
    else
      rt->SyncTree();
  }
}

void RectTransform::Changed() {
  UIRuntime::MarkLayoutDirty();
  SyncTree();
}

bool RectTransform::DrivenByCanvas() const {
  auto* canvas = GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() && canvas->renderMode() != RenderMode::WorldSpace;
}

Rect RectTransform::ParentRectOrEmpty() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  // The anchors mark a span in the parent's local space and the pivot picks a point in it: a
  // parent from -200 to 200 with anchors 0 and 0.5 spans -200 to 0, so pivot 0.5 gives -100.
  Vector2 aMin = parent.position() + Mul(parent.size(), anchorMin_);
  Vector2 aMax = parent.position() + Mul(parent.size(), anchorMax_);
  return aMin + Mul(aMax - aMin, pivot_);
}

void RectTransform::AdoptTransformMove() const {
  Transform* t = transform();
  // Before the first sync nothing has been written, so there is no position to compare with.
  if (!t || !synced_ || DrivenByCanvas() || !MovedSinceWritten(*t)) return;
  AdoptMove(*t, ParentRectOrEmpty());
}

bool RectTransform::MovedSinceWritten(const Transform& t) const {
  const Vector3 lp = t.localPosition();
  // Z is left out because the layout does not own it; changing depth is not a move.
  return lp.x != written_.x || lp.y != written_.y;
}

void RectTransform::AdoptMove(const Transform& t, const Rect& parent) const {
  const Vector3 lp = t.localPosition();
  // The inverse of the sum in SyncSelfIn, so syncing afterwards leaves the Transform where it was
  // put.
  anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference(parent);
  written_ = lp;
}

void RectTransform::SyncSelf() const {
  if (!transform()) return;
  const bool driven = DrivenByCanvas();
  // A driven rect does not use its parent, which saves the walk up.
  SyncSelfIn(driven ? Rect{} : ParentRectOrEmpty(), driven);
}

void RectTransform::SyncSelfIn(const Rect& parent, bool driven) const {
  Transform* t = transform();
  if (!t) return;
  if (driven) {
    GetComponent<Canvas>()->PlaceRoot(*t);
    // Read back after PlaceRoot so that the canvas's own placement is not taken for a move.
    written_ = t->localPosition();
    synced_ = true;
    return;
  }
  // Must come before the position is computed, or the move would be overwritten and lost.
  if (synced_ && MovedSinceWritten(*t)) AdoptMove(*t, parent);
  Vector2 p = AnchorReference(parent) + anchoredPosition_;
  // Starts from the current position so that z is kept.
  Vector3 lp = t->localPosition();
  lp.x = p.x;
  lp.y = p.y;
  t->SetLocalPosition(lp);
  written_ = lp;
  synced_ = true;
}

}  // namespace engine::ui
