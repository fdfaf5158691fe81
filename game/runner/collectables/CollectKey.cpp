/*
 * Turns a touch by the monkey into a KeyCollected message to the game manager, sent 0.25 s later
 * so the animation can start first. The collider goes off at the first touch, so one key does not
 * queue several messages.
 */
#include "game/runner/collectables/CollectKey.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game::runner::collectables {

void CollectKey::DeclareMethods(engine::MethodTable& t) {
  t.Add("NotifyManager", &CollectKey::NotifyManager);
}

void CollectKey::Awake() {
  anim = GetComponent<engine::Animator>();
  manage = engine::GameObject::Find("_GameManager");
}

void CollectKey::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag("Monkey")) return;
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  if (anim) anim->Play("CollectKey", 0);
  Invoke("NotifyManager", 0.25);
}

void CollectKey::NotifyManager() {
  // Looked up again when the delay ends; if no manager exists then, the message is dropped.
  if (auto* gm = engine::GameObject::Find("_GameManager")) gm->SendMessage("KeyCollected");
}

}  // namespace game::runner::collectables
