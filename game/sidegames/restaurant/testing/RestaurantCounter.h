#pragma once
// The counter of a test round, worked with the mouse: drags between world
// points or scene objects, and the objects the stations hand out.
//
//   RestaurantCounter k;                       // free play, one seat
//   k.Drag(k.At("BunBottom"), k.At("ServerPlate"));
//   EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 1);
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/testing/InputDriver.h"
#include "game/sidegames/restaurant/testing/RestaurantRound.h"

namespace game::sidegames::restaurant::testing {

struct RestaurantCounter {
  RestaurantRound round;
  engine::testing::InputDriver input{round.h, engine::testing::InputDriver::Pointer::Mouse};

  explicit RestaurantCounter(const RestaurantRound::Texts& texts = {}, const RestaurantRound::Ints& ints = {},
                             int seats = 1)
      : round(texts, ints, seats) {
    round.h.Step();
  }

  static engine::Vector3 At(const char* name) {
    auto* obj = engine::GameObject::Find(name);
    return obj ? obj->transform()->position() : engine::Vector3{100, 100, 0};
  }
  static engine::Vector2 Screen(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Press at `from`, move to `to` over a few frames, release there.
  void Drag(engine::Vector3 from, engine::Vector3 to, int frames = 5) {
    input.Drag(Screen(from), Screen(to), frames, 1);
  }
  // The first seated customer, wanting `recipe` and no drink (or drink `drink`).
  CustomerController* Seated(std::vector<int> recipe = {1, 4, 2}, int drink = -1) {
    round.h.RunUntil([] { return !RestaurantRound::Customers().empty() && RestaurantRound::Customers()[0]->isOnSeat; },
                     10);
    CustomerController* c = RestaurantRound::Customers().at(0);
    c->productIngredientsIDs = std::move(recipe);
    c->customerSideReq = drink;
    return c;
  }
  void Step(int frames = 1) { round.h.Step(frames); }
  void RunFor(double seconds) { round.h.RunFor(seconds); }
};

}  // namespace game::sidegames::restaurant::testing
