#pragma once
// The interface of an island level map, drawn by the interface camera far
// above the map: counters, the back button, the TV, bonus-unlock and chest
// reward popups (closed 35 units below their open place), the no-connection
// popup, the door and the shop tutorial's pointer template.
//
//   BuildIslandGui();   // inside BuildIslandLevels, after the map content
namespace game::maps {

void BuildIslandGui();

}  // namespace game::maps
