#include "game/frame/ui/AnimationExtensions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game::frame {
namespace {

// The wrap mode as the Animation resolves it: the state's, the component's, the clip's.
bool Loops(const engine::Animation& animation, const engine::AnimationState& state) {
  engine::WrapMode mode = state.wrapMode;
  if (mode == engine::WrapMode::Default) mode = animation.wrapMode;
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

// Poses the clip at a fraction of its length: forwards as the state plays,
// backwards by starting the playback just for the sample.
void Pose(engine::Animation& animation, engine::AnimationState& state, double fraction,
          bool reverse) {
  if (!reverse) {
    state.SetNormalizedTime(fraction);
    animation.Sample();
    return;
  }
  animation.Play(state.name);
  state.SetNormalizedTime(1 - fraction);
  animation.Sample();
  animation.Stop(state.name);
}

// One real-time run of the clip, stepped at the end of each frame. Ends when
// the length is reached, except for a loop, which starts over.
engine::Routine RunByRealTime(engine::Ref<engine::Animation> animation, std::string clipName,
                              bool reverse, AnimationExtensions::Completion onComplete) {
  double last = engine::Time::realtimeSinceStartup();
  double progress = 0;
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    if (!animation) co_return;
    engine::AnimationState* state = animation->GetState(clipName);
    if (!state) break;
    double now = engine::Time::realtimeSinceStartup();
    progress += now - last;
    last = now;
    double length = state->length();
    Pose(*animation, *state, length > 0 ? std::min(progress / length, 1.0) : 1.0, reverse);
    if (progress >= length) {
      if (!Loops(*animation, *state) || length <= 0) break;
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
  co_await RunByRealTime(animation, clipName, false, std::move(onComplete));
}

engine::Routine AnimationExtensions::Reverse(engine::Ref<engine::Animation> animation,
                                             std::string clipName, bool useTimeScale,
                                             Completion onComplete) {
  if (useTimeScale) co_return;
  if (Missing(animation, clipName, "Reverse")) {
    if (onComplete) onComplete(false);
    co_return;
  }
  co_await RunByRealTime(animation, clipName, true, std::move(onComplete));
}

}  // namespace game::frame
