/*
 * Answers static input queries by passing them to the current engine's InputService. The service
 * is looked up on each call and nothing is cached, so the answers follow whichever engine is
 * current. Without an engine or a service, reads fall back to neutral values: false, zero or
 * empty.
 */
#include "engine/core/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/InputService.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Reads never create the service: with nothing injected, nothing is pressed.
const InputService* State() {
  return Engine::HasCurrent() ? Engine::Current().FindService<InputService>() : nullptr;
}
}  // namespace

bool Input::GetMouseButton(int b) { return State() && State()->GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return State() && State()->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return State() && State()->GetMouseButtonUp(b); }
Vector3 Input::mousePosition() { return State() ? Vector3(State()->mousePosition()) : Vector3(); }
bool Input::mousePresent() { return State() && State()->mousePresent(); }

int Input::touchCount() { return State() ? static_cast<int>(State()->touches().size()) : 0; }

Touch Input::GetTouch(int index) {
  // Without a service the count is 0, so any index ends here and State() below cannot be null.
  if (index < 0 || index >= touchCount()) {
    Log::Error("[Input] GetTouch(" + std::to_string(index) + ") with " +
               std::to_string(touchCount()) + " touches");
    return {};
  }
  return State()->touches()[static_cast<std::size_t>(index)];
}

// With no service this reports true, the value a new service starts with.
bool Input::simulateMouseWithTouches() { return !State() || State()->simulateMouseWithTouches; }
// Unlike the reads, this asks for the service with Service rather than FindService, so a choice
// made before any input arrives is not lost. Without an engine the call has no effect.
void Input::SetSimulateMouseWithTouches(bool simulate) {
  if (Engine::HasCurrent())
    Engine::Current().Service<InputService>().simulateMouseWithTouches = simulate;
}

bool Input::GetKey(KeyCode k) { return State() && State()->GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return State() && State()->GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return State() && State()->GetKeyUp(k); }
bool Input::anyKey() { return State() && State()->anyKey(); }
bool Input::anyKeyDown() { return State() && State()->anyKeyDown(); }
std::string Input::inputString() { return State() ? State()->inputString() : std::string(); }

}  // namespace engine
