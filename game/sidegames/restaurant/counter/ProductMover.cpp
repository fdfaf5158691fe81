/*
 * Takes an ingredient from the hand to the plate, by way of the grill if it is raw. A ready one is
 * stacked or destroyed at its first release. A raw one that lands on a free grill starts a routine
 * that cooks, warms and finally burns it, and a later press starts a carry routine to the plate
 * or, once burnt, to the bin. target names the current destination, and the carry routines stop
 * when it no longer fits. The grill's flags are written here, and so is the round's queue when a
 * layer is stacked.
 */
#include "game/sidegames/restaurant/counter/ProductMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/counter/GrillController.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"
#include "game/sidegames/restaurant/counter/TrashBinController.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Vector3;
bool InHand() { return RestaurantPointer::InHand(); }

// Gives null for an unset reference as well as for a missing component, so callers need a single
// test.
template <class T>
T* On(const engine::Ref<GameObject>& obj) {
  return obj ? obj->GetComponent<T>() : nullptr;
}

float Dt() { return float(engine::Time::deltaTime()); }

}  // namespace

void ProductMover::Start() {
  // A picture in a customer's bubble is not for carrying.
  if (GetComponentInParent<CustomerController>(true)) {
    // Returns before any target is looked up, and the disabled component gets no updates.
    SetEnabled(false);
    return;
  }
  isFinished = false;
  canGetDragged = true;
  minDeliveryDistance = 1.0f;
  processFlag = isProcessed = isOverburned = isProcessing = false;
  serverPlate = GameObject::FindWithTag("serverPlate");
  grill = GameObject::FindWithTag("grill");
  trashBin = GameObject::FindWithTag("trashbin");
  target = needsProcess ? grill : serverPlate;
  if (needsProcess) SetLook(0);
}

void ProductMover::Update() {
  if (engine::Input::GetMouseButton(0) && canGetDragged) followInputPosition();
  const bool released = RestaurantPointer::Released();
  // isFinished limits both release branches to the first drop; later carries from the grill are
  // handled by their own routines.
  if (released && !isFinished && !needsProcess) {
    canGetDragged = false;
    checkCorrectPlacement();
    return;
  }
  if (released && !isFinished && needsProcess) {
    canGetDragged = false;
    checkCorrectPlacementOnProcessor();
    return;
  }
  // A cooked or burnt item stays on the grill while the plate is full or the hand is occupied.
  if (needsProcess && round && !round->deliveryQueueIsFull() && !InHand()) {
    if (isProcessed && !isOverburned) manageSecondDrag();
    if (isProcessed && isOverburned) manageDiscard();
  }
  // Highlights the target on the first carry and again once the item is cooked and bound for the
  // plate, but not while it cooks.
  if (!processFlag || (isProcessed && target == serverPlate)) changeTargetsColor(target.Get());
}

void ProductMover::followInputPosition() {
  RestaurantPointer::Follow(*transform());
  _Pos = transform()->position();
}

void ProductMover::checkCorrectPlacement() {
  isFinished = true;
  if (RestaurantPointer::Distance(serverPlate.Get(), gameObject()) < minDeliveryDistance)
    StackOnPlate();
  else
    engine::Destroy(gameObject());
}

void ProductMover::checkCorrectPlacementOnProcessor() {
  auto* g = On<GrillController>(grill);
  if (!g) {
    engine::Destroy(gameObject());
    return;
  }
  // Tested before the distance, so with the grill occupied a raw item is lost wherever it is
  // dropped.
  if (!g->isEmpty) {
    engine::Destroy(gameObject());
    RestaurantPointer::SetColor(grill.Get(), engine::Color::white());
    return;
  }
  isFinished = true;
  if (RestaurantPointer::Distance(grill.Get(), gameObject()) < 1.0f) {
    BackOnGrill();
    RestaurantPointer::SetColor(grill.Get(), engine::Color::white());
    StartRoutine(processRawIngredient());
  } else {
    engine::Destroy(gameObject());
  }
}

// Serves the first landing and the return from a missed carry. Setting target to the grill also
// tells a carry routine that its destination is void.
void ProductMover::BackOnGrill() {
  target = grill;
  if (!grill) return;
  const Vector3 g = grill->transform()->position();
  transform()->SetParent(grill->transform(), true);
  transform()->SetPosition({g.x, g.y + 0.75f, g.z - 0.1f});
}

void ProductMover::StackOnPlate() {
  if (!serverPlate || !round) return;
  // The count before this layer is added, so it must be read ahead of Stack. For the third layer k
  // is 2: it sits 0.7 higher than the plate, 0.5 nearer in z, and is drawn at base + 3.
  const int k = round->deliveryQueueItems();
  const Vector3 p = serverPlate->transform()->position();
  transform()->SetParent(serverPlate->transform(), true);
  transform()->SetPosition({p.x, p.y + 0.35f * k, p.z - (0.2f * k + 0.1f)});
  // Each layer is drawn over the plate and the layers below it.
  const auto* plateLook = serverPlate->GetComponent<engine::SpriteRenderer>();
  const int base = plateLook ? plateLook->sortingOrder : 0;
  for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->sortingOrder = base + 1 + k;
  round->Stack(factoryID);
  RestaurantPointer::SetColor(serverPlate.Get(), engine::Color::white());
  SetEnabled(false);
}

