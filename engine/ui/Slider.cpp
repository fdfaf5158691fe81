/*
 * Turns presses and drags into a value inside a range and shows that value by moving anchors. A
 * pointer event ends in UpdateDrag, which makes the screen point a fraction of the drag area; the
 * fraction becomes a value and passes through Set, which clamps, stores, redraws and then
 * notifies. The 0 to 1 fraction is worked out from value_ and the limits on demand, not stored, so
 * a setter that alters the range, the direction or a rect has to redraw too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Set returns early when the value is still in range, yet its fraction has changed: 5 in 0..10
  // is 0.5, in 4..10 about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The limits may be given in either order, so they are sorted before clamping.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? static_cast<float>(Mathf::RoundToInt(v)) : v;
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::Set(float v, bool notify) {
  float clamped = Clamp(v);
  // Compared after clamping, so dragging past an end or within one whole step does not notify
  // again.
  if (clamped == value_) return;
  // Stored before the redraw, which reads value_, and before listeners run.
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int a = axis();
  auto set = [a](Vector2& v, float x) { (a == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect_.Get()) {
    auto* image = fill->GetComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      // A Filled image shows the fraction itself, so its anchors are left alone.
      image->SetFillAmount(t);
    } else {
      // The fill grows from the start edge. At t = 0.25 it spans 0 to 0.25, or 0.75 to 1 when
      // reversed; the other axis stays stretched.
      Vector2 lo{0, 0}, hi{1, 1};
      if (reversed())
        set(lo, 1 - t);
      else
        set(hi, t);
      fill->SetAnchorMin(lo);
      fill->SetAnchorMax(hi);
    }
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float p = reversed() ? 1 - t : t;
    set(lo, p);
    set(hi, p);
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect_.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect_.Get()) area = f->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  Vector2 local;
  if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                   area, e.position, e.pressEventCamera(), local))
    return;
  Rect r = area->rect();
  float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  // Subtracting r.x makes the position relative to the edge wherever the pivot is: x = -50 in a
  // rect from -100, 200 wide, gives 0.25.
  float t = Mathf::Clamp01(axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine::ui
