#pragma once
// The playback of one clip within an Animation component: its time, speed
// and wrap mode. A negative speed plays it backwards; to play a clip in
// reverse from its end, set time to length first.
//
//   engine::AnimationState* s = (*anim)["TabSettingsOdlazak"];
//   s->speed = -1;  s->time = s->length();  anim->Play("TabSettingsOdlazak");
//   s->enabled = true;  s->time = t;  anim->Sample();  s->enabled = false;   // posed by hand
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationState {
 public:
  double length() const { return clip ? clip->length : 0; }
  double normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void SetNormalizedTime(double t) { time = t * length(); }

  std::string name;
  std::shared_ptr<AnimationClip> clip;
  double time = 0;  // seconds; keeps counting past the length while looping
  float speed = 1;
  float weight = 0;
  bool enabled = false;  // playing
  WrapMode wrapMode = WrapMode::Default;

 private:
  friend class Animation;
  bool fresh_ = false;    // just started: events at the start time are due
  bool removed_ = false;  // RemoveClip during a step; erased afterwards
};

}  // namespace engine
