/*
 * Compares each frame how long the animator's current state has played with the frame before, and
 * runs the calls whose time was passed in between.
 */
#include "game/sidegames/platformer/objects/AnimatorEvents.h"

#include "engine/anim/Animator.h"

namespace game::sidegames::platformer::objects {

void AnimatorEvents::Add(std::string state, float seconds, std::function<void()> call) {
  entries_.push_back({std::move(state), seconds, std::move(call)});
}

void AnimatorEvents::LateUpdate() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  if (info.name != state_) {
    state_ = info.name;
    // Below zero, so that a call set at 0 seconds falls due in the state's first frame.
    played_ = -1;
  }
  float now = info.normalizedTime * info.length;
  float before = played_;
  played_ = now;
  // Taken by value: a call may switch the state, or destroy this object.
  std::vector<std::function<void()>> due;
  for (const Entry& e : entries_)
    if (e.state == state_ && before < e.seconds && e.seconds <= now) due.push_back(e.call);
  engine::Ref<AnimatorEvents> self = this;
  for (auto& call : due) {
    // The remaining calls are dropped once an earlier one has ended this state or this object.
    if (!self || GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name != state_)
      return;
    call();
  }
}

}  // namespace game::sidegames::platformer::objects
