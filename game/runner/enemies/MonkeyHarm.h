#pragma once
// How an enemy harms the monkey: through the monkey's own death entry point,
// on the ground or in the air, and how it ends a powerful impact.
//
//   if (monkey->state != State::running) MonkeyHarm::UtepanULetu(*monkey);
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::enemies {

struct MonkeyHarm {
  static void Utepan(player::MonkeyController2D& m) { m.majmunUtepan(); }
  static void UtepanULetu(player::MonkeyController2D& m) { m.majmunUtepanULetu(); }
  static void CancelPowerfullImpact(player::MonkeyController2D& m) { m.cancelPowerfullImpact(); }
};

}  // namespace game::runner::enemies
