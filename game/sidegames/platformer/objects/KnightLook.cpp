/*
 * Chooses one picture per LateUpdate by priority: dead or hit, then airborne, then running, then
 * idle. The sprite is loaded only when its name differs from the one shown.
 */
#include "game/sidegames/platformer/objects/KnightLook.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game::sidegames::platformer::objects {

void KnightLook::LateUpdate() {
  auto* c = GetComponent<engine::platformer::Character>();
  auto* cc = GetComponent<engine::platformer::CharacterController2D>();
  auto* r = GetComponent<engine::SpriteRenderer>();
  if (!c || !cc || !r) return;
  const char* frame = "knight_idle";
  auto* animator = GetComponent<engine::Animator>();
  // A finished hit state no longer counts, so the other pictures return even if the animator stays
  // in it.
  bool hit = animator && animator->GetCurrentAnimatorStateInfo().IsName("hit") &&
             animator->GetCurrentAnimatorStateInfo().normalizedTime < 1;
  if (c->isDead || hit) {
    frame = "knight_hit";
  } else if (!cc->isGrounded()) {
    frame = "knight_jump";
  } else if (c->horizontalMove() != 0) {
    runClock_ += engine::Time::deltaTime();
    // Even steps show run1, odd ones run2: at 0.12 s a frame, a clock of 0.30 gives step 2 and
    // run1.
    frame = int(runClock_ / runFrameTime) % 2 ? "knight_run2" : "knight_run1";
  }
  if (!r->sprite || r->sprite->name != frame)
    r->sprite = engine::Sprite::Load(std::string("Platformer/Knight/") + frame);
}

}  // namespace game::sidegames::platformer::objects
