#pragma once
// The boss of boss stages: slides its model "Boss 1" into view, stomps, and
// two seconds later sets the monkey running and chases it at `maxSpeedX`,
// which the run manager keeps equal to the monkey's.
//
//   if (auto* boss = BossScript::Instance()) boss->comeIntoTheWorld();  // "GO screen" tapped
//   boss->maxSpeedX = monkey->maxSpeedX;                                 // each speed step
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game::runner::enemies {

class BossScript : public engine::Behaviour<BossScript> {
 public:
  engine::Ref<engine::Animator> anim;
  bool run = false;
  float maxSpeedX = 16;
  float moveForce = 500;
  bool stop = false;

  static BossScript* Instance() { return instance.Get(); }
  void comeIntoTheWorld();
  void goPlayer();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override { CancelInvoke(); }

 private:
  inline static engine::Ref<BossScript> instance;
  engine::Routine Entrance();
};

}  // namespace game::runner::enemies
