#pragma once
// A jetpack: while on, the character rises with thrust up to maxRiseSpeed.
//
//   jetpack->JetpackStart();  ...  jetpack->JetpackStop();
#include "engine/core/Component.h"

namespace engine::platformer {

class CharacterJetpack : public Behaviour<CharacterJetpack> {
 public:
  float thrust = 60;  // units per second squared, against the controller's gravity
  float maxRiseSpeed = 5;
  bool flying = false;

  void JetpackStart();
  void JetpackStop() { flying = false; }

  void FixedUpdate() override;
};

}  // namespace engine::platformer
