#pragma once
// Marks a level object as one that comes back after it was taken; the
// player's pickup rules do the rest.
//
//   banana->AddComponent<ReappearItem>();
#include "engine/core/Component.h"

namespace game::runner::collectables {

class ReappearItem : public engine::Behaviour<ReappearItem> {};

}  // namespace game::runner::collectables
