#pragma once
// The pointer rules every station of the counter shares: what a press hits,
// how a carried item follows the finger, when the finger is up, and the
// drop-here highlight of a target.
//
//   if (auto* hit = RestaurantPointer::PressHit(); hit && hit->CompareTag("ingredient")) Pick();
//   RestaurantPointer::Follow(*transform());
//   if (RestaurantPointer::Released()) Drop();
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::sidegames {

struct RestaurantPointer {
  // A moving first touch, else only the frame the primary button went down:
  // the object the camera's ray meets first, or null.
  static engine::GameObject* PressHit();
  // The object goes to the pointer's world point, in front of the counter.
  static void Follow(engine::Transform& moved);
  // No touch down and the primary button not held.
  static bool Released();

  static float Distance(const engine::GameObject* a, const engine::GameObject* b);
  // Grey while `near`, white otherwise.
  static void Highlight(engine::GameObject* target, bool near);
  static void SetColor(engine::GameObject* target, engine::Color color);
  static void SetAlpha(engine::GameObject* target, float alpha);
  // Sets the tag unless the restaurant does not define it: then a warning in
  // `owner`'s name and the old tag stays.
  static void SafeSetTag(std::string_view owner, engine::GameObject& obj, const std::string& tag);
};

}  // namespace game::sidegames
