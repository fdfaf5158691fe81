// The level builder's finish request. Kept apart from the builder's own unit:
// it is the one step that reaches the player, and the player's unit reaches
// the builder.
#include "game/runner/level/LevelFactory.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::level {

// From the finish on, nothing the monkey takes comes back.
void LevelFactory::PostaviFinish() {
  trebaFinish = true;
  player::MonkeyController2D::canRespawnThings = false;
}

}  // namespace game::runner::level
