#pragma once
// Scenes of the lessons (the lesson itself and its level selection), the
// mini-game factories and the lesson scene's launch hooks.
namespace game::lessons {

void Register();

}  // namespace game::lessons
