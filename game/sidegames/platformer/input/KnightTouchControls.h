#pragma once
// The knight game's touch-control rig: two arrows of "Horizontal" at the
// bottom left, "Jump" and "Fire" at the bottom right, shown in touch mode.
//
//   BuildKnightTouchControls(canvas);  // canvas/TouchControls/JumpButton ...
namespace engine {
class GameObject;
}

namespace game::sidegames::platformer::input {

engine::GameObject* BuildKnightTouchControls(engine::GameObject* canvas);

}  // namespace game::sidegames::platformer::input
