/*
 * Runs the candy station: it hands out candies to drag, sells more when the stock is out and shows
 * the count. A press on the candy creates a copy that carries a pointer back to this station, and
 * a press on the buy button goes to BuyMore. The stock starts at 5 on each Awake and is not saved.
 * Update handles the press first, so the label already counts candies bought in the same frame.
 */
#include "game/sidegames/restaurant/counter/CandyController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/sidegames/restaurant/counter/CandyMover.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"

namespace game::sidegames::restaurant {

using engine::GameObject;

void CandyController::Awake() {
  availableCandy = 5;
  canCreate = true;
  canBuyCandy = false;
}

// The round has set itself up by now: a level without candy has no station.
void CandyController::Start() {
  if (round) round->SetCanDeliverCandy(false);
  if (!round || !round->canUseCandy()) gameObject()->SetActive(false);
}

void CandyController::Update() {
  managePlayerDrag();
  updateAvailableCandies();
  const bool inStock = availableCandy >= 1;
  RestaurantPointer::SetAlpha(ingameCandyIcon.Get(), inStock ? 1 : 0.5f);
  // Set after updateAvailableCandies has run, so the buy button appears or goes one frame after
  // the stock changes.
  canBuyCandy = !inStock;
}

void CandyController::managePlayerDrag() {
  GameObject* hit = RestaurantPointer::PressHit();
  if (!hit) return;
  if (hit->CompareTag("candy")) {
    if (!RestaurantPointer::InHand() && availableCandy >= 1) createCandy();
  } else if (hit->CompareTag("buyMoreCandy")) {
    if (round && round->totalMoneyMade() >= 100) BuyMore();
  }
}

void CandyController::BuyMore() {
  engine::Log::Info("Bought 5 candy!");
  availableCandy += 5;
  // candyPrice is for one candy: at 10 each, the five cost 50 and the floating text reads "-$50".
  round->ChangeMoney(-5 * candyPrice);
  playSfx(checkout);
  TextMeshController::Spawn(moneyText, transform()->position() + engine::Vector3{3, 0, 0},
                            "-$" + std::to_string(5 * candyPrice));
}

void CandyController::updateAvailableCandies() {
  if (availableCandyText)
    if (auto* label = availableCandyText->GetComponent<engine::TextMesh>())
      label->text = "x" + std::to_string(availableCandy);
  if (buyMoreCandyBtn && buyMoreCandyBtn->activeSelf() != canBuyCandy) buyMoreCandyBtn->SetActive(canBuyCandy);
}

void CandyController::createCandy() {
  // The stock stays untouched in this method; a candy picked up is still counted until UseOne is
  // called.
  if (!canCreate || !round || round->gameIsFinished() || !candyGO) return;
  engine::Vector3 at = transform()->position();
  at.z -= 1;
  GameObject* candy = engine::Instantiate(candyGO.Get(), at, engine::Quaternion::Euler(180, 180, 0));
  candy->SetName("DeliveryCandy");
  candy->SetTag("deliveryCandy");
  round->SetCanDeliverCandy(true);
  if (auto* mover = candy->GetComponent<CandyMover>()) mover->station = this;
  // With its collider off, the carried candy cannot catch the pointer's ray in place of what lies
  // behind it.
  if (auto* c = candy->GetComponent<engine::Collider>()) c->SetEnabled(false);
  candy->transform()->SetLocalScale({1.3f, 1.3f, 0.001f});
  playSfx(itemPick);
  // Blocks a second candy until reactivate has waited delayTime; TakeInHand separately marks the
  // hand as full.
  canCreate = false;
  RestaurantPointer::TakeInHand();
  StartRoutine(reactivate());
}

// Stops at 0, so a call with no stock left cannot make the count negative.
void CandyController::UseOne() { availableCandy = std::max(0, availableCandy - 1); }

engine::Routine CandyController::reactivate() {
  co_await engine::WaitForSeconds{delayTime};
  canCreate = true;
}

void CandyController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
