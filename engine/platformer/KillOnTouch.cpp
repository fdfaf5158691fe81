/*
 * Hands a touching character, looked up through the collider's parents, to the game manager;
 * repeated contacts change nothing once it is dead, because KillCharacter returns early.
 */
#include "engine/platformer/KillOnTouch.h"

#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"

namespace engine::platformer {

void KillOnTouch::OnTriggerEnter2D(Collider2D& other) {
  if (auto* c = other.GetComponentInParent<Character>()) GameManager::Instance().KillCharacter(*c);
}

// A respawn inside the spikes dies again.
void KillOnTouch::OnTriggerStay2D(Collider2D& other) { OnTriggerEnter2D(other); }

}  // namespace engine::platformer
