#pragma once
// The counter of the round scene: the ingredient and drink bins, the grill,
// the trash bin, the serving plate, the candy station and the coffee maker.
//
//   RestaurantStations::Build(RestaurantTemplates::Register(RestaurantMenu::Load()));
//   RestaurantStations::HandOver(controller->round());   // once the round exists
#include "game/sidegames/restaurant/look/RestaurantTemplates.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

struct RestaurantStations {
  static void Build(const RestaurantTemplates& templates);
  // Every station of the scene works for `round`.
  static void HandOver(RoundState& round);
};

}  // namespace game::sidegames::restaurant
