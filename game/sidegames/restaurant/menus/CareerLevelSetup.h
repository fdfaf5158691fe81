#pragma once
// A level card of the restaurant's career map: what the level asks and
// pays. When it starts it shows itself locked (no collider, its padlock and
// "Locked" in the chosen language, half transparent) while the career progress is more than one level short of
// it, else open with its number; the next level to play pulses.
//
//   auto* card = obj->AddComponent<CareerLevelSetup>();
//   card->levelID = 3;  card->availableProducts = {1, 2};
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class CareerLevelSetup : public engine::Behaviour<CareerLevelSetup> {
 public:
  engine::Ref<engine::GameObject> label;    // caption
  engine::Ref<engine::GameObject> padlock;  // shown while locked
  int levelID = 1;
  int levelPrize = 150;
  int careerGoalBallance = 1500;
  int careerAvailableTime = 300;
  bool canUseCandy = true;
  std::vector<int> availableProducts;  // product numbers, from 1

  bool locked() const;
  // The career hand-over keys of this level, and the mode.
  void StoreHandOver() const;

  void Start() override;
};

}  // namespace game::sidegames::restaurant
