/*
 * Shows the trash bin's door open or closed by how near the delivery plate is. While the round
 * lets an order be delivered, each frame measures the distance, stores it as
 * isCloseEnoughToTrashbin and passes that on to the door picture.
 */
#include "game/sidegames/restaurant/counter/TrashBinController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"

namespace game::sidegames::restaurant {

void TrashBinController::Start() {
  deliveryPlate = engine::GameObject::FindWithTag("serverPlate");
  isCloseEnoughToTrashbin = false;
  updateDoorState(false);
}

void TrashBinController::Update() {
  if (round && round->canDeliverOrder()) checkDistanceToDelivery();
}

void TrashBinController::checkDistanceToDelivery() {
  // The limit itself is outside: 1.9 opens the door, 2.0 does not.
  isCloseEnoughToTrashbin = RestaurantPointer::Distance(gameObject(), deliveryPlate.Get()) < 2.0f;
  updateDoorState(isCloseEnoughToTrashbin);
}

void TrashBinController::updateDoorState(bool open) {
  const std::size_t index = open ? 1 : 0;
  auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
  // This runs every frame, so an unchanged picture is skipped rather than loaded again.
  if (!r || index >= state.size() || r->material().mainTexture == state[index]) return;
  RestaurantLook::SetTexture(*r, state[index]);
}

void TrashBinController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
