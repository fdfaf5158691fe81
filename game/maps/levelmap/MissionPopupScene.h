#pragma once
// The island map's mission popup under the interface root "_GUI": the holder
// "MISSION HOLDER/AnimationHolderGlavni" parked 35 units below its open place,
// the popup tagged "Mission" with the level number, three mission slots (an
// icon per kind and a text each), Play and Cancel. Also makes sure a mission
// manager with its table is there for the popup to read.
//
//   BuildMissionPopup();   // inside an island scene's builder
namespace game::maps {

void BuildMissionPopup();

}  // namespace game::maps
