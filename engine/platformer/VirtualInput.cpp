/*
 * Answers named axes and buttons from two sources: values stored by the touch controls and a fixed
 * key table read through Input. In virtual mode the getters try the stored value first and fall
 * back to the keys; in hardware mode they go straight to the keys, though the setters still store.
 * Presses and releases are kept as frame numbers, so nothing has to be reset between frames.
 */
#include "engine/platformer/VirtualInput.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace engine::platformer {
namespace {

struct KeyButtonSetting {
  std::string_view name;
  std::initializer_list<KeyCode> keys;
};
struct KeyAxisSetting {
  std::string_view name;
  std::initializer_list<KeyCode> positive, negative;
};

// The device's input settings. "Jetpack" is left out: no key flies.
const KeyButtonSetting kButtons[] = {
    {"Jump", {KeyCode::Space}},
    {"Run", {KeyCode::LeftShift, KeyCode::RightShift}},
    {"Dash", {KeyCode::X}},
    {"Fire", {KeyCode::F, KeyCode::J}},
    {"Melee", {KeyCode::K}},
    {"Pause", {KeyCode::P}},
};
const KeyAxisSetting kAxes[] = {
    {"Horizontal", {KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}},
    {"Vertical", {KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}},
};

const KeyButtonSetting* ButtonSetting(std::string_view name) {
  for (const auto& s : kButtons)
    if (s.name == name) return &s;
  return nullptr;
}
const KeyAxisSetting* AxisSetting(std::string_view name) {
  for (const auto& s : kAxes)
    if (s.name == name) return &s;
  return nullptr;
}

// One key is enough and each is tested alone, so pressing J while F is held still reads as a Fire
// press.
bool AnyKey(std::initializer_list<KeyCode> keys, bool (*test)(KeyCode)) {
  return std::any_of(keys.begin(), keys.end(), test);
}

}  // namespace

VirtualInput::VirtualInput() {
  if (chooseMode) mode_ = chooseMode();
}

VirtualInput& VirtualInput::Current() { return Engine::Current().Service<VirtualInput>(); }

bool VirtualInput::AxisExists(std::string_view name) const { return axes_.contains(name); }

void VirtualInput::RegisterAxis(std::string_view name) {
  // Registering an axis again keeps its current value.
  if (!AxisExists(name)) axes_.emplace(std::string(name), 0.0f);
}

void VirtualInput::UnRegisterAxis(std::string_view name) {
  if (auto it = axes_.find(name); it != axes_.end()) axes_.erase(it);
}

void VirtualInput::SetAxis(std::string_view name, float value) {
  RegisterAxis(name);
  // RegisterAxis has made sure the entry exists, so find cannot return end() here. A value of 3 is
  // stored as 1.
  axes_.find(name)->second = std::clamp(value, -1.0f, 1.0f);
}

float VirtualInput::GetAxis(std::string_view name) const {
  // A stored 0 counts as untouched, so a centred on-screen stick still lets the keys steer.
  if (mode_ == Mode::Virtual)
    if (auto it = axes_.find(name); it != axes_.end() && it->second != 0) return it->second;
  return KeyAxis(name);
}

float VirtualInput::VirtualAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
  // A press stamped in frame 10 is reported throughout frame 11 and no other, whichever of setter
  // and reader runs first.
  if (mode_ == Mode::Virtual)
    if (auto it = buttons_.find(name);
        it != buttons_.end() && it->second.downFrame == Time::frameCount() - 1)
      return true;
  return KeyButton(name, 0);
}

bool VirtualInput::GetButton(std::string_view name) const {
  // Unlike the down and up edges, held has no frame delay: it is true as soon as SetButtonDown
  // returns.
  if (mode_ == Mode::Virtual)
    if (auto it = buttons_.find(name); it != buttons_.end() && it->second.held) return true;
  return KeyButton(name, 1);
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
  if (mode_ == Mode::Virtual)
    if (auto it = buttons_.find(name);
        it != buttons_.end() && it->second.upFrame == Time::frameCount() - 1)
      return true;
  return KeyButton(name, 2);
}

void VirtualInput::SetButtonDown(std::string_view name) {
  Button& b = buttons_[std::string(name)];
  // Repeated calls while held keep the first stamp, so one long touch gives one press.
  if (b.held) return;
  b.held = true;
  b.downFrame = Time::frameCount();
}

void VirtualInput::SetButtonUp(std::string_view name) {
  auto it = buttons_.find(name);
  // A release without a press before it is dropped and leaves no up edge.
  if (it == buttons_.end() || !it->second.held) return;
  it->second.held = false;
  it->second.upFrame = Time::frameCount();
}

bool VirtualInput::HardwareDefinesButton(std::string_view name) {
  ++probes_;
  return ButtonSetting(name) != nullptr;
}

bool VirtualInput::HardwareDefinesAxis(std::string_view name) {
  ++probes_;
  return AxisSetting(name) != nullptr;
}

bool VirtualInput::KeyButton(std::string_view name, int phase) const {
  const KeyButtonSetting* s = ButtonSetting(name);
  if (!s) return false;
  if (phase == 0) return AnyKey(s->keys, Input::GetKeyDown);
  if (phase == 1) return AnyKey(s->keys, Input::GetKey);
  return AnyKey(s->keys, Input::GetKeyUp);
}

float VirtualInput::KeyAxis(std::string_view name) const {
  const KeyAxisSetting* s = AxisSetting(name);
  if (!s) return 0;
  // Opposite keys cancel: D alone gives 1 - 0 = 1, A and D together 1 - 1 = 0.
  return float(AnyKey(s->positive, Input::GetKey)) - float(AnyKey(s->negative, Input::GetKey));
}

}  // namespace engine::platformer
