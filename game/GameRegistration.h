#pragma once
// The one place app/ calls to register the game's scenes, templates and launch
// hooks with the engine; each subsystem folder adds its own function here.
namespace game {

void RegisterAll();

}  // namespace game
