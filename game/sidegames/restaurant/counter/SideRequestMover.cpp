/*
 * Carries a drink from its bin to a customer. A ready drink follows the pointer once and on
 * release is either received or lost. One that must be made is first dropped on the coffee maker,
 * where a routine runs the making time, and can then be picked up for a second carry with its own
 * routine. Update chooses the stage from needsProcess, processFlag, isProcessed and isFinished,
 * while the maker's isEmpty flag keeps a second cup out until the first has left for good.
 */
#include "game/sidegames/restaurant/counter/SideRequestMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/counter/CoffeeMakerController.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;

bool InHand() { return RestaurantPointer::InHand(); }

// The last customer, in search order, that has the drink in reach.
CustomerController* Receiver(const std::vector<GameObject*>& customers) {
  CustomerController* receiver = nullptr;
  for (GameObject* obj : customers)
    if (auto* c = obj->GetComponent<CustomerController>(); c && c->isCloseEnoughToSideRequest) receiver = c;
  return receiver;
}

}  // namespace

void SideRequestMover::setMaterial(const std::shared_ptr<engine::Material>& material) {
  if (auto* r = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
    RestaurantLook::Apply(*r, material);
}

void SideRequestMover::Start() {
  // A picture in a customer's bubble shows the drink made and is not for carrying.
  if (GetComponentInParent<CustomerController>(true)) {
    // Index 1 is the look of the finished drink. A drink with fewer than two materials keeps the
    // picture it came with.
    if (beforeAfterMat.size() > 1) setMaterial(beforeAfterMat[1]);
    SetEnabled(false);
    return;
  }
  isFinished = false;
  canGetDragged = true;
  minDeliveryDistance = 1.0f;
  processorMachine = GameObject::FindWithTag("coffeeMaker");
  target = processorMachine;
}

void SideRequestMover::Update() {
  if (engine::Input::GetMouseButton(0) && canGetDragged) followInputPosition();
  const bool released = RestaurantPointer::Released();
  if (released && !needsProcess && !isFinished) {
    // Ends the first carry for good: without this the drink would jump to the pointer at the next
    // press anywhere.
    canGetDragged = false;
    SetCanDeliver(false);
    checkCorrectPlacement();
    return;
  }
  // Taken once. After the drop, isFinished and processFlag keep a released pointer from placing
  // the cup again while it is being made.
  if (released && needsProcess && !isFinished && !processFlag) {
    canGetDragged = false;
    checkCorrectPlacementOnProcessor();
    return;
  }
  if (!needsProcess) return;
  // The hand must be empty, so a finished cup waits on the maker while something else is carried.
  if (isProcessed && !InHand()) manageSecondDrag();
  if (target && (!processFlag || isProcessed)) changeTargetsColor(target.Get());
}

void SideRequestMover::followInputPosition() {
  RestaurantPointer::Follow(*transform());
  _Pos = transform()->position();
}

void SideRequestMover::checkCorrectPlacement() {
  // The drink is destroyed whether or not a customer took it, so one dropped beside the customers
  // is lost.
  if (CustomerController* c = Receiver(GameObject::FindGameObjectsWithTag("customer"))) c->receiveSideRequest(sideReqID);
  engine::Destroy(gameObject());
}

void SideRequestMover::checkCorrectPlacementOnProcessor() {
  auto* maker = processorMachine ? processorMachine->GetComponent<CoffeeMakerController>() : nullptr;
  // An occupied maker accepts no second cup; the new one is destroyed and the maker's highlight is
  // cleared.
  if (!maker || !maker->isEmpty) {
    engine::Destroy(gameObject());
    RestaurantPointer::SetColor(processorMachine.Get(), engine::Color::white());
    return;
  }
  isFinished = true;
  // The distance includes depth: the cup is carried at z = -0.5 and the maker stands at -0.6. An
  // offset of 0.8 and 0.5 gives about 0.95 and lands; 0.8 and 0.6 gives about 1.005 and misses.
  if (RestaurantPointer::Distance(processorMachine.Get(), gameObject()) < minDeliveryDistance) {
    SitOnMaker(0.15f, -0.45f);
    RestaurantPointer::SetColor(processorMachine.Get(), engine::Color::white());
    // Shrinks the cup to two thirds. This is done here and not in SitOnMaker, which runs again
    // after every failed carry and would shrink it further each time.
    const engine::Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x / 1.5f, s.y / 1.5f, s.z / 1.5f});
    StartRoutine(processRawSideReq());
  } else {
    engine::Destroy(gameObject());
  }
}

