/*
 * Opens and shuts the trash bin's door as the serving plate comes and goes. Each frame it stores
 * whether the plate is near, and the plate reads that flag when it is dropped.
 */
#include "game/sidegames/restaurant/TrashBinController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/PlateController.h"
#include "game/sidegames/restaurant/RestaurantLook.h"
#include "game/sidegames/restaurant/RestaurantPointer.h"
#include "game/sidegames/restaurant/RestaurantSound.h"

namespace game::sidegames {

void TrashBinController::Start() {
  deliveryPlate = engine::GameObject::FindWithTag("serverPlate");
  isCloseEnoughToTrashbin = false;
  updateDoorState(false);
}

void TrashBinController::Update() {
  // While the plate is resetting, the flag and the door keep their last state.
  if (PlateController::canDeliverOrder) checkDistanceToDelivery();
}

void TrashBinController::checkDistanceToDelivery() {
  // The limit itself is outside: 1.9 opens the door, 2.0 does not.
  isCloseEnoughToTrashbin = RestaurantPointer::Distance(gameObject(), deliveryPlate.Get()) < 2.0f;
  updateDoorState(isCloseEnoughToTrashbin);
}

void TrashBinController::updateDoorState(bool open) {
  const std::size_t index = open ? 1 : 0;
  auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
  // Runs every frame, so an unchanged texture is left alone; a state list too short for the index
  // keeps the current look.
  if (!r || index >= state.size() || r->material().mainTexture == state[index]) return;
  RestaurantLook::SetTexture(*r, state[index]);
}

void TrashBinController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames
