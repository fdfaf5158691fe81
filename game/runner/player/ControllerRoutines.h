#pragma once
// The routines the current player controller and the two older ones share,
// written once over any controller with the same fields: the head's look-at,
// the head turn, the eased stop and start, the bounce's pause and the
// tutorial clip chain.
//
//   engine::Routine MonkeyController2D::turnHead(float step) { return TurnHead(*this, step); }
//   ApplyHeadLookAt(*this);   // at scene start: the weight and the point to the animator
#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/frame/ui/AnimationExtensions.h"

namespace game::runner::player {

// Where the model's head is, for the animator's look-at.
inline constexpr const char* kHeadPath = "ROOT/Hip/Spine/Chest/Neck/Head";

// The controller's look-at weight and the position of its "LookAtPos", to
// the animator's head look-at.
template <class C>
void ApplyHeadLookAt(C& c) {
  if (!c.animator) return;
  c.animator->SetLookAtWeight(c.lookWeight);
  if (c.lookAtPos) c.animator->SetLookAtPosition(c.lookAtPos->position());
}

// The weight eased toward 1, then back toward 0, each phase while its clock
// is below 0.175; the look-at follows every frame.
template <class C>
engine::Routine TurnHead(C& c, float step) {
  for (float goal : {1.0f, 0.0f}) {
    for (float t = 0; t < 0.175f; t += step * float(engine::Time::deltaTime())) {
      ApplyHeadLookAt(c);
      c.lookWeight = engine::Mathf::Lerp(c.lookWeight, goal, t);
      co_await engine::NextFrame{};
    }
  }
}

template <class C>
engine::Routine EaseToStop(C& c) {
  while (c.maxSpeedX > 0 && c.usporavanje) {
    if (c.maxSpeedX < 0.5f) c.maxSpeedX = 0;
    c.maxSpeedX = engine::Mathf::Lerp(c.maxSpeedX, 0,
                                      std::min(1.0f, float(engine::Time::deltaTime()) * 10));
    co_await engine::NextFrame{};
  }
}

template <class C>
engine::Routine EaseToRun(C& c) {
  while (c.maxSpeedX < c.startSpeedX && !c.usporavanje) {
    if (c.startSpeedX - c.maxSpeedX < 0.5f) c.maxSpeedX = c.startSpeedX;
    c.maxSpeedX = engine::Mathf::Lerp(c.maxSpeedX, c.startSpeedX,
                                      std::min(1.0f, float(engine::Time::deltaTime()) * 10));
    co_await engine::NextFrame{};
  }
}

template <class C>
engine::Routine GoAfter(C& c, float time) {
  co_await engine::WaitForSeconds{time};
  c.stop = false;
}

// Plays `clipName` on the object's animation without the time scale, then
// chains the idle clip `next` names (2 or 1; -1 none).
template <class C>
engine::Routine PlayTutorialClip(C& c, engine::GameObject* obj, std::string clipName, int next) {
  engine::Ref<engine::Animation> anim = obj ? obj->GetComponent<engine::Animation>() : nullptr;
  if (!anim) co_return;
  engine::Completion<void> done;
  c.StartRoutine(
      frame::AnimationExtensions::Play(anim, clipName, false, [done](bool) { done.Resolve(); }));
  co_await done;
  if (next == 2) c.StartRoutine(c.TutorialPlay(obj, "TutorialIdle2_A", -1));
  if (next == 1) c.StartRoutine(c.TutorialPlay(obj, "TutorialIdle1_A", -1));
}

}  // namespace game::runner::player
