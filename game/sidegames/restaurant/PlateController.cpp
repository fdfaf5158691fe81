/*
 * Lets the player drag the serving plate to a customer or to the trash bin. A press on the plate
 * starts a routine that follows the pointer frame by frame; on release it hands the queued items
 * to a customer in reach, then sends the plate home. The queue lives in MainGameController's
 * statics, while canDeliverOrder gates the drag: it goes off at each reset and comes back a
 * quarter of a second later.
 */
#include "game/sidegames/restaurant/PlateController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/sidegames/restaurant/CustomerController.h"
#include "game/sidegames/restaurant/IngredientsController.h"
#include "game/sidegames/restaurant/MainGameController.h"
#include "game/sidegames/restaurant/RestaurantPointer.h"
#include "game/sidegames/restaurant/RestaurantSound.h"
#include "game/sidegames/restaurant/TextMeshController.h"
#include "game/sidegames/restaurant/TrashBinController.h"

namespace game::sidegames {

using engine::GameObject;
using Round = MainGameController;

void PlateController::Start() {
  canDeliverOrder = true;
  initialPosition = transform()->position();
  trashbin = GameObject::FindWithTag("trashbin");
}

void PlateController::Update() { manageDeliveryDrag(); }

void PlateController::manageDeliveryDrag() {
  GameObject* hit = RestaurantPointer::PressHit();
  if (!hit || !hit->CompareTag("serverPlate") || hit->name() != gameObject()->name() ||
      IngredientsController::itemIsInHand)
    return;
  StartRoutine(createDeliveryPackage());
}

engine::Routine PlateController::createDeliveryPackage() {
  for (;;) {
    // Checked again on every pass, before the plate moves, so an empty plate stays where it is.
    if (!canDeliverOrder || Round::deliveryQueueItems <= 0) co_return;
    RestaurantPointer::Follow(*transform());
    _Pos = transform()->position();
    RestaurantPointer::SetAlpha(gameObject(), 0.5f);
    if (RestaurantPointer::Released()) {
      CustomerController* receiver = nullptr;
      const auto customers = GameObject::FindGameObjectsWithTag("customer");
      for (GameObject* obj : customers)
        if (auto* c = obj->GetComponent<CustomerController>(); c && c->isCloseEnoughToDelivery) receiver = c;
      if (receiver) {
        // Copied before the call, so nothing receiveOrder does to the round's queue can alter the
        // list being handed over.
        const std::vector<int> ids = Round::deliveryQueueItemsContent;
        for (std::size_t j = 0; j < ids.size(); ++j)
          engine::Log::Info("Delivery Items ID " + std::to_string(j) + " = " + std::to_string(ids[j]));
        receiver->receiveOrder(ids);
        EmptyPlate();
      }
      resetPosition();
      // With customers present the loop waits one more frame and ends at the check on top, as long
      // as canDeliverOrder is still off.
      if (customers.empty()) co_return;
    }
    co_await engine::NextFrame{};
  }
}

void PlateController::EmptyPlate() {
  Round::deliveryQueueItems = 0;
  Round::deliveryQueueIsFull = false;
  Round::deliveryQueueItemsContent.clear();
  for (GameObject* item : GameObject::FindGameObjectsWithTag("deliveryQueueItem")) engine::Destroy(item);
}

void PlateController::resetPosition() {
  auto* bin = trashbin ? trashbin->GetComponent<TrashBinController>() : nullptr;
  // The bin measured this flag while the plate was being dragged, so it is read before the plate
  // jumps home. The loss does not depend on how much was on the plate: 3 items cost the same as 1.
  if (bin && bin->isCloseEnoughToTrashbin) {
    playSfx(trashSfx);
    Round::totalMoneyMade -= Round::globalTrashLoss;
    TextMeshController::Spawn(money3dText, trashbin->transform()->position() + engine::Vector3{0, 0, -0.8f},
                              "- $" + std::to_string(Round::globalTrashLoss));
    EmptyPlate();
  }
  engine::Log::Info("Back to where we belong");
  transform()->SetPosition(initialPosition);
  RestaurantPointer::SetAlpha(gameObject(), 1);
  canDeliverOrder = false;
  StartRoutine(reactivate());
}

engine::Routine PlateController::reactivate() {
  co_await engine::WaitForSeconds{0.25};
  canDeliverOrder = true;
}

void PlateController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames
