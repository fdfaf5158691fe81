/*
 * Carries one candy from the press to its release. While the button is held it follows the
 * pointer, and on release it withdraws the delivery permission, picks a receiver and is destroyed.
 * Reach is not measured here: it is read from the flag on the customers.
 */
#include "game/sidegames/restaurant/counter/CandyMover.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "game/sidegames/restaurant/counter/CandyController.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"

namespace game::sidegames::restaurant {

void CandyMover::Start() { canGetDragged = true; }

void CandyMover::Update() {
  if (engine::Input::GetMouseButton(0) && canGetDragged) {
    followInputPosition();
  } else if (RestaurantPointer::Released()) {
    canGetDragged = false;
    if (station && station->round) station->round->SetCanDeliverCandy(false);
    checkCorrectPlacement();
  }
}

void CandyMover::followInputPosition() {
  RestaurantPointer::Follow(*transform());
  _Pos = transform()->position();
}

void CandyMover::checkCorrectPlacement() {
  CustomerController* receiver = nullptr;
  // There is no break, so of two customers in reach the later one overwrites the earlier, and one
  // candy serves one customer.
  for (auto* obj : engine::GameObject::FindGameObjectsWithTag("customer"))
    if (auto* c = obj->GetComponent<CustomerController>(); c && c->isCloseEnoughToCandy) receiver = c;
  if (receiver) {
    receiver->receiveCandy();
    if (station) station->UseOne();
  }
  engine::Destroy(gameObject());
}

}  // namespace game::sidegames::restaurant
