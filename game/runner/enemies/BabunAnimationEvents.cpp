/*
 * Passes animation events on to the Animator of the first child. The hooks are registered by name
 * and share one lookup, which runs again on each call, so a hook does nothing while there is no
 * child or no Animator.
 */
#include "game/runner/enemies/BabunAnimationEvents.h"

#include "engine/anim/Animator.h"

namespace game::runner::enemies {

void BabunAnimationEvents::DeclareMethods(engine::MethodTable& t) {
  t.Add("startPatrolRight", &BabunAnimationEvents::startPatrolRight);
  t.Add("startPatrolLeft", &BabunAnimationEvents::startPatrolLeft);
  t.Add("landBaboon", &BabunAnimationEvents::landBaboon);
  t.Add("startJumpBaboon", &BabunAnimationEvents::startJumpBaboon);
}

engine::Animator* BabunAnimationEvents::ChildAnimator() const {
  if (transform()->childCount() == 0) return nullptr;
  return transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
}

void BabunAnimationEvents::startPatrolRight() {
  if (auto* a = ChildAnimator()) a->SetBool("changeSide", true);
}
void BabunAnimationEvents::startPatrolLeft() {
  if (auto* a = ChildAnimator()) a->SetBool("changeSide", false);
}
void BabunAnimationEvents::landBaboon() {
  if (auto* a = ChildAnimator()) a->SetBool("Land", true);
}
void BabunAnimationEvents::startJumpBaboon() {
  if (auto* a = ChildAnimator()) {
    // Restarts the clip from its beginning on layer 0; Land then stays false until landBaboon sets
    // it.
    a->Play("Jump", 0, 0);
    a->SetBool("Land", false);
  }
}

}  // namespace game::runner::enemies
