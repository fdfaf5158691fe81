#pragma once
// The legacy clip player: clips by name, one playing at a time, forwards or
// backwards, sampled onto the object each Update by game time (real time
// when ignoreTimeScale). Step() moves it by hand, e.g. by unscaled time.
//
//   anim->AddClip(clip);   anim->Play("SettingsDolazak");
//   if (!anim->IsPlaying("SettingsDolazak")) ...   // a Once clip stops at its end
//   co_await anim->Stopped();                       // in a routine: until no clip plays
//   anim->Step(engine::Time::unscaledDeltaTime());
//
// Wrap modes: Once (and Default) stop at the end and rewind to 0, having
// posed the end; ClampForever holds the end and keeps playing; Loop starts
// over; PingPong runs to the end and back. A state's wrapMode, else the
// component's, else the clip's decides. Events fire when time passes them
// (from the start time itself on the first step after Play), in the order
// they are met, once per pass of a loop.
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/core/Completion.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Behaviour<Animation> {
 public:
  // The state takes the clip's name unless one is given; a name already
  // present is replaced.
  AnimationState* AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
  void RemoveClip(std::string_view name);
  int GetClipCount() const;
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  AnimationState* GetState(std::string_view name);

  // Plays the default clip (`clip`, added when missing).
  bool Play();
  // Stops the other states and plays this one from its current time (0
  // unless set). An unknown name is logged and returns false.
  bool Play(std::string_view name);
  bool CrossFade(std::string_view name, float /*fadeLength*/ = 0.3f) { return Play(name); }
  // Stops and rewinds.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);

  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Resolved once no clip plays: at once when none does, else when the last
  // one ends or is stopped, or the animation is destroyed.
  Completion<void> Stopped();
  // Poses the object from every enabled state at its time; fires no events.
  void Sample();
  // Moves every playing state by `seconds` (times its speed), fires the
  // events passed, poses the object.
  void Step(double seconds);

  std::shared_ptr<AnimationClip> clip;  // default clip
  bool playAutomatically = true;        // plays `clip` when the object starts or is re-enabled
  WrapMode wrapMode = WrapMode::Default;
  bool ignoreTimeScale = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ResolveStoppedWhenIdle();
  WrapMode ModeOf(const AnimationState& s) const;
  double SampleTime(const AnimationState& s) const;
  void StepState(AnimationState& s, double seconds);
  void FireEvents(AnimationState& s, double from, double to, WrapMode mode);
  void EraseRemoved();

  std::list<AnimationState> states_;  // stable addresses for the pointers handed out
  int stepping_ = 0;
  Completion<void> stopped_;
  bool started_ = false;
};

}  // namespace engine
