#pragma once
// Drives the scene's knight from the input layer every frame: moves, run,
// jump (or the zone it stands in), dash, melee, shooting, jetpack and the
// pause toggle. Names the device does not define read as never pressed and
// 0, and are probed only once. One per app, kept across scene loads.
//
//   InputManager::Instance();  // the game scene makes it; it finds the knight itself
//   if (InputManager::Instance().TryGetButtonDown("Fire")) ...
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine::platformer {
class Character;
class CharacterController2D;
}  // namespace engine::platformer

namespace game::sidegames::platformer::input {

class InputManager : public engine::Behaviour<InputManager> {
 public:
  static InputManager& Instance();

  inline static engine::Ref<engine::platformer::Character> _player;
  inline static engine::Ref<engine::platformer::CharacterController2D> _controller;

  bool TryGetButtonDown(std::string_view name);
  bool TryGetButton(std::string_view name);
  bool TryGetButtonUp(std::string_view name);
  float GetAxisSafe(std::string_view name);
  bool EnsureButtonAvailable(std::string_view name);
  bool EnsureAxisAvailable(std::string_view name);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool CachePlayer();
  void Steer(engine::platformer::Character& c);
  void UseAbilities(engine::platformer::Character& c);
  bool Ensure(std::map<std::string, bool, std::less<>>& table, std::string_view name, bool axis);

  inline static engine::Ref<InputManager> instance_;
  std::map<std::string, bool, std::less<>> _buttonAvailability;
  std::map<std::string, bool, std::less<>> _axisAvailability;
};

}  // namespace game::sidegames::platformer::input
