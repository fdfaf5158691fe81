#pragma once
// A control that raises onClick when clicked while interactable; every click
// of every button is also raised on Clicked(), where the game's sound bank
// plays the one click sound (a button with its own sound sets clickSound off).
//
//   auto* ok = engine::ui::CreateUIObject("OkButton", popup)->AddComponent<engine::ui::Button>();
//   ok->gameObject()->AddComponent<engine::ui::Image>();   // something to hit
//   ok->onClick.AddListener([this] { Close(); });
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Behaviour<Button, Selectable>, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;

  ButtonClickedEvent onClick;
  bool clickSound = true;

  // Any button's click, before its own listeners.
  static Event<Button&>& Clicked();

  void OnPointerClick(PointerEventData& eventData) override;
  // A click from code, with the same checks as the pointer's.
  void Press();
};

}  // namespace engine::ui
