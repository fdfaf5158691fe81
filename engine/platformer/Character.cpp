/*
 * Stores the player's intent as it arrives and applies it at the fixed step. FixedUpdate advances
 * clock_, Steer turns intent into the controller's velocity, and the controller's Step then moves
 * the character. Jump, ground and dash times are all stamps on clock_, so their windows are
 * measured in fixed-step time.
 */
#include "engine/platformer/Character.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::platformer {

CharacterController2D* Character::controller() const {
  return GetComponent<CharacterController2D>();
}

void Character::SetHorizontalMove(float value) {
  horizontal_ = canControl ? Mathf::Clamp(value, -1.0f, 1.0f) : 0;
}

void Character::SetVerticalMove(float value) {
  vertical_ = canControl ? Mathf::Clamp(value, -1.0f, 1.0f) : 0;
}

void Character::JumpStart() {
  if (!canControl || isDead) return;
  jumpRequested_ = clock_;
}

void Character::JumpStop() {
  // A tap shorter than a step still jumps; a release while rising cuts it.
  cutPending_ = true;
}

void Character::Dash() {
  if (!canControl || isDead || isDashing || clock_ < nextDash_) return;
  isDashing = true;
  dashEnds_ = clock_ + dashDuration;
  // The cooldown runs from the end of the dash: with the defaults, a dash at 1.0 ends at 1.2 and
  // the next may start at 1.7.
  nextDash_ = dashEnds_ + dashCooldown;
}

void Character::Kill() {
  if (isDead || dying_) return;
  // The game's hooks first (they see a character still alive), then the
  // kit's own death: still, and no longer colliding.
  dying_ = true;
  // isDead is still false here, so dying_ is what stops a hook that calls Kill from recursing.
  onKill.Invoke();
  dying_ = false;
  isDead = true;
  isDashing = false;
  if (auto* cc = controller()) cc->velocity = {};
  SetColliding(false);
}

void Character::SetColliding(bool colliding) {
  for (Collider2D* c : GetComponents<Collider2D>()) c->SetEnabled(colliding);
}

void Character::RespawnAt(Vector3 position) {
  SetColliding(true);
  isDead = false;
  isDashing = false;
  canControl = true;
  // Minus infinity makes the elapsed time infinite, so neither jump window can match a stamp from
  // before the respawn.
  lastGrounded_ = jumpRequested_ = kNever;
  if (auto* cc = controller()) {
    cc->velocity = {};
    // A dash cut short by Kill never reaches the branch in Steer that turns gravity back on.
    cc->gravityActive = true;
    cc->Teleport(position);
  } else {
    transform()->SetPosition(position);
  }
  onRespawn.Invoke();
}

void Character::Disable() {
  canControl = false;
  horizontal_ = vertical_ = 0;
  running_ = false;
  jumpRequested_ = kNever;
}

void Character::FixedUpdate() {
  float dt = static_cast<float>(Time::fixedDeltaTime());
  clock_ += dt;
  CharacterController2D* cc = controller();
  if (!cc || isDead) return;
  Steer(*cc);
  cc->Step(dt);
  if (cc->isGrounded()) lastGrounded_ = clock_;
}

void Character::Steer(CharacterController2D& cc) {
  if (cc.isGrounded()) lastGrounded_ = clock_;
  if (isDashing && clock_ >= dashEnds_) {
    isDashing = false;
    cc.gravityActive = true;
  }
  // A dash overrides walking and jumping. A jump asked for meanwhile keeps its stamp and still
  // counts if the dash ends within the buffer time.
  if (isDashing) {
    cc.gravityActive = false;
    cc.velocity = {(isFacingRight ? 1.0f : -1.0f) * dashSpeed, 0};
    return;
  }
  cc.velocity.x = horizontal_ * (running_ ? runSpeed : walkSpeed);
  if (horizontal_ != 0) Face(horizontal_);
  TryJump(cc);
  if (cutPending_ && cc.velocity.y > 0) cc.velocity.y *= jumpCutFactor;
  // Cleared even when not rising, so a release during a fall cannot shorten a later jump.
  cutPending_ = false;
}

void Character::TryJump(CharacterController2D& cc) {
  // With the default 0.12, a press at 2.00 still jumps on a landing at 2.10, but not on one at
  // 2.15.
  bool buffered = clock_ - jumpRequested_ <= jumpBufferTime;
  bool onGround = clock_ - lastGrounded_ <= coyoteTime;
  if (!buffered || !onGround) return;
  cc.velocity.y = jumpSpeed;
  // Clearing both stamps gives one jump per press and keeps coyote time from allowing a second one
  // in the air.
  jumpRequested_ = lastGrounded_ = kNever;
  cutPending_ = false;
  onJump.Invoke();
}

void Character::Face(float direction) {
  isFacingRight = direction > 0;
  if (auto* r = GetComponent<SpriteRenderer>()) r->flipX = !isFacingRight;
}

}  // namespace engine::platformer
