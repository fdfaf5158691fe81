#pragma once
// Scrolls a content rect inside a viewport by dragging, with inertia after
// the release and an elastic (or clamped) edge. normalizedPosition is 0 at
// the content's left / bottom edge and 1 at its right / top edge. The content
// is expected to be a child of the viewport (the usual setup).
//
//   auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
//   scroll->SetContent(content);  scroll->SetHorizontal(false);
//   scroll->SetVerticalNormalizedPosition(1);   // top
//
// Each LateUpdate (real time, so a paused game still scrolls): while not
// dragged, an out-of-bounds content springs back over about `elasticity`
// seconds, otherwise velocity decays by decelerationRate per second and
// moves the content; while dragged, velocity follows the drag.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Behaviour<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  using ScrollRectEvent = UIEvent<Vector2>;

  ScrollRectEvent onValueChanged;  // with normalizedPosition

  RectTransform* content() const;
  void SetContent(RectTransform* r);
  // The rect the content shows through: this object's when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* r);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float v) { elasticity_ = v; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }  // velocity kept after one second
  void SetDecelerationRate(float v) { decelerationRate_ = v; }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }

  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void SetContentAnchoredPosition(Vector2 p);
  void RememberState(const Bounds& view, const Bounds& content);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStart_;
  Vector2 prevPosition_;
  Bounds prevView_, prevContent_;
};

}  // namespace engine::ui
