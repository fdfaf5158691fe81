#pragma once
// A control that raises onClick when clicked while interactable.
//
//   auto* ok = engine::ui::CreateUIObject("OkButton", popup)->AddComponent<engine::ui::Button>();
//   ok->gameObject()->AddComponent<engine::ui::Image>();   // something to hit
//   ok->onClick.AddListener([this] { Close(); });
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Behaviour<Button, Selectable>, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;

  ButtonClickedEvent onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // A click from code, with the same checks as the pointer's.
  void Press();
};

}  // namespace engine::ui
