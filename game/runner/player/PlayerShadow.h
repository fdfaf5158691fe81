#pragma once
// The monkey's shadow: laid on the first ground or platform a probe from
// `from` straight down to `toY` finds, tilted to its slope; hidden on a miss.
//
//   PlaceShadow(senka.Get(), {p.x + 0.8f, p.y}, p.y - 15.5f);
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game::runner::player {

void PlaceShadow(engine::GameObject* shadow, engine::Vector2 from, float toY);

}  // namespace game::runner::player
