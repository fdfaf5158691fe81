#pragma once
// Scenes of the castle: its menu "KnightMenu", which the hub opens, and the
// game "KnightGame", which plays the level the child chose
// (state::KnightState); with the tile and knight templates they use.
//
//   game::sidegames::platformer::Register();
//   engine::SceneManager::LoadScene("KnightGame");
#include "game/sidegames/platformer/screens/KnightMenuScene.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer {

using screens::BuildKnightMenu;
using state::kGameScene;
using state::kMenuScene;

void Register();
// The game scene's objects (used by Register, and by tests with their own harness).
void BuildKnightGame();

}  // namespace game::sidegames::platformer
