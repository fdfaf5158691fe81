#pragma once
// The counter of the round scene: the ingredient and drink bins, the grill,
// the trash bin, the serving plate, the candy station and the coffee maker.
//
//   RestaurantStations::Build(RestaurantTemplates::Register(RestaurantMenu::Load()));
#include "game/sidegames/restaurant/RestaurantTemplates.h"

namespace game::sidegames {

struct RestaurantStations {
  static void Build(const RestaurantTemplates& templates);
};

}  // namespace game::sidegames
