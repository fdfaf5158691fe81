#pragma once
// The taps of the restaurant's menu screens: a finished touch (else a
// released mouse button) picks the first volume under it; a tapped button
// pulses to 1.1 times its size and back.
//
//   if (engine::GameObject* hit = RestaurantTaps::Tapped()) Act(hit->name());
//   StartRoutine(RestaurantTaps::Pulse(hit, buttonAnimationSpeed, &canTap));
//   StartRoutine(RestaurantTaps::LoadAfter(1.0, "Menu-dine"));
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace game::sidegames::restaurant {

struct RestaurantTaps {
  static engine::GameObject* Tapped();
  // `lock`, when given, is cleared for the pulse and set again after it.
  static engine::Routine Pulse(engine::Ref<engine::GameObject> button, float speed, bool* lock = nullptr);
  static float Smooth(float t);
  // Loads `scene` (empty: the current one again) after `seconds` of game time.
  static engine::Routine LoadAfter(double seconds, std::string scene);
};

}  // namespace game::sidegames::restaurant
