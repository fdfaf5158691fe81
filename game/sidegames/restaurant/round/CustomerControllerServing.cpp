// The customer's serving side: range checks, what it receives, its payment
// and its walk off.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/counter/ProductManager.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Vector3;

// A missing object counts as 1e9 away, so the range checks that use this simply fail and need no
// null test of their own.
float DistanceTo(const engine::Ref<GameObject>& a, const engine::Ref<GameObject>& b) {
  if (!a || !b) return 1e9f;
  return Vector3::Distance(a->transform()->position(), b->transform()->position());
}

// Pay for each add-on the player has bought in the restaurant's shop.
int AddOnBonus() {
  // The bonuses add up: all three items give 2 + 5 + 8 = 15. Only a stored value of exactly 1
  // counts as bought.
  int bonus = 0;
  if (engine::PlayerPrefs::GetInt("shopItem-1") == 1) bonus += 2;
  if (engine::PlayerPrefs::GetInt("shopItem-2") == 1) bonus += 5;
  if (engine::PlayerPrefs::GetInt("shopItem-3") == 1) bonus += 8;
  return bonus;
}

// Eases from 0 to 1 with a slow start and end: 0.25 gives 0.1875 - 0.03125 = 0.15625. The clamp
// lets callers step past 1 and still land exactly on 1.
float Smooth(float t) {
  const float u = std::clamp(t, 0.f, 1.f);
  return 3 * u * u - 2 * u * u * u;
}

}  // namespace

// Runs the range checks for whatever may be delivered now. Settling here serves customers who
// wanted a drink too: plate and drink may come in either order, and the pay follows once both
// flags are set. The isLeaving test keeps a later frame from paying again.
void CustomerController::LateUpdate() {
  if (round && round->canDeliverOrder()) checkDistanceToDelivery();
  if (round && round->canDeliverCandy()) checkDistanceToCandy();
  if (round && round->canDeliverSideRequest() && customerSideReq >= 0) checkDistanceToSideRequest();
  if (mainOrderIsFulfilled && sideRequestIsFulfilled && !isLeaving) settle();
}

// The plate may be near the customer or its bubble; either distance under 1 is enough. Exactly 1
// is out of range.
void CustomerController::checkDistanceToDelivery() {
  engine::Ref<GameObject> self = gameObject();
  distanceToDelivery = DistanceTo(self, deliveryPlate);
  frameDistanceToDelivery = DistanceTo(requestBubble, deliveryPlate);
  isCloseEnoughToDelivery = distanceToDelivery < 1 || frameDistanceToDelivery < 1;
  Tint(isCloseEnoughToDelivery);
}

void CustomerController::checkDistanceToCandy() {
  // Looked up only while the reference is empty, so a candy that appears later is still found.
  // Until then the distance is 1e9 and the candy is out of range.
  if (!deliveryCandy) deliveryCandy = GameObject::FindWithTag("deliveryCandy");
  distanceToCandy = DistanceTo(gameObject(), deliveryCandy);
  isCloseEnoughToCandy = distanceToCandy < 2;
  Tint(isCloseEnoughToCandy);
}

void CustomerController::checkDistanceToSideRequest() {
  if (!deliverySideRequest) deliverySideRequest = GameObject::FindWithTag("deliverySideRequest");
  distanceToSideRequest = DistanceTo(gameObject(), deliverySideRequest);
  frameDistanceToSideRequest = DistanceTo(requestBubble, deliverySideRequest);
  // The drink has a wider reach than the plate, 2 instead of 1, again measured from the customer
  // or from its bubble.
  isCloseEnoughToSideRequest = distanceToSideRequest < 2 || frameDistanceToSideRequest < 2;
  Tint(isCloseEnoughToSideRequest);
}

// Each check writes the colour again, so the customer turns white at the next check after the item
// moves away.
void CustomerController::Tint(bool close) {
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>())
    r->material().color = close ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white();
}

void CustomerController::receiveOrder(const std::vector<int>& ingredients) {
  // Compares the whole list, so count and order both matter: for a wanted 3, 1 a plate with 1, 3
  // is wrong, and so is 3 alone.
  if (ingredients == productIngredientsIDs)
    orderIsCorrect();
  else
    OrderIsIncorrect();
}

void CustomerController::orderIsCorrect() {
  Log::Info("Order is correct.");
  // With no drink wanted the plate completes the visit and is paid at once. Otherwise only the
  // plate's part is marked done and its pictures hidden, and LateUpdate pays when the drink has
  // come as well.
  if (customerSideReq < 0) {
    settle();
    return;
  }
  if (productImage) productImage->SetActive(false);
  for (auto& icon : helperIngredients)
    if (icon) icon->SetActive(false);
  mainOrderIsFulfilled = true;
  playSfx(receivedSomethingGoodSfx);
}

// Shared by the wrong plate and the wrong drink. It never reaches settle(), so the customer walks
// off without paying.
void CustomerController::OrderIsIncorrect() {
  Log::Info("Order is not correct.");
  moodIndex = 3;
  playSfx(orderIsNotOkSfx);
  StartRoutine(leave());
}

