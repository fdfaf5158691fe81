#pragma once
// The pointer rules every station of the counter shares: what a press hits,
// how a carried item follows the finger, when the finger is up, and the
// drop-here highlight of a target; and the one hand every station shares:
// while something is carried no station hands out and the plate stays put.
//
//   if (RestaurantPointer::PickUp(*gameObject(), "ingredient")) StartRoutine(Carry());
//   RestaurantPointer::Follow(*transform());   // each frame of the carry
//   if (RestaurantPointer::Released()) Drop();
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::sidegames::restaurant {

class RestaurantPointer {
 public:
  // Something is in hand.
  static bool InHand() { return inHand_; }
  // A press on `mine` (its tag and its name) while the hand is empty: it is
  // in hand from now on and its carry follows the finger.
  static bool PickUp(const engine::GameObject& mine, std::string_view tag);
  // A station hands something out: it is in hand.
  static void TakeInHand() { inHand_ = true; }
  // Once the finger is up nothing is in hand (each frame, before the stations).
  static void EmptyHandOnRelease();

  // A moving first touch, else only the frame the primary button went down:
  // the object the camera's ray meets first; null while the round is paused.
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

 private:
  inline static bool inHand_ = false;
};

}  // namespace game::sidegames::restaurant
