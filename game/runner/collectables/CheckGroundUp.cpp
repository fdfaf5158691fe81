/*
 * Switches the parent monkey's collider between solid and trigger as this sensor meets and leaves
 * other colliders. Entry is filtered by the monkey's state, by sliding and by relative height.
 * Exit restores the solid collider unless triggerCheckDownTrigger is still set.
 */
#include "game/runner/collectables/CheckGroundUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::collectables {

using State = player::MonkeyController2D::State;

void CheckGroundUp::Awake() {
  if (auto* parent = transform()->parent())
    player = parent->gameObject()->GetComponent<player::MonkeyController2D>();
}

void CheckGroundUp::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!player || other.CompareTag("Finish")) return;
  State s = player->state;
  if (s != State::jumped && s != State::climbUp && s != State::wasted) return;
  engine::Transform* ref = other.transform();
  // A child named TriggerPositionDown, where present, supplies the height to compare instead of
  // the object's own origin.
  if (ref->childCount() > 0)
    if (auto* down = ref->Find("TriggerPositionDown")) ref = down;
  if (player->isSliding) return;
  bool above = ref->position().y > player->transform()->position().y;
  // A reference point above the monkey is enough by itself; one level with it or lower counts only
  // while both down checks are clear.
  if (above || (!player->triggerCheckDownTrigger && !player->triggerCheckDownBehind))
    if (auto* own = player->GetComponent<engine::Collider2D>()) own->SetIsTrigger(true);
}

void CheckGroundUp::OnTriggerExit2D(engine::Collider2D& /*other*/) {
  if (!player) return;
  auto* own = player->GetComponent<engine::Collider2D>();
  if (own && own->isTrigger() && !player->triggerCheckDownTrigger) own->SetIsTrigger(false);
}

}  // namespace game::runner::collectables
