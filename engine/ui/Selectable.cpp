/*
 * Turns pointer, selection and interactable changes into one visual state and tints a graphic with
 * it. The event handlers only flip flags and then call ApplyTransition, which derives the state
 * afresh from those flags and the canvas groups, so no state is stored that could go stale between
 * calls.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  // Otherwise a control switched off mid-press would show as pressed when switched on again.
  if (!v) pointerDown_ = false;
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  ApplyTransition();
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  ApplyTransition();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: a selected control that is pressed with the pointer inside reports
  // Pressed, and falls back to Selected on release.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  // Skipped during a selection change, so a handler calling Select() can't start a nested one.
  if (auto* es = EventSystem::current(); es && !es->alreadySelecting())
    es->SetSelectedGameObject(gameObject());
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic();
  // With Transition::None the graphic keeps whatever tint it last had.
  if (!g || transition_ != Transition::ColorTint) return;
  Color c = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  float m = colors_.colorMultiplier;
  // The multiplier scales alpha too: 2 turns the default disabled alpha of 0.5 into 1.
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left || !IsInteractable()) return;
  Select();
  pointerDown_ = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability isn't checked, so a press is released even if the control was blocked
  // meanwhile.
  if (e.button != InputButton::Left) return;
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  ApplyTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  ApplyTransition();
}

void Selectable::OnDisable() {
  // Cleared so that enabling again doesn't bring back an old hover, press or selection.
  pointerInside_ = pointerDown_ = selected_ = false;
  ApplyTransition();
}

}  // namespace engine::ui
