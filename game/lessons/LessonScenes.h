#pragma once
// Scenes of the lessons: the lesson itself and its level selection.
namespace game::lessons {

void Register();

}  // namespace game::lessons
