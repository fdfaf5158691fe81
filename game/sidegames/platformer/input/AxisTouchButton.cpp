/*
 * Turns a held arrow into a value on a named virtual axis and into walk and idle calls on the
 * knight. A press sets the axis at once, Update keeps pulling it to axisValue while held, and
 * release or disabling sets it to 0.
 */
#include "game/sidegames/platformer/input/AxisTouchButton.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platformer/VirtualInput.h"
#include "game/sidegames/platformer/objects/PlayerController.h"

namespace game::sidegames::platformer::input {
using objects::PlayerController;

using engine::platformer::VirtualInput;

void AxisTouchButton::OnEnable() { VirtualInput::Current().RegisterAxis(axisName); }

void AxisTouchButton::OnDisable() {
  // Without this, an arrow disabled while held would go on driving the axis when enabled again.
  _isPressed = false;
  VirtualInput& in = VirtualInput::Current();
  in.SetAxis(axisName, 0);
  in.UnRegisterAxis(axisName);
}

void AxisTouchButton::Update() {
  if (!_isPressed) return;
  VirtualInput& in = VirtualInput::Current();
  // At speed 3 and a 0.02 s frame the axis moves by 0.06. This matters when another arrow's
  // release has set the shared axis to 0: this one, still held, brings it back.
  float step = responseSpeed * float(engine::Time::deltaTime());
  in.SetAxis(axisName, engine::Mathf::MoveTowards(in.VirtualAxis(axisName), axisValue, step));
}

void AxisTouchButton::OnPointerDown(engine::ui::PointerEventData&) {
  _isPressed = true;
  VirtualInput::Current().SetAxis(axisName, axisValue);
  // Without a knight the axis is still set.
  if (PlayerController* p = PlayerController::instace) {
    p->isWalking = true;
    p->Walk();
  }
  engine::Log::Info("[AxisTouchButton] down " + axisName + " " + std::to_string(axisValue));
}

void AxisTouchButton::OnPointerUp(engine::ui::PointerEventData&) {
  _isPressed = false;
  VirtualInput::Current().SetAxis(axisName, 0);
  if (PlayerController* p = PlayerController::instace) {
    p->isWalking = false;
    p->Idle();
  }
  engine::Log::Info("[AxisTouchButton] up " + axisName + " 0");
}

}  // namespace game::sidegames::platformer::input
