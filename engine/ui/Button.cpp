/*
 * Turns left clicks and code presses into one checked path that raises the shared event, then the
 * button's own.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Press();
}

Event<Button&>& Button::Clicked() {
  static Event<Button&> clicked;
  return clicked;
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A Clicked() listener may destroy this button; self then tests false and onClick is left alone.
  engine::Ref<Button> self = this;
  Clicked().Invoke(*this);
  if (self) onClick.Invoke();
}

}  // namespace engine::ui
