#pragma once
// A coin trap: any object tagged "Novcic" that enters it is switched off.
//
//   trap->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);  trap->AddComponent<CoinMagnet>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::runner::collectables {

class CoinMagnet : public engine::Behaviour<CoinMagnet>, public engine::ContactReceiver2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::runner::collectables
