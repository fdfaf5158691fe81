#pragma once
// Effect hooks the monkey model's clips call by name.
//
//   clip->AddEvent(0.1f, "particleDoubleJump");   // emits 25 of doubleJump
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game::runner::collectables {

class MonkeyParticles : public engine::Behaviour<MonkeyParticles> {
 public:
  engine::Ref<engine::ParticleSystem> doubleJump, doubleJumpEffect, blast, death, deathDrag,
      hitBlast, hitSmoke, grabDust;

  void particleDoubleJump();
  void particleDoubleJumpEffect();
  void particleBlast();
  void particleDeath();
  void particleDeathDrag();
  void particleHitBlast();
  void particleHitSmoke();
  void particleGrabDust();
  void StartClimbing();

  static void DeclareMethods(engine::MethodTable& t);
};

}  // namespace game::runner::collectables
