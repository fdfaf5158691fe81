#pragma once
// Plays a clip of an Animation by real time, so menus and popups animate
// while the game is paused (time scale 0), and reports when it is done.
//
//   StartRoutine(AnimationExtensions::Play(anim, "PauseShow", false, [this](bool) { Paused(); }));
//   StartRoutine(AnimationExtensions::Reverse(anim, "PauseShow", false, nullptr));
//   // onComplete(true) comes one frame after the clip's last step; a looping clip never ends
//
// Steps run at the end of each frame. An unknown clip is logged and
// completes at once with false, so callers waiting on it carry on.
#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Routine.h"

namespace game::frame {

class AnimationExtensions {
 public:
  using Completion = std::function<void(bool)>;

  // With useTimeScale the clip just plays by game time and nothing is called back.
  static engine::Routine Play(engine::Ref<engine::Animation> animation, std::string clipName,
                              bool useTimeScale, Completion onComplete);
  // From the clip's end to its start; with useTimeScale it does nothing.
  static engine::Routine Reverse(engine::Ref<engine::Animation> animation, std::string clipName,
                                 bool useTimeScale, Completion onComplete);
};

}  // namespace game::frame
