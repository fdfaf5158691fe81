#pragma once
// A spinning hopper: its model turns at 500 degrees a second and, once on the
// ground, hops at random (4 chances in 99 a frame).
//
//   hopper->AddComponent<engine::Rigidbody2D>();  hopper->AddComponent<RotationInfinity>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::runner::collectables {

class RotationInfinity : public engine::Behaviour<RotationInfinity>,
                         public engine::ContactReceiver2D {
 public:
  bool jump = false;
  bool landed = true;

  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace game::runner::collectables
