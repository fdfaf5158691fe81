/*
 * Plays a named clip forwards or backwards, with a real-time mode that sets the pose by hand
 * instead of leaving it to the engine. Play and Reverse check the clip with Missing, then await
 * RunByRealTime, which measures elapsed time and passes a fraction to their pose function. A
 * missing clip reports false through the callback; a finished real-time run reports true.
 */
#include "game/frame/AnimationExtensions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game::frame {
namespace {

// Default defers to the clip's own mode, so a Default state with a Loop clip loops. Modes other
// than Loop count as a single run.
bool Loops(const engine::AnimationState& state) {
  engine::WrapMode mode = state.wrapMode;
  if (mode == engine::WrapMode::Default && state.clip) mode = state.clip->wrapMode;
  return mode == engine::WrapMode::Loop;
}

bool Missing(const engine::Ref<engine::Animation>& animation, const std::string& clipName,
             const char* operation) {
  if (animation && animation->GetState(clipName)) return false;
  engine::Log::Error(std::string("[AnimationExtensions] ") + operation + ": no clip \"" + clipName +
                     "\"" + (animation ? "" : " (no animation)"));
  return true;
}

// One real-time run of the clip; `pose` sets and samples the state at a
// fraction of its length in [0, 1]. Ends when the length is reached, except
// for a loop, which starts over.
engine::Routine RunByRealTime(
    engine::Ref<engine::Animation> animation, std::string clipName,
    std::function<void(engine::Animation&, engine::AnimationState&, double fraction)> pose,
    AnimationExtensions::Completion onComplete) {
  double last = engine::Time::realtimeSinceStartup();
  double progress = 0;
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    // Both lookups are repeated after each wait, because the animation or its state may have gone
    // meanwhile. A lost animation ends the routine without a callback.
    if (!animation) co_return;
    engine::AnimationState* state = animation->GetState(clipName);
    if (!state) break;
    double now = engine::Time::realtimeSinceStartup();
    progress += now - last;
    last = now;
    double length = state->length();
    // For a 2 s clip, 0.5 s gives 0.25, and 2.1 s is clamped to 1. A zero length goes straight to
    // the end pose, which avoids dividing by zero.
    pose(*animation, *state, length > 0 ? std::min(progress / length, 1.0) : 1.0);
    if (progress >= length) {
      // A loop of zero length has to stop here, or it would restart on every frame without end.
      if (!Loops(*state) || length <= 0) break;
      // The overshoot is dropped: a 2 s loop that reached 2.1 s restarts at 0, not 0.1.
      progress = 0;
    }
  }
  co_await engine::NextFrame{};
  if (onComplete) onComplete(true);
}

}  // namespace

engine::Routine AnimationExtensions::Play(engine::Ref<engine::Animation> animation,
                                          std::string clipName, bool useTimeScale,
                                          Completion onComplete) {
  if (Missing(animation, clipName, "Play")) {
    if (onComplete) onComplete(false);
    co_return;
  }
  animation->Play(clipName);
  if (useTimeScale) co_return;
  co_await RunByRealTime(
      animation, clipName,
      [](engine::Animation& a, engine::AnimationState& s, double fraction) {
        s.SetNormalizedTime(fraction);
        a.Sample();
      },
      std::move(onComplete));
}

engine::Routine AnimationExtensions::Reverse(engine::Ref<engine::Animation> animation,
                                             std::string clipName, bool useTimeScale,
                                             Completion onComplete) {
  if (useTimeScale) co_return;
  if (Missing(animation, clipName, "Reverse")) {
    if (onComplete) onComplete(false);
    co_return;
  }
  std::string name = clipName;
  co_await RunByRealTime(
      animation, clipName,
      [name](engine::Animation& a, engine::AnimationState& s, double fraction) {
        // Played just for the sample and stopped again, so the clip does not run forwards between
        // two poses.
        a.Play(name);
        // Mirrors the fraction: 0.25 of the run shows the clip at 0.75, and the run ends at 0.
        s.SetNormalizedTime(1 - fraction);
        a.Sample();
        a.Stop(name);
      },
      std::move(onComplete));
}

}  // namespace game::frame
