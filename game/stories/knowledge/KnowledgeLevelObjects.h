#pragma once
// The knowledge quiz in the knight game: the map object kinds
// "Knowledge/Chest" and "Knowledge/PlatformZone", the knight's reload-quiz
// shooting, and the question database and panel of the game scene, all
// handed to the platformer when the stories register.
//
//   RegisterKnowledgeLevelObjects();          // from game::stories::Register
//   <object type="Knowledge/Chest" x="640" y="512"/>   // in a knight map
namespace ViveradovUdiri {

inline constexpr const char* kChestTemplate = "Knowledge/Chest";
inline constexpr const char* kPlatformZoneTemplate = "Knowledge/PlatformZone";

void RegisterKnowledgeLevelObjects();
// The game scene's object kinds, question database and panel (the platformer
// calls it while it builds the scene).
void BuildKnowledgeServices();

}  // namespace ViveradovUdiri
