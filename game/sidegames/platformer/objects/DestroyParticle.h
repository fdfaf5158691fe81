#pragma once
// Hides a particle effect once it has stopped, which returns a pooled effect
// to its pool; the coin burst's copy then shows the level-complete panel.
//
//   splinters->AddComponent<DestroyParticle>()->par = splinters->GetComponent<ParticleSystem>();
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game::sidegames::platformer::objects {

class DestroyParticle : public engine::Behaviour<DestroyParticle> {
 public:
  static constexpr const char* kCoinBurst = "coinpar(Clone)";
  engine::Ref<engine::ParticleSystem> par;

  void DestroyAnimation() { gameObject()->SetActive(false); }

  void Update() override;
};

}  // namespace game::sidegames::platformer::objects
