/*
 * Marks the character that enters as standing in this zone, unmarks it on leaving, and raises
 * onActivated when triggered while enabled.
 */
#include "engine/platformer/ButtonActivatedZone.h"

#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"

namespace engine::platformer {

void ButtonActivatedZone::TriggerButtonAction() {
  if (isActiveAndEnabled()) onActivated.Invoke();
}

void ButtonActivatedZone::OnTriggerEnter2D(Collider2D& other) {
  if (auto* c = other.GetComponentInParent<Character>()) {
    c->inButtonActivatedZone = true;
    c->buttonActivatedZone = this;
  }
}

void ButtonActivatedZone::OnTriggerExit2D(Collider2D& other) {
  auto* c = other.GetComponentInParent<Character>();
  // Where zones overlap, the last one entered owns the mark, so leaving an earlier one must not
  // clear it.
  if (c && c->buttonActivatedZone.Get() == this) {
    c->inButtonActivatedZone = false;
    c->buttonActivatedZone = nullptr;
  }
}

}  // namespace engine::platformer
