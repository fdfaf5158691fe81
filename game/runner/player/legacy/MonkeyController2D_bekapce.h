#pragma once
// The older player controller with the motion trail, the landing delay, the
// hard landing and six pickups that come back; its ledge grab is never started.
//
//   auto* monkey = obj->AddComponent<MonkeyController2D_bekapce>();
#include "game/runner/player/legacy/LegacyMonkeyController2D.h"

namespace game::runner::player {

class MonkeyController2D_bekapce
    : public engine::Behaviour<MonkeyController2D_bekapce, LegacyMonkeyController2D> {
 public:
  MonkeyController2D_bekapce();
};

}  // namespace game::runner::player
