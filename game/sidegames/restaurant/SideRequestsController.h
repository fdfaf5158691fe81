#pragma once
// The drinks station, as the customers see it: whether a drink is being dragged.
//
//   if (SideRequestsController::canDeliverSideRequest) CheckDrinkDistance();
#include "engine/core/Component.h"

namespace game::sidegames {

class SideRequestsController : public engine::Behaviour<SideRequestsController> {
 public:
  inline static bool canDeliverSideRequest = false;
};

}  // namespace game::sidegames
