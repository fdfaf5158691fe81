#pragma once
// A heartbeat: while enabled, the object's x and y scale rise from the scale
// it had at start to `intensity` times it and fall back, with a short rest
// either side, `animSpeed` setting the pace, on game time. Disabling it stops
// the pulse at the start scale; enabling it again starts a new one.
//
//   button->AddComponent<HeartBeatAnimationEffect>()->intensity = 1.2f;
//   effect->SetEnabled(false);   // back to the start scale
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::sidegames {

class HeartBeatAnimationEffect : public engine::Behaviour<HeartBeatAnimationEffect> {
 public:
  float intensity = 1.1f;
  float animSpeed = 1;
  bool animationFlag = false;  // a new pulse is due
  float startScaleX = 1, startScaleY = 1, endScaleX = 1, endScaleY = 1;

  engine::Routine animatePulse(engine::Ref<engine::GameObject> target);

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Scale(float x, float y);
  bool started_ = false;
};

}  // namespace game::sidegames
