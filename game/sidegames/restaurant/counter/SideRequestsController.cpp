/*
 * Turns a press on a drinks bin into one drink in the player's hand. Update looks for the press
 * each frame, and needsProcess picks the plain or the raw path; both go through HandOut, which
 * makes the object, marks the hand as taken and starts the cooldown. A plain drink also raises the
 * round's canDeliverSideRequest, while a raw one leaves that flag alone. Without a round, or once
 * it has finished, nothing is handed out.
 */
#include "game/sidegames/restaurant/counter/SideRequestsController.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/counter/RestaurantPointer.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/counter/SideRequestMover.h"

namespace game::sidegames::restaurant {

void SideRequestsController::Start() {
  // This overwrites a delay set on the component before Start.
  delayTime = 1.0f;
  if (round) round->SetCanDeliverSideRequest(false);
  if (needsProcess && !beforeAfterMat.empty())
    if (auto* r = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
      RestaurantLook::Apply(*r, beforeAfterMat[0]);
}

void SideRequestsController::Update() { managePlayerDrag(); }

void SideRequestsController::managePlayerDrag() {
  engine::GameObject* hit = RestaurantPointer::PressHit();
  // The tag alone is not enough: a made coffee on the maker carries it too, but its name is
  // "Coffee-RAW" and so does not match the bin "Coffee".
  if (!hit || !hit->CompareTag("sideRequest") || hit->name() != gameObject()->name() ||
      RestaurantPointer::InHand())
    return;
  if (needsProcess)
    createRawSideRequest();
  else
    createSideRequest();
}

void SideRequestsController::createSideRequest() {
  if (!canCreate || !round || round->gameIsFinished()) return;
  engine::GameObject* drink = HandOut("", "deliverySideRequest");
  if (!drink) return;
  round->SetCanDeliverSideRequest(true);
  // A raw drink keeps its collider, since it has to be picked up again from the maker.
  if (auto* c = drink->GetComponent<engine::Collider>()) c->SetEnabled(false);
}

void SideRequestsController::createRawSideRequest() {
  if (!canCreate || !round || round->gameIsFinished()) return;
  if (engine::GameObject* drink = HandOut("-RAW", "rawSideRequest"))
    if (auto* mover = drink->GetComponent<SideRequestMover>()) mover->needsProcess = true;
}

engine::GameObject* SideRequestsController::HandOut(const std::string& suffix, const std::string& tag) {
  // With sideReqID 3 entry 2 is used; 0 gives -1 and is refused. The check comes before the hand
  // and canCreate are touched, so a failed lookup leaves the bin ready.
  const int index = sideReqID - 1;
  if (index < 0 || index >= int(sideRequestsArray.size()) || !sideRequestsArray[index]) return nullptr;
  const engine::GameObject* tpl = sideRequestsArray[index].Get();
  engine::Vector3 at = transform()->position();
  at.z -= 1;
  engine::GameObject* drink = engine::Instantiate(tpl, at, engine::Quaternion::Euler(0, 180, 0));
  drink->SetName(tpl->name() + suffix);
  SafeSetTag(*drink, tag);
  if (auto* mover = drink->GetComponent<SideRequestMover>()) {
    mover->round = round;
    mover->sideReqID = sideReqID;
  }
  playSfx(itemPick);
  canCreate = false;
  RestaurantPointer::TakeInHand();
  StartRoutine(reactivate());
  return drink;
}

void SideRequestsController::SafeSetTag(engine::GameObject& obj, const std::string& tag) {
  RestaurantPointer::SafeSetTag("SideRequestsController", obj, tag);
}

engine::Routine SideRequestsController::reactivate() {
  co_await engine::WaitForSeconds{delayTime};
  canCreate = true;
}

void SideRequestsController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
