#pragma once
// The knight, the player character of the platformer, as a template: the
// kit's character and controller on a kinematic body, the level's bounds
// (killed below, held at the sides) and its look.
//
//   RegisterKnightTemplate();
//   levelManager->characterTemplate = kKnightTemplate;
namespace game::sidegames::platformer::objects {

inline constexpr const char* kKnightTemplate = "Platformer/Knight";
void RegisterKnightTemplate();

}  // namespace game::sidegames::platformer::objects
