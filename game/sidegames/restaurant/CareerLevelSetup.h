#pragma once
// A level button of the restaurant career map: when it starts, its child
// "Lock" shows while the level lies beyond the career progress.
//
//   button->AddComponent<CareerLevelSetup>()->levelNumber = 3;
//   // with userLevelAdvance 1: levels 1 and 2 open, level 3 locked
#include "engine/core/Component.h"

namespace game::sidegames {

class CareerLevelSetup : public engine::Behaviour<CareerLevelSetup> {
 public:
  int levelNumber = 1;
  bool locked = false;

  void Start() override;
};

}  // namespace game::sidegames
