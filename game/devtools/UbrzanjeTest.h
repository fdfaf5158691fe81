#pragma once
// A developer script: pushes its own 2D body upwards with a force that grows
// by 5 every physics step.
//
//   obj->AddComponent<engine::Rigidbody2D>();  obj->AddComponent<UbrzanjeTest>();
#include "engine/core/Component.h"

namespace game::devtools {

class UbrzanjeTest : public engine::Behaviour<UbrzanjeTest> {
 public:
  float force = 100;

  void FixedUpdate() override;
};

}  // namespace game::devtools
