/*
 * Moves one candy with the pointer while the button is held and, on release, offers it to a
 * customer in reach. Letting go clears canGetDragged, so the same candy cannot be picked up again,
 * and it is destroyed whether or not somebody took it.
 */
#include "game/sidegames/restaurant/CandyMover.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "game/sidegames/restaurant/CandyController.h"
#include "game/sidegames/restaurant/CustomerController.h"
#include "game/sidegames/restaurant/RestaurantPointer.h"

namespace game::sidegames {

void CandyMover::Start() { canGetDragged = true; }

void CandyMover::Update() {
  if (engine::Input::GetMouseButton(0) && canGetDragged) {
    followInputPosition();
  } else if (RestaurantPointer::Released()) {
    canGetDragged = false;
    CandyController::canDeliverCandy = false;
    checkCorrectPlacement();
  }
}

void CandyMover::followInputPosition() {
  RestaurantPointer::Follow(*transform());
  _Pos = transform()->position();
}

void CandyMover::checkCorrectPlacement() {
  CustomerController* receiver = nullptr;
  for (auto* obj : engine::GameObject::FindGameObjectsWithTag("customer"))
    if (auto* c = obj->GetComponent<CustomerController>(); c && c->isCloseEnoughToCandy) receiver = c;
  // With several customers in range the last one found receives it. The stock falls only here,
  // never below 0, so a missed drop costs nothing.
  if (receiver) {
    receiver->receiveCandy();
    CandyController::availableCandy = std::max(0, CandyController::availableCandy - 1);
  }
  engine::Destroy(gameObject());
}

}  // namespace game::sidegames
