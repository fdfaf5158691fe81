#pragma once
// A heartbeat: while enabled, the object's scale pulses from the scale it
// had at start up to `intensity` times it and back, `animSpeed` beats a
// second on game time. Disabling it stops the pulse at the start scale.
//
//   button->AddComponent<HeartBeatAnimationEffect>()->intensity = 1.2f;
//   effect->SetEnabled(false);   // back to the start scale
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::sidegames {

class HeartBeatAnimationEffect : public engine::Behaviour<HeartBeatAnimationEffect> {
 public:
  float intensity = 1.1f;
  float animSpeed = 1;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Vector3 startScale_;
  bool started_ = false;
  double phase_ = 0;
};

}  // namespace game::sidegames
