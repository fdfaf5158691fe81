/*
 * Runs a timed swing: an attack that passes the swing, cooldown and death checks starts a routine
 * that shows the hit area and hides it again after activeTime.
 */
#include "engine/platformer/CharacterMelee.h"

#include "engine/core/Time.h"
#include "engine/platformer/Character.h"

namespace engine::platformer {

void CharacterMelee::Start() {
  if (GameObject* area = damageArea.Get()) area->SetActive(false);
}

void CharacterMelee::Attack() {
  auto* c = GetComponent<Character>();
  if (attacking || Time::time() < nextAttack_ || (c && c->isDead)) return;
  nextAttack_ = Time::time() + cooldown;
  StartRoutine(Swing());
}

Routine CharacterMelee::Swing() {
  attacking = true;
  if (GameObject* area = damageArea.Get()) area->SetActive(true);
  onAttack.Invoke();
  co_await WaitForSeconds{activeTime};
  // Looked up again, since the area may have been destroyed during the wait.
  if (GameObject* area = damageArea.Get()) area->SetActive(false);
  attacking = false;
}

}  // namespace engine::platformer
