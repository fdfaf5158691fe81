#pragma once
// A barrel bursts when the monkey runs into it: 20 points and 5 to 10 coins,
// once until the level builder restores it ("ObnoviBure"); a barrel whose
// name holds "TNT" only bursts, at every touch.
//
//   barrel->AddComponent<BarrelExplode>()->coinsReward = label->GetComponent<engine::Animator>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game::runner::collectables {

class BarrelExplode : public engine::Behaviour<BarrelExplode>, public engine::ContactReceiver2D {
 public:
  engine::Ref<engine::Animator> anim, coinsReward;
  engine::Ref<engine::ParticleSystem> eksplozija1, eksplozija2, eksplozija3, eksplozija4;
  bool razbijenoBure = false;

  void ObnoviBure();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Reward();
};

}  // namespace game::runner::collectables
