#pragma once
// The older player controller whose frame step starts the ledge snap and grab
// on request; three pickups, hidden for good.
//
//   auto* monkey = obj->AddComponent<MonkeyController2D_new>();
//   monkey->colliderForClimb = ledge;  monkey->snappingToClimb = true;
#include "game/runner/player/legacy/LegacyMonkeyController2D.h"

namespace game::runner::player {

class MonkeyController2D_new
    : public engine::Behaviour<MonkeyController2D_new, LegacyMonkeyController2D> {
 public:
  MonkeyController2D_new();
};

}  // namespace game::runner::player
