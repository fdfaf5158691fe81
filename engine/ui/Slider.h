#pragma once
// A value between minValue and maxValue set by pressing or dragging along
// the slider (drags start at once, without the drag threshold); the fill
// rect and handle rect follow the value.
//
//   auto* volume = obj->AddComponent<engine::ui::Slider>();
//   volume->SetFillRect(fill);  volume->SetHandleRect(handle);  volume->SetValue(0.8f);
//   volume->onValueChanged.AddListener([](float v) { Audio::SetVolume(v); });
//
// The pointer maps to a value across the handle's parent rect (else the
// fill's parent, else the slider's own rect).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Slider : public Behaviour<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  using SliderEvent = UIEvent<float>;

  SliderEvent onValueChanged;

  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  int axis() const;
  bool reversed() const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine::ui
