#pragma once
// The content of an island level map: twenty level cards on a winding path
// over the sea, each with its number and padlock, the waypoints and the monkey.
//
//   BuildIslandLevels(0);   // inside the scene builder of "_Mapa 1 Banana"
namespace game::maps {

void BuildIslandLevels(int world);

}  // namespace game::maps
