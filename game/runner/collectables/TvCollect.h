#pragma once
// The TV: the monkey's touch switches its trigger off.
//
//   tv->AddComponent<TvCollect>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::runner::collectables {

class TvCollect : public engine::Behaviour<TvCollect>, public engine::ContactReceiver2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::runner::collectables
