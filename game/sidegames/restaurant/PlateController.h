#pragma once
// The serving plate, as the customers see it: whether a plate may be handed
// over now (off for a moment after each plate reset).
//
//   if (PlateController::canDeliverOrder) CheckPlateDistance();
#include "engine/core/Component.h"

namespace game::sidegames {

class PlateController : public engine::Behaviour<PlateController> {
 public:
  inline static bool canDeliverOrder = true;
};

}  // namespace game::sidegames
