#pragma once
// A carried candy: follows the finger; on release the last customer in reach
// gets it (the stock drops by one), and the candy goes either way.
//
//   candyTemplate->AddComponent<CandyMover>();
//   candy->GetComponent<CandyMover>()->station = this;   // the station handing it out
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::sidegames::restaurant {

class CandyController;

class CandyMover : public engine::Behaviour<CandyMover> {
 public:
  CandyController* station = nullptr;
  bool canGetDragged = true;
  engine::Vector3 _Pos;

  void followInputPosition();
  void checkCorrectPlacement();

  void Start() override;
  void Update() override;
};

}  // namespace game::sidegames::restaurant
