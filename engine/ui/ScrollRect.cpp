/*
 * Moves a content rect behind a viewport, from drags and from leftover velocity. The drag handlers
 * place the content relative to where the drag began, while LateUpdate springs or coasts it when
 * no drag is on, samples velocity during one, and raises onValueChanged when something differs
 * from the last remembered state. Both paths ask CalculateOffset how far the content is out of
 * bounds, measured in the viewport's local space, and write through SetContentAnchoredPosition,
 * which holds locked axes still.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an over-stretched content actually moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  // A view without size would make the division below meaningless.
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // The result approaches viewSize but never reaches it. With a view of 200, a stretch of 100
  // gives (1 - 1 / 1.275) * 200, about 43.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = viewport();
  if (!view) return {};
  Rect r = view->rect();
  return {r.position(), r.position() + r.size()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content_.Get();
  RectTransform* view = viewport();
  if (!c || !view) return {};
  std::array<Vector3, 4> corners;
  c->GetWorldCorners(corners);
  // The corners come from the content, so the viewport's own Transform must also be current before
  // points are brought into its space.
  view->SyncChain();
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{-lo.x, -lo.y};
  for (auto& w : corners) {
    Vector3 p = view->transform()->InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // A content smaller than the view counts as view-sized, placed by its pivot.
  Bounds view2 = ViewBounds();
  Bounds b{lo, hi};
  for (int axis = 0; axis < 2; ++axis) {
    // With a view 200 high, a content 80 high and pivot y 1, the excess of 120 all goes below, so
    // the content rests against the top. After this step the content is at least as large as the
    // view on both axes.
    float excess = At(view2.size(), axis) - At(b.size(), axis);
    if (excess <= 0) continue;
    float pivot = At(c->pivot(), axis);
    At(b.min, axis) -= excess * pivot;
    At(b.max, axis) += excess * (1 - pivot);
  }
  return b;
}

// Returns the correction that would bring the content back to the view's edge after a move by
// delta, or zero where it still covers the view. With a view from 0 to 200 and content from 10 to
// 310, x gives -10.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), content = ContentBounds();
  Vector2 lo = content.min, hi = content.max;
  if (horizontal_) {
    lo.x += delta.x;
    hi.x += delta.x;
    if (lo.x > view.min.x)
      offset.x = view.min.x - lo.x;
    else if (hi.x < view.max.x)
      offset.x = view.max.x - hi.x;
  }
  if (vertical_) {
    lo.y += delta.y;
    hi.y += delta.y;
    if (hi.y < view.max.y)
      offset.y = view.max.y - hi.y;
    else if (lo.y > view.min.y)
      offset.y = view.min.y - lo.y;
  }
  return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = At(content.size(), axis) - At(view.size(), axis);
  // Nothing is hidden when the sizes match, so the division is skipped and the answer is one end
  // or the other.
  if (hidden <= 1e-4f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
  return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.Get();
  if (!c) return;
  Bounds view = ViewBounds(), content = ContentBounds();
  float hidden = At(content.size(), axis) - At(view.size(), axis);
  // Inverse of NormalizedPosition: with 100 units hidden, value 1 puts the content's minimum 100
  // below the view's, lining up their maximum edges.
  float wantedMin = At(view.min, axis) - value * hidden;
  float move = wantedMin - At(content.min, axis);
  // Smaller moves are dropped and leave the velocity alone; a real jump stops the axis so inertia
  // doesn't carry it off the requested spot.
  if (std::fabs(move) > 0.01f) {
    Vector2 pos = c->anchoredPosition();
    At(pos, axis) += move;
    c->SetAnchoredPosition(pos);
    At(velocity_, axis) = 0;
  }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.Get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal_) p.x = now.x;
  if (!vertical_) p.y = now.y;
  if (!(p == now)) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // A press catches coasting content even if no drag follows.
  if (e.button == InputButton::Left) velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position,
                                                                e.pressEventCamera(), local))
    return;
  pointerStartLocal_ = local;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content_.Get();
  if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position,
                                                                e.pressEventCamera(), local))
    return;
  // Computed from the drag's start rather than added up per event, so the content stays under the
  // pointer without drift.
  Vector2 pos = contentStart_ + (local - pointerStartLocal_);
  // The bounds are measured at the content's present position, so the delta is taken from there
  // and not from the drag's start.
  Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
  pos += offset;
  if (movementType_ == MovementType::Elastic) {
    Bounds view = ViewBounds();
    // The offset has already pulled pos back to the edge; this lets part of the stretch out again.
    // Dragged 100 past the edge of a 200 wide view, the content shows about 43 beyond it.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.size().y);
  }
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  // Velocity is kept here, so LateUpdate carries on with the speed of the drag.
  if (e.button == InputButton::Left) dragging_ = false;
}

// Sets the baseline that the next LateUpdate compares against.
void ScrollRect::OnEnable() { RememberState(ViewBounds(), ContentBounds()); }

void ScrollRect::RememberState(const Bounds& view, const Bounds& content) {
  if (RectTransform* c = content_.Get()) prevPosition_ = c->anchoredPosition();
  prevView_ = view;
  prevContent_ = content;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  float dt = static_cast<float>(Time::unscaledDeltaTime());
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && (!(offset == Vector2::zero()) || !(velocity_ == Vector2::zero())) && dt > 0) {
    Vector2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
        float p = At(pos, axis);
        // SmoothDamp also updates v, so a throw past the edge runs into the spring with its speed
        // intact.
        At(pos, axis) = Mathf::SmoothDamp(p, p + At(offset, axis), v, elasticity_, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, half a
        // second keeps about 0.37 of the speed, and two halves multiply to 0.135.
        v *= std::pow(decelerationRate_, dt);
        if (std::fabs(v) < 1) v = 0;
        At(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia_ && dt > 0) {
    Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
    // Blending evens out jitter between frames: at 60 frames per second each one moves velocity a
    // sixth of the way to the latest sample.
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
  }
  Bounds view = ViewBounds(), content = ContentBounds();
  bool moved = !(c->anchoredPosition() == prevPosition_) || !(view == prevView_) ||
               !(content == prevContent_);
  // Remembered before the listeners run, so a listener that moves the content is noticed as a
  // change in the next LateUpdate.
  RememberState(view, content);
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

RectTransform* ScrollRect::content() const { return content_.Get(); }

void ScrollRect::SetContent(RectTransform* r) { content_ = r; }

void ScrollRect::SetViewport(RectTransform* r) { viewport_ = r; }

}  // namespace engine::ui
