#pragma once
// Base of the controls: interactable (and so are all canvas groups above
// it), a state from the pointer (normal, highlighted, pressed, selected,
// disabled) and an optional colour-tint transition on a target graphic.
//
//   button->SetInteractable(false);                 // ignores clicks, shows disabledColor
//   button->SetTransition(engine::ui::Selectable::Transition::ColorTint);
//   if (button->IsInteractable()) ...
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  // The graphic the transition tints; the graphic on this object when unset.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  SelectionState currentSelectionState() const;
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnEnable() override { ApplyTransition(); }
  void OnDisable() override;

 protected:
  void ApplyTransition();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::None;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace engine::ui
