/*
 * Turns a power-up code into writes through the caller's flag pointer and references, and shows or
 * hides the matching object when there is one; other codes change nothing.
 */
#include "game/runner/run/RunPowerUps.h"

#include "engine/core/GameObject.h"

namespace game::runner::run {
namespace {

void Show(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

void ApplyPowerUp(int code, const RunPowerUps& p) {
  switch (code) {
    case 1:
      if (p.magnet) *p.magnet = true;
      Show(p.coinMagnet, true);
      break;
    case 2:
      p.doubleCoins = true;
      break;
    case 3:
      p.shield = true;
      Show(p.shieldObject, true);
      break;
    case -1:
      if (!p.takesOff) break;
      if (p.magnet) *p.magnet = false;
      Show(p.coinMagnet, false);
      break;
    case -2:
      if (p.takesOff) p.doubleCoins = false;
      break;
    case -3:
      // Unlike the other two, the shield comes off even when takesOff is false.
      p.shield = false;
      Show(p.shieldObject, false);
      break;
    default:
      break;
  }
}

}  // namespace game::runner::run
