#pragma once
// Plays an interface's intro clip on real time, so it runs while the game
// stands at time scale 0. The clip is the object's Animation default clip.
//
//   auto* intro = panel->AddComponent<PMRAnimateUI>();
//   intro->introAnimation = clip;   // plays when the panel is enabled
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace Pomerix {

class PMRAnimateUI : public engine::Behaviour<PMRAnimateUI> {
 public:
  float currentTime = 0, previousTime = 0, deltaTime = 0;  // real seconds
  std::shared_ptr<engine::AnimationClip> introAnimation;
  engine::Ref<engine::Animation> animationObject;
  float animationTime = 0;
  bool isAnimating = false;
  bool playOnEnabled = true;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void PlayAnimation();

 private:
  void Pose(float at);
};

}  // namespace Pomerix
