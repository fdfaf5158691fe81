#pragma once
// A liana: holds the point the hanging monkey follows, and lets the monkey go
// 0.6 s after the liana's animation asks for it.
//
//   auto* liana = obj->AddComponent<LianaAnimationEvent>();
//   liana->lijanaTarget = grip->transform();
//   liana->OtkaciMajmuna();   // from the swing's animation event
#include "engine/core/Component.h"

namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::behaviours {

class LianaAnimationEvent : public engine::Behaviour<LianaAnimationEvent> {
 public:
  engine::Ref<player::MonkeyController2D> player;
  engine::Ref<engine::Transform> lijanaTarget;

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void OtkaciMajmuna();
  engine::Routine SacekajIOtkaciMajmuna();
};

}  // namespace game::runner::behaviours
