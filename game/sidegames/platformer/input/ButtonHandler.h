#pragma once
// One on-screen button of the input layer, named by buttonNameOverride or by
// its object's name less a trailing "Button" (JumpButton presses "Jump").
// Held while pressed; a click without a press (a key on the button) holds it
// for the rest of the frame and the next.
//
//   GameObject::Create("JumpButton", rig)->AddComponent<ButtonHandler>();
#include <string>
#include <string_view>

#include <cstddef>
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {
class Button;
}

namespace game::sidegames::platformer::input {

class ButtonHandler : public engine::Behaviour<ButtonHandler>,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
 public:
  std::string buttonNameOverride;
  std::string _resolvedButtonName;
  bool _isPointerHeld = false;
  engine::Ref<engine::ui::Button> _button;

  void SetAxisPositiveState(std::string_view name) { SetAxis(name, 1); }
  void SetAxisNeutralState(std::string_view name) { SetAxis(name, 0); }
  void SetAxisNegativeState(std::string_view name) { SetAxis(name, -1); }

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;

 private:
  void OnClick();
  engine::Routine ReleaseAfterNextFrame();
  void Down();
  void Up();
  bool Named(const char* action);
  void SetAxis(std::string_view name, float value);

  std::size_t clickListener_ = 0;
  long releasedFrame_ = -1;
};

}  // namespace game::sidegames::platformer::input
