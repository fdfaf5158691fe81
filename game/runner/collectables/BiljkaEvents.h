#pragma once
// The man-eating plant's marker: the bite is the player's own contact rule
// for objects tagged "Enemy" whose names hold "Biljka".
//
//   plant->AddComponent<BiljkaEvents>();
#include "engine/core/Component.h"

namespace game::runner::collectables {

class BiljkaEvents : public engine::Behaviour<BiljkaEvents> {};

}  // namespace game::runner::collectables
