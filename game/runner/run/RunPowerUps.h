#pragma once
// What the three power-ups switch, shared by both run managers; each manager
// adds what only it shows (icons, blinking, the monkey's shield).
//
//   bool magnet = false;
//   ApplyPowerUp(code, {&magnet, PowerUp_doubleCoins, PowerUp_shield, coinMagnet.Get(), shield.Get()});
namespace engine {
class GameObject;
}

namespace game::runner::run {

struct RunPowerUps {
  bool* magnet;  // null for a manager that keeps no magnet flag
  bool& doubleCoins;
  bool& shield;
  engine::GameObject* coinMagnet;
  engine::GameObject* shieldObject;
  // -1 and -2 take the magnet and double coins off; without, they do nothing.
  bool takesOff = true;
};

// 1 magnet, 2 double coins, 3 shield; -1, -2, -3 take them off.
void ApplyPowerUp(int code, const RunPowerUps& p);

}  // namespace game::runner::run
