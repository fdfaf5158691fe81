/*
 * Turns a touch by an object tagged "Monkey" into the enemy's death. Collisions and triggers both
 * end in Hit, which passes the first touch to DestoyEnemy and ignores later ones until
 * turnOnColliders clears the flag. The kill itself is done by the enemy script that Awake finds on
 * a sibling node.
 */
#include "game/runner/enemies/KillTheBaboon.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/runner/enemies/BabunDogadjaji_new.h"

namespace game::runner::enemies {

void KillTheBaboon::Awake() {
  if (engine::Transform* parent = transform()->parent()) babun = parent->Find("_MajmunceNadrlja");
  if (babun) babunScript = babun->gameObject()->GetComponent<BabunDogadjaji_new>();
  boxColliders.clear();
  for (auto* box : gameObject()->GetComponents<engine::BoxCollider2D>()) boxColliders.emplace_back(box);
}

void KillTheBaboon::turnOffColliders() {
  // The flag below is set even when there is no box to switch, so Hit is still blocked.
  if (!boxColliders.empty() && boxColliders[0]) boxColliders[0]->SetEnabled(false);
  collidersTurnedOff = true;
}

void KillTheBaboon::turnOnColliders() {
  // Leaves a box alone that turnOffColliders has not switched off.
  if (!collidersTurnedOff) return;
  if (!boxColliders.empty() && boxColliders[0]) boxColliders[0]->SetEnabled(true);
  collidersTurnedOff = false;
}

void KillTheBaboon::DestoyEnemy() {
  // Goes first, so a contact reported during the kill already finds the zone off.
  turnOffColliders();
  if (babunScript) babunScript->killBaboonStuff();
}

void KillTheBaboon::Hit(const engine::GameObject& other) {
  // One kill per life: the zone is off from the first touch until the reset.
  if (collidersTurnedOff || !other.CompareTag("Monkey")) return;
  DestoyEnemy();
}

void KillTheBaboon::OnCollisionEnter2D(const engine::Collision2D& c) { Hit(*c.gameObject()); }
void KillTheBaboon::OnTriggerEnter2D(engine::Collider2D& other) { Hit(*other.gameObject()); }

}  // namespace game::runner::enemies
