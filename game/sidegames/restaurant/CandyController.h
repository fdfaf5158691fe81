#pragma once
// The candy station, as the customers see it: whether a candy is being dragged.
//
//   if (CandyController::canDeliverCandy) CheckCandyDistance();
#include "engine/core/Component.h"

namespace game::sidegames {

class CandyController : public engine::Behaviour<CandyController> {
 public:
  inline static bool canDeliverCandy = false;
};

}  // namespace game::sidegames
