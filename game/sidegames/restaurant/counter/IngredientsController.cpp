/*
 * Turns a press on the bin into a carried ingredient. The press is matched to this bin, the
 * template is cloned as a ready or a raw item, and the clone's ProductMover takes over from there.
 * canCreate stays false from the hand-out until the reactivate routine has waited out delayTime.
 */
#include "game/sidegames/restaurant/counter/IngredientsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/counter/ProductMover.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"

namespace game::sidegames::restaurant {

constexpr int kInHandOrder = 48;

// Replaces a delayTime set before Start.
void IngredientsController::Start() { delayTime = 1.0f; }

void IngredientsController::Update() {
  managePlayerDrag();
  RestaurantPointer::EmptyHandOnRelease();
}

void IngredientsController::managePlayerDrag() {
  engine::GameObject* hit = RestaurantPointer::PressHit();
  // The tag alone does not tell the bins apart, so the name must match too.
  if (!hit || !hit->CompareTag("ingredient") || hit->name() != gameObject()->name() || itemIsInHand()) return;
  if (needsProcess)
    createRawIngredient();
  else
    createIngredient();
}

void IngredientsController::createIngredient() {
  if (!canCreate || !round || round->gameIsFinished() || round->deliveryQueueIsFull()) return;
  engine::GameObject* item = HandOut("", "deliveryQueueItem");
  if (!item) return;
  // Only the ready item loses its collider here. A raw one has to be picked up again from the
  // grill, and ProductMover switches its collider off once it is stacked.
  if (auto* c = item->GetComponent<engine::Collider>()) c->SetEnabled(false);
}

// A full delivery queue does not stop a raw item, as it goes to the grill first and not to the
// plate.
void IngredientsController::createRawIngredient() {
  if (!canCreate || !round || round->gameIsFinished()) return;
  HandOut("-RAW", "rawIngredient");
}

engine::GameObject* IngredientsController::HandOut(const std::string& suffix, const std::string& tag) {
  const int index = factoryID - 1;
  // Ids count from 1, so factoryID 4 takes entry 3. A bad id or an empty entry returns before
  // canCreate changes, and no cooldown starts.
  if (index < 0 || index >= int(ingredientsArray.size()) || !ingredientsArray[index]) return nullptr;
  canCreate = false;
  RestaurantPointer::TakeInHand();
  const engine::GameObject* tpl = ingredientsArray[index].Get();
  engine::Vector3 at = transform()->position();
  at.z -= 1;
  engine::GameObject* item = engine::Instantiate(tpl, at, engine::Quaternion::Euler(90, 180, 0));
  // ProductMover cuts the last four characters off after cooking, the length of "-RAW", so a new
  // suffix must keep that length.
  item->SetName(tpl->name() + suffix);
  SafeSetTag(*item, tag);
  if (auto* mover = item->GetComponent<ProductMover>()) {
    mover->round = round;
    mover->factoryID = factoryID;
    mover->needsProcess = needsProcess;
  }
  // Sized for the counter's drawings; laid flat, y runs into the screen.
  item->transform()->SetLocalScale({2.9f, 1, 2.5f});
  // Carried over the plate and its stack.
  for (auto* r : item->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->sortingOrder = kInHandOrder;
  playSfx(itemPick);
  StartRoutine(reactivate());
  return item;
}

void IngredientsController::SafeSetTag(engine::GameObject& obj, const std::string& tag) {
  RestaurantPointer::SafeSetTag("IngredientsController", obj, tag);
}

engine::Routine IngredientsController::reactivate() {
  co_await engine::WaitForSeconds{delayTime};
  canCreate = true;
}

void IngredientsController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
