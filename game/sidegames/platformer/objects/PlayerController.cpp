/*
 * Plays the knight's animation states by name and swaps the animator for a still climbing sprite
 * during wall contact. The three collision callbacks all feed TouchWall, which turns the animator
 * off while touching and on again at exit.
 */
#include "game/sidegames/platformer/objects/PlayerController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game::sidegames::platformer::objects {

void PlayerController::Awake() {
  instace = this;
  if (!anim) anim = GetComponent<engine::Animator>();
  if (!spr) spr = GetComponent<engine::SpriteRenderer>();
}

void PlayerController::OnDestroy() {
  if (instace == this) instace = nullptr;
}

void PlayerController::PlayState(std::string_view state) {
  // A state the animator lacks is ignored, so an attack number without an animation does nothing.
  if (engine::Animator* a = anim.Get(); a && a->HasState(state)) a->Play(state);
}

void PlayerController::Attack(int attackIndex) {
  if (isAttacking) return;
  PlayState("attack" + std::to_string(attackIndex));
}

void PlayerController::OnCollisionEnter2D(const engine::Collision2D& c) { TouchWall(c, true); }
void PlayerController::OnCollisionStay2D(const engine::Collision2D& c) { TouchWall(c, true); }
void PlayerController::OnCollisionExit2D(const engine::Collision2D& c) { TouchWall(c, false); }

void PlayerController::TouchWall(const engine::Collision2D& collision, bool touching) {
  engine::GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag("wall")) return;
  // A running animator could overwrite the sprite set below. Leaving one wall while still touching
  // another turns it on only until the next Stay call.
  if (engine::Animator* a = anim.Get()) a->SetEnabled(!touching);
  if (touching && climbSpr)
    if (engine::SpriteRenderer* s = spr.Get()) s->sprite = climbSpr;
}

}  // namespace game::sidegames::platformer::objects
