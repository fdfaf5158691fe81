/*
 * Turns presses and clicks on a UI button into a named button of VirtualInput. Awake settles the
 * name, and pointer events and clicks then go through Down and Up, which both check it through
 * Named. A "Jump" press also reaches the knight directly.
 */
#include "game/sidegames/platformer/input/ButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platformer/VirtualInput.h"
#include "engine/ui/Button.h"
#include "game/sidegames/platformer/objects/PlayerController.h"
#include "game/sidegames/platformer/state/Audio.h"

namespace game::sidegames::platformer::input {
using objects::PlayerController;
using state::Audio;

using engine::platformer::VirtualInput;

// The override is used unchanged; otherwise the object's name loses a trailing "Button", so
// "JumpButton" becomes "Jump". An object called just "Button" ends up with no name, and Named then
// refuses it.
void ButtonHandler::Awake() {
  _resolvedButtonName = buttonNameOverride;
  if (_resolvedButtonName.empty()) {
    std::string name = gameObject()->name();
    constexpr std::string_view suffix = "Button";
    if (name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    _resolvedButtonName = name;
  }
  _button = GetComponent<engine::ui::Button>();
  // The handle is kept so that OnDestroy can remove this listener, which captures this.
  if (_button) clickListener_ = _button->onClick.AddListener([this] { OnClick(); });
}

void ButtonHandler::OnDestroy() {
  if (_button) _button->onClick.RemoveListener(clickListener_);
}

void ButtonHandler::OnDisable() {
  _isPointerHeld = false;
  // A button disabled in mid-press would otherwise stay down.
  Up();
}

void ButtonHandler::OnPointerDown(engine::ui::PointerEventData&) {
  _isPointerHeld = true;
  Down();
}

void ButtonHandler::OnPointerUp(engine::ui::PointerEventData&) {
  _isPointerHeld = false;
  // OnClick compares this frame with its own to recognise the click that belongs to a press.
  releasedFrame_ = engine::Time::frameCount();
  Up();
}

void ButtonHandler::OnClick() {
  // A press already holds the button; only a click without one needs a hold.
  // The UI's click follows the release in the same frame: that is the press's own.
  if (_isPointerHeld || releasedFrame_ == engine::Time::frameCount()) return;
  Down();
  StartRoutine(ReleaseAfterNextFrame());
}

// Waits past the end of this frame and into the next, so the button stays down long enough for
// others to read it.
engine::Routine ButtonHandler::ReleaseAfterNextFrame() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::NextFrame{};
  Up();
}

bool ButtonHandler::Named(const char* action) {
  if (_resolvedButtonName.empty()) {
    engine::Log::Warning(std::string("[ButtonHandler] ") + action + " on " + gameObject()->name() +
                         ": the button has no name");
    return false;
  }
  engine::Log::Info(std::string("[ButtonHandler] ") + action + " " + _resolvedButtonName);
  return true;
}

void ButtonHandler::Down() {
  if (!Named("down")) return;
  VirtualInput::Current().SetButtonDown(_resolvedButtonName);
  // Other names only change the virtual input; "Jump" also makes the knight jump, with its sound,
  // if there is one.
  if (_resolvedButtonName != "Jump") return;
  if (PlayerController* p = PlayerController::instace) {
    p->Jump();
    Audio::Effect(1);
  }
}

void ButtonHandler::Up() {
  if (Named("up")) VirtualInput::Current().SetButtonUp(_resolvedButtonName);
}

// An empty name falls back to the button's own; if that is empty too, no axis is set. The value is
// passed on unclamped.
void ButtonHandler::SetAxis(std::string_view name, float value) {
  std::string axis = name.empty() ? _resolvedButtonName : std::string(name);
  if (axis.empty()) {
    engine::Log::Warning("[ButtonHandler] axis on " + gameObject()->name() + ": no name");
    return;
  }
  engine::Log::Info("[ButtonHandler] axis " + axis + " " + std::to_string(value));
  VirtualInput::Current().SetAxis(axis, value);
}

}  // namespace game::sidegames::platformer::input
