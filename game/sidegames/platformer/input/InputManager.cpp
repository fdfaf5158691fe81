/*
 * Turns button and axis readings into calls on the scene's player character, in one pass a frame.
 * Update finds the character, then handles the pause, then a zone's action, and after those
 * steering and abilities, so an earlier step can cut off the later ones. The TryGet and
 * GetAxisSafe reads go through two availability tables that remember, in hardware mode, which
 * names the device defines; the zone's jump check asks the input layer directly.
 */
#include "game/sidegames/platformer/input/InputManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platformer/ButtonActivatedZone.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/platformer/CharacterJetpack.h"
#include "engine/platformer/CharacterMelee.h"
#include "engine/platformer/CharacterShoot.h"
#include "engine/platformer/GameManager.h"
#include "engine/platformer/VirtualInput.h"

namespace game::sidegames::platformer::input {

namespace kit = engine::platformer;
using kit::VirtualInput;

InputManager& InputManager::Instance() {
  return engine::Singleton<InputManager>::FindOrCreate(instance_, "InputManager");
}

void InputManager::Awake() { engine::Singleton<InputManager>::Claim(instance_, *this); }

void InputManager::Start() { CachePlayer(); }

// Start ignores a failure here, so Update calls this again on later frames until a player exists.
// True means _player can be used for the rest of the frame.
bool InputManager::CachePlayer() {
  // A knight of an unloaded scene reads as gone: the new scene's is taken.
  if (_player) return true;
  kit::Character* c = kit::GameManager::Instance().Player();
  if (!c) return false;
  _player = c;
  _controller = c->GetComponent<kit::CharacterController2D>();
  return true;
}

void InputManager::Update() {
  if (!CachePlayer()) return;
  kit::GameManager& gm = kit::GameManager::Instance();
  // Read before the paused check below; after it, the key that pauses could not resume the game.
  if (TryGetButtonDown("Pause")) gm.Pause();
  if (gm.Paused()) return;
  kit::Character& c = *_player;
  // Stands before the canMove check, so a zone can be triggered while movement is locked. Steer
  // skips JumpStart inside a zone, which keeps one press from doing both.
  if (c.inButtonActivatedZone && c.buttonActivatedZone && !c.isDead && !c.isFiring &&
      !c.isDashing && VirtualInput::Current().GetButtonDown("Jump"))
    c.buttonActivatedZone->TriggerButtonAction();
  if (!gm.canMove) return;
  Steer(c);
  UseAbilities(c);
}

void InputManager::Steer(kit::Character& c) {
  c.SetHorizontalMove(GetAxisSafe("Horizontal"));
  c.SetVerticalMove(GetAxisSafe("Vertical"));
  if (TryGetButtonDown("Run") || TryGetButton("Run")) c.RunStart();
  if (TryGetButtonUp("Run")) c.RunStop();
  if (TryGetButtonDown("Jump") && !c.inButtonActivatedZone) c.JumpStart();
  if (TryGetButtonUp("Jump")) c.JumpStop();
  if (TryGetButtonDown("Dash")) c.Dash();
}

void InputManager::UseAbilities(kit::Character& c) {
  if (auto* melee = c.GetComponent<kit::CharacterMelee>(); melee && TryGetButtonDown("Melee"))
    melee->Attack();
  if (auto* shoot = c.GetComponent<kit::CharacterShoot>()) {
    // The aim reads the same two axes as the movement, so the character aims the way it is
    // steered.
    shoot->SetHorizontalAim(GetAxisSafe("Horizontal"));
    shoot->SetVerticalAim(GetAxisSafe("Vertical"));
    if (TryGetButtonDown("Fire")) shoot->ShootOnce();
    // Repeats on each frame the button stays held, unlike ShootOnce, which needs a new press.
    if (TryGetButton("Fire")) shoot->ShootStart();
    if (TryGetButtonUp("Fire")) shoot->ShootStop();
  }
  if (auto* jetpack = c.GetComponent<kit::CharacterJetpack>()) {
    if (TryGetButtonDown("Jetpack") || TryGetButton("Jetpack")) jetpack->JetpackStart();
    if (TryGetButtonUp("Jetpack")) jetpack->JetpackStop();
  }
}

bool InputManager::TryGetButtonDown(std::string_view name) {
  return EnsureButtonAvailable(name) && VirtualInput::Current().GetButtonDown(name);
}
bool InputManager::TryGetButton(std::string_view name) {
  return EnsureButtonAvailable(name) && VirtualInput::Current().GetButton(name);
}
bool InputManager::TryGetButtonUp(std::string_view name) {
  return EnsureButtonAvailable(name) && VirtualInput::Current().GetButtonUp(name);
}
float InputManager::GetAxisSafe(std::string_view name) {
  return EnsureAxisAvailable(name) ? VirtualInput::Current().GetAxis(name) : 0.0f;
}

bool InputManager::EnsureButtonAvailable(std::string_view name) {
  return Ensure(_buttonAvailability, name, false);
}
bool InputManager::EnsureAxisAvailable(std::string_view name) {
  return Ensure(_axisAvailability, name, true);
}

// The caller picks the table because one name can differ by kind: "Jump" may be defined as a
// button and not as an axis.
bool InputManager::Ensure(std::map<std::string, bool, std::less<>>& table, std::string_view name,
                          bool axis) {
  if (name.empty()) return false;
  VirtualInput& in = VirtualInput::Current();
  // Answered before the table is touched, so a yes given in virtual mode is not taken for a
  // hardware answer after a switch back.
  if (in.mode() == VirtualInput::Mode::Virtual) return true;
  if (auto it = table.find(name); it != table.end()) return it->second;
  bool defined = axis ? in.HardwareDefinesAxis(name) : in.HardwareDefinesButton(name);
  // A no is stored as well, so the probe and the debug warning come once per name and table.
  table.emplace(std::string(name), defined);
#ifndef NDEBUG
  if (!defined)
    engine::Log::Warning(std::string("[InputManager] ") + (axis ? "axis" : "button") + " \"" +
                         std::string(name) + "\" is not defined on this device");
#endif
  return defined;
}

}  // namespace game::sidegames::platformer::input
