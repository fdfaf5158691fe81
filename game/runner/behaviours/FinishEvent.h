#pragma once
// The finish line: the monkey entering its trigger ends the run as won, once.
//
//   auto* line = engine::GameObject::Create("Finish");
//   line->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
//   line->AddComponent<FinishEvent>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::runner::behaviours {

class FinishEvent : public engine::Behaviour<FinishEvent>, public engine::ContactReceiver2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::runner::behaviours