void SideRequestMover::SitOnMaker(float dx, float dy) {
  if (!processorMachine) return;
  const engine::Vector3 m = processorMachine->transform()->position();
  transform()->SetParent(processorMachine->transform(), true);
  transform()->SetPosition({m.x + dx, m.y + dy, m.z - 0.1f});
}

// For a cup that leaves the maker for good. A cup put back after a failed carry does not come
// through here, so the maker stays occupied.
void SideRequestMover::FreeMaker() {
  if (auto* maker = processorMachine ? processorMachine->GetComponent<CoffeeMakerController>() : nullptr)
    maker->isEmpty = true;
  RestaurantPointer::SetColor(processorMachine.Get(), engine::Color::white());
}

engine::Routine SideRequestMover::processRawSideReq() {
  processFlag = true;
  isProcessed = false;
  isProcessing = true;
  const float makeTime = CoffeeMakerController::processTimer;
  auto* maker = processorMachine ? processorMachine->GetComponent<CoffeeMakerController>() : nullptr;
  if (maker) {
    maker->isOn = true;
    maker->isEmpty = false;
    maker->playSfx();
  }
  float t = 0;
  while (t < 1) {
    // t is the finished share of the making time: with a makeTime of 2 s, a frame of 0.1 s adds
    // 0.05, so 20 such frames finish the drink.
    t += float(engine::Time::deltaTime()) / makeTime;
    co_await engine::NextFrame{};
  }
  isProcessed = true;
  isProcessing = false;
  // PickUp in manageSecondDrag asks for this tag, so the cup can be lifted from now on. The maker
  // is switched off below but not marked empty, as the cup still sits on it.
  gameObject()->SetTag("sideRequest");
  if (processorMachine)
    if ((maker = processorMachine->GetComponent<CoffeeMakerController>())) maker->isOn = false;
  if (beforeAfterMat.size() > 1) setMaterial(beforeAfterMat[1]);
  target = nullptr;
}

void SideRequestMover::SetCanDeliver(bool can) {
  if (round) round->SetCanDeliverSideRequest(can);
}

void SideRequestMover::manageSecondDrag() {
  if (!RestaurantPointer::PickUp(*gameObject(), "sideRequest")) return;
  // Must be cleared before the routine starts. The hand is already emptied in the frame of the
  // release, so with a target set the loop would end at its first check and the drop would never
  // be handled.
  target = nullptr;
  StartRoutine(followInputTimeIndependent());
}

engine::Routine SideRequestMover::followInputTimeIndependent() {
  for (;;) {
    if (!InHand() && target) co_return;
    gameObject()->SetTag("deliverySideRequest");
    SetCanDeliver(true);
    RestaurantPointer::Follow(*transform());
    if (RestaurantPointer::Released()) {
      const auto customers = GameObject::FindGameObjectsWithTag("customer");
      // With no customer present the cup is thrown away and the maker freed, instead of the cup
      // going back.
      if (customers.empty()) {
        SetCanDeliver(false);
        FreeMaker();
        engine::Destroy(gameObject());
        co_return;
      }
      if (CustomerController* c = Receiver(customers)) {
        c->receiveSideRequest(sideReqID);
        FreeMaker();
        SetCanDeliver(false);
        engine::Destroy(gameObject(), 0.05);
        co_return;
      }
      // Nobody took it: the old tag makes the cup liftable again, and it returns to the maker,
      // which has stayed occupied during the carry.
      gameObject()->SetTag("sideRequest");
      SetCanDeliver(false);
      target = processorMachine;
      SitOnMaker(0.35f, -0.35f);
      // Over with this carry even when the next press comes in the very
      // next frame: that one starts its own.
      co_await engine::NextFrame{};
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void SideRequestMover::changeTargetsColor(GameObject* to) {
  // Colours the maker only while something is in hand. During the second carry the target is null,
  // so the maker is not highlighted then.
  if (!InHand() || !to) return;
  RestaurantPointer::Highlight(to, RestaurantPointer::Distance(to, gameObject()) < 1.0f);
}

}  // namespace game::sidegames::restaurant