void CustomerController::receiveSideRequest(int id) {
  Log::Info(gameObject()->name() + " received a side-request, ID: " + std::to_string(id - 1) +
            " - Original request ID was: " + std::to_string(customerSideReq));
  // Incoming ids are one higher than the stored request: a customer wanting 1 accepts 2. The
  // second test is needed because with no request, -1, an id of 0 would otherwise match.
  if (id != customerSideReq + 1 || customerSideReq < 0) {
    OrderIsIncorrect();
    return;
  }
  if (sideReq) sideReq->SetActive(false);
  playSfx(receivedSomethingGoodSfx);
  sideRequestIsFulfilled = true;
}

void CustomerController::receiveCandy() {
  Log::Info(gameObject()->name() + " received a candy!");
  playSfx(receivedSomethingGoodSfx);
  fillCustomerPatience();
}

// Refills the patience and puts the bar back to full width at its origin. Pay is not affected,
// since settle() works from creationTime and not from currentCustomerPatience.
void CustomerController::fillCustomerPatience() {
  currentCustomerPatience = customerPatience;
  if (!patienceBarFG) return;
  engine::Transform* bar = patienceBarFG->transform();
  Vector3 s = bar->localScale();
  bar->SetLocalScale({1, s.y, s.z});
  Vector3 p = bar->localPosition();
  bar->SetLocalPosition({0, p.y, p.z});
}

void CustomerController::settle() {
  moodIndex = 2;
  // Negative when the customer was served later than customerPatience seconds after creationTime;
  // that lowers the pay until the clamp below stops it at zero.
  const float left = customerPatience - (float(engine::Time::time()) - creationTime);
  // With 30 patience, 12.5 seconds leave 17.5, which becomes 18, while 13.5 seconds leave 16.5,
  // which becomes 16.
  const int rounded = int(std::nearbyint(left));  // halves to the even neighbour
  // customerNeeds must be a valid index here, as it is not checked. An empty slot or a product
  // without a ProductManager just adds no price.
  const ProductManager* product =
      availableProducts[customerNeeds] ? availableProducts[customerNeeds]->GetComponent<ProductManager>() : nullptr;
  // A customer served right never takes money: a long wait pays nothing for patience.
  const int pay = std::max(0, rounded + (product ? product->price : 0) + AddOnBonus());
  if (round) round->ChangeMoney(pay);
  TextMeshController::Spawn(money3dText, transform()->position() + Vector3{0, 0, -0.8f}, "$" + std::to_string(pay));
  Log::Info("FinalMoney: " + std::to_string(pay));
  playSfx(orderIsOkSfx);
  StartRoutine(leave());
}

engine::Routine CustomerController::leave() {
  // The routine runs up to its first wait inside StartRoutine, so isLeaving is already true when
  // the caller goes on. Later calls end here, which keeps a customer from walking off twice.
  if (isLeaving) co_return;
  isLeaving = true;
  StartRoutine(animate(0, patienceBarBG, 0.7f, 0.8f));
  co_await engine::WaitForSeconds{0.3};
  StartRoutine(animate(0, requestBubble, 0.75f, 0.95f));
  co_await engine::WaitForSeconds{0.4};
  // The walk starts 0.7 seconds after the call, whether or not the bubble has finished shrinking.
  // From a seat at x -6 with speed 3 it takes 16 / 3, about 5.3 seconds.
  while (transform()->position().x < 10) {
    Vector3 p = transform()->position();
    p.x += float(engine::Time::deltaTime()) * speed;
    p.y = WalkHeight(engine::Time::time());
    transform()->SetPosition(p);
    co_await engine::NextFrame{};
  }
  // The seat is given back only at the end of the walk, so no new customer is sent to it while
  // this one is still on its way out.
  if (gameController)
    if (auto* round = gameController->GetComponent<MainGameController>())
      if (mySeat >= 0 && mySeat < int(round->availableSeatForCustomers.size()))
        round->availableSeatForCustomers[mySeat] = true;
  engine::Destroy(gameObject());
}

// Changes only the x scale, in two steps: from in to out in about 0.1 seconds, then from out down
// to 0.01 in about 0.5 seconds, after which the target is hidden.
engine::Routine CustomerController::animate(float, engine::Ref<GameObject> target, float in, float out) {
  if (!target) co_return;
  for (float t = 0; t <= 1;) {
    t += float(engine::Time::deltaTime()) * 10;
    const float s = Smooth(t);
    // The target can be destroyed while the routine waits for the next frame, so it is tested
    // again on each pass before use.
    if (!target) co_return;
    Vector3 scale = target->transform()->localScale();
    target->transform()->SetLocalScale({out * s + in * (1 - s), scale.y, scale.z});
    co_await engine::NextFrame{};
  }
  for (float r = 0; r <= 1;) {
    r += float(engine::Time::deltaTime()) * 2;
    const float s = Smooth(r);
    if (!target) co_return;
    Vector3 scale = target->transform()->localScale();
    const float x = 0.01f * s + out * (1 - s);
    target->transform()->SetLocalScale({x, scale.y, scale.z});
    // The last pass has r above 1, where Smooth returns exactly 1 and x is exactly 0.01, so the
    // target does get hidden.
    if (x <= 0.01f) target->SetActive(false);
    co_await engine::NextFrame{};
  }
}

void CustomerController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
