#pragma once
// Scenes of the maps: the hub, the two world maps and the six level maps of the worlds.
namespace game::maps {

void Register();

}  // namespace game::maps
