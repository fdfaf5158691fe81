#pragma once
// How an enemy harms the monkey: through the monkey's own death entry point,
// on the ground or in the air, and how it ends a powerful impact.
//
//   if (monkey->state != State::running) MonkeyHarm::UtepanULetu(*monkey);
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::enemies {

struct MonkeyHarm {
  // Both deaths end the run the same way today; the monkey decides the rest.
  static void Utepan(player::MonkeyController2D& m) { m.DieInTheAir(); }
  static void UtepanULetu(player::MonkeyController2D& m) { m.DieInTheAir(); }
  static void CancelPowerfullImpact(player::MonkeyController2D& m) {
    m.powerfullImpact = false;
    m.DisableImpact();
  }
};

}  // namespace game::runner::enemies