void ProductMover::SetLook(int index) {
  // With too few materials the current look simply stays.
  if (index >= int(beforeAfterMat.size())) return;
  if (auto* r = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
    RestaurantLook::Apply(*r, beforeAfterMat[index]);
}

// Runs through cooking, keeping warm and burning. t and w are fractions of their phase: with 3
// seconds of cooking, a frame of 0.3 seconds adds 0.1 to t.
engine::Routine ProductMover::processRawIngredient() {
  processFlag = true;
  isProcessed = false;
  isOverburned = false;
  isProcessing = true;
  // Both times are read once, so a later change of the static timers affects only ingredients that
  // start afterwards.
  const float cookTime = GrillController::grillTimer;
  const float keepWarmTime = GrillController::grillKeepWarmTimer;
  auto* g = On<GrillController>(grill);
  if (g) {
    g->isEmpty = false;
    g->playSfx(g->frySfx);
  }
  float t = 0;
  while (t < 1) {
    t += Dt() / cookTime;
    co_await engine::NextFrame{};
  }
  isProcessing = false;
  isProcessed = true;
  isOverburned = false;
  // Fetched again because frames have passed since the first lookup and the grill may be gone.
  g = On<GrillController>(grill);
  if (g) {
    g->isWarm = true;
    g->playSfx(g->readySfx);
  }
  // From here on manageSecondDrag can pick it up, as it asks for this tag.
  gameObject()->SetTag("ingredient");
  std::string name = gameObject()->name();
  // Drops the four characters of "-RAW": "Meat-RAW" becomes "Meat". A name shorter than four
  // becomes empty.
  gameObject()->SetName(name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string());
  SetLook(1);
  target = serverPlate;
  float w = 0;
  while (w < 1) {
    // The clock stands still while anything is in hand, not just this ingredient.
    if (!InHand()) w += Dt() / keepWarmTime;
    engine::Log::Info("Time to OverBurn: " + engine::Strings::FormatNumber(1 - w));
    co_await engine::NextFrame{};
  }
  // An ingredient stacked in the meantime carries the queue tag and must not turn burnt on the
  // plate.
  if (gameObject()->CompareTag("deliveryQueueItem") || InHand()) co_return;
  isProcessing = false;
  isProcessed = true;
  isOverburned = true;
  SetLook(2);
  if ((g = On<GrillController>(grill))) {
    g->playSfx(g->overburnSfx);
    g->isEmpty = false;
    // Has to be cleared, since the grill's lamp puts warm ahead of burnt.
    g->isWarm = false;
    g->isOverburned = true;
  }
  gameObject()->SetTag("overburnedIngredient");
  target = trashBin;
}

void ProductMover::manageSecondDrag() {
  if (!RestaurantPointer::PickUp(*gameObject(), "ingredient")) return;
  target = serverPlate;
  StartRoutine(followInputTimeIndependent());
}

// One carry from the grill to the plate. A release within 1.0 of the plate stacks the item, and a
// miss puts it back on the grill, where it can be pressed again.
engine::Routine ProductMover::followInputTimeIndependent() {
  for (;;) {
    if (!InHand() && target != serverPlate) co_return;
    RestaurantPointer::Follow(*transform());
    if (RestaurantPointer::Released()) {
      if (RestaurantPointer::Distance(target.Get(), gameObject()) <= 1.0f) {
        engine::Log::Info("Landed on Plate in: " + engine::Strings::FormatNumber(engine::Time::time()));
        if (auto* g = On<GrillController>(grill)) g->isEmpty = true, g->isWarm = false;
        // The plate finds its layers by this tag when it is emptied, and the warming routine uses
        // it to skip the burn.
        gameObject()->SetTag("deliveryQueueItem");
        if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
        StackOnPlate();
        co_return;
      }
      BackOnGrill();
      // Over with this carry even when the next press comes in the very
      // next frame: that one starts its own.
      co_await engine::NextFrame{};
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void ProductMover::manageDiscard() {
  if (!RestaurantPointer::PickUp(*gameObject(), "overburnedIngredient")) return;
  target = trashBin;
  StartRoutine(discardIngredient());
}

// The same carry for a burnt item, with the bin as target. The bin's door follows the distance on
// each pass, and the loss is charged only on a release within 1.0.
engine::Routine ProductMover::discardIngredient() {
  for (;;) {
    if (!InHand() && target != trashBin) co_return;
    RestaurantPointer::Follow(*transform());
    const float d = RestaurantPointer::Distance(trashBin.Get(), gameObject());
    auto* bin = On<TrashBinController>(trashBin);
    if (bin) bin->updateDoorState(d <= 1.0f);
    if (RestaurantPointer::Released()) {
      if (d <= 1.0f) {
        if (bin) bin->playSfx(bin->deleteSfx);
        if (round) {
          round->ChangeMoney(-round->globalTrashLoss());
          if (trashBin)
            TextMeshController::Spawn(money3dText, trashBin->transform()->position() + Vector3{0, 0, -0.8f},
                                      "- $" + std::to_string(round->globalTrashLoss()));
        }
        // All three flags are reset: a leftover isOverburned would keep the burnt lamp on over an
        // empty grill.
        if (auto* g = On<GrillController>(grill)) g->isEmpty = true, g->isWarm = false, g->isOverburned = false;
        engine::Destroy(gameObject());
        co_return;
      }
      BackOnGrill();
      // Over with this carry even when the next press comes in the very
      // next frame: that one starts its own.
      co_await engine::NextFrame{};
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void ProductMover::changeTargetsColor(GameObject* to) {
  if (!InHand() || !to) return;
  RestaurantPointer::Highlight(to, RestaurantPointer::Distance(to, gameObject()) < 1.0f);
}

}  // namespace game::sidegames::restaurant
