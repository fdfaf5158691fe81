/*
 * Carries the plate from a press to its release. The press starts a routine that moves the plate
 * frame by frame; on release it gives the queued ids to a customer in reach, or lets resetPosition
 * throw them away at the bin, and the plate goes home. The round's canDeliverOrder flag is the
 * lock between two carries, and reach is read from flags on the customers and the bin.
 */
#include "game/sidegames/restaurant/counter/PlateController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"
#include "game/sidegames/restaurant/counter/TrashBinController.h"

namespace game::sidegames::restaurant {

using engine::GameObject;

void PlateController::Start() {
  if (round) round->SetCanDeliverOrder(true);
  initialPosition = transform()->position();
  trashbin = GameObject::FindWithTag("trashbin");
}

void PlateController::Update() { manageDeliveryDrag(); }

void PlateController::manageDeliveryDrag() {
  GameObject* hit = RestaurantPointer::PressHit();
  if (!hit || !hit->CompareTag("serverPlate") || hit->name() != gameObject()->name() ||
      RestaurantPointer::InHand() || !round)
    return;
  StartRoutine(createDeliveryPackage());
}

engine::Routine PlateController::createDeliveryPackage() {
  for (;;) {
    // Checked before the plate is moved, so an empty or locked plate never leaves its place. It
    // also ends the routine after a release, because resetPosition has cleared the flag by the
    // next pass.
    if (!round->canDeliverOrder() || round->deliveryQueueItems() <= 0) co_return;
    RestaurantPointer::Follow(*transform());
    _Pos = transform()->position();
    RestaurantPointer::SetAlpha(gameObject(), 0.5f);
    if (RestaurantPointer::Released()) {
      CustomerController* receiver = nullptr;
      const auto customers = GameObject::FindGameObjectsWithTag("customer");
      // Without a break the last customer in reach wins.
      for (GameObject* obj : customers)
        if (auto* c = obj->GetComponent<CustomerController>(); c && c->isCloseEnoughToDelivery) receiver = c;
      if (receiver) {
        // The ids are copied and handed over before EmptyPlate clears the queue.
        const std::vector<int> ids = round->deliveryQueueItemsContent();
        for (std::size_t j = 0; j < ids.size(); ++j)
          engine::Log::Info("Delivery Items ID " + std::to_string(j) + " = " + std::to_string(ids[j]));
        receiver->receiveOrder(ids);
        EmptyPlate();
      }
      resetPosition();
      if (customers.empty()) co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Ids and stacked objects must go together: ProductMover takes the height of the next layer from
// the queue count, so a leftover id would leave a gap.
void PlateController::EmptyPlate() {
  if (round) round->EmptyPlate();
  for (GameObject* item : GameObject::FindGameObjectsWithTag("deliveryQueueItem")) engine::Destroy(item);
}

void PlateController::resetPosition() {
  auto* bin = trashbin ? trashbin->GetComponent<TrashBinController>() : nullptr;
  // A plate just handed over is empty: nothing of it lands in the bin.
  if (bin && round && bin->isCloseEnoughToTrashbin && round->deliveryQueueItems() > 0) {
    playSfx(trashSfx);
    round->ChangeMoney(-round->globalTrashLoss());
    TextMeshController::Spawn(money3dText, trashbin->transform()->position() + engine::Vector3{0, 0, -0.8f},
                              "- $" + std::to_string(round->globalTrashLoss()));
    EmptyPlate();
  }
  engine::Log::Info("Back to where we belong");
  transform()->SetPosition(initialPosition);
  RestaurantPointer::SetAlpha(gameObject(), 1);
  // Until reactivate sets it again, a new press starts a routine that ends at its first check.
  if (round) round->SetCanDeliverOrder(false);
  StartRoutine(reactivate());
}

engine::Routine PlateController::reactivate() {
  co_await engine::WaitForSeconds{0.25};
  if (round) round->SetCanDeliverOrder(true);
}

void PlateController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
