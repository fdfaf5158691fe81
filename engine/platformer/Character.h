#pragma once
// A player character: turns per-frame intent (move, run, jump, dash) into the
// controller's velocity at the fixed step, with coyote time after leaving a
// ledge and a jump buffer before landing. Kill and respawn raise events so a
// game can hang its own rules on them.
//
//   auto* knight = obj->AddComponent<engine::platformer::Character>();
//   knight->SetHorizontalMove(1);  knight->JumpStart();  ...  knight->JumpStop();
//   knight->onKill.Add(this, [this] { LoseLives(); });
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::platformer {

class ButtonActivatedZone;
class CharacterController2D;

class Character : public Behaviour<Character> {
 public:
  float walkSpeed = 4;
  float runSpeed = 7;
  float jumpSpeed = 12;        // about 2.4 units high at the controller's gravity
  float jumpCutFactor = 0.5f;  // vertical speed kept when the jump is let go early
  float coyoteTime = 0.1f;
  float jumpBufferTime = 0.12f;
  float dashSpeed = 14;
  float dashDuration = 0.2f;
  float dashCooldown = 0.5f;

  // State flags the game reads.
  bool isDead = false;
  bool isFiring = false;
  bool isDashing = false;
  bool inButtonActivatedZone = false;
  Ref<ButtonActivatedZone> buttonActivatedZone;
  bool isFacingRight = true;
  bool canControl = true;  // false once disabled, until the next respawn

  Event<> onKill;
  Event<> onRespawn;
  Event<> onJump;

  void SetHorizontalMove(float value);  // -1..1
  void SetVerticalMove(float value);    // -1..1
  float horizontalMove() const { return horizontal_; }
  float verticalMove() const { return vertical_; }
  void RunStart() { running_ = true; }
  void RunStop() { running_ = false; }
  void JumpStart();
  void JumpStop();
  void Dash();
  // onKill's hooks run first, while the character still lives; then it is
  // dead, still and collides with nothing until it respawns.
  void Kill();
  void RespawnAt(Vector3 position);
  void Disable();

  CharacterController2D* controller() const;

  void FixedUpdate() override;

 private:
  static constexpr double kNever = -std::numeric_limits<double>::infinity();
  void Steer(CharacterController2D& cc);
  void TryJump(CharacterController2D& cc);
  void Face(float direction);
  void SetColliding(bool colliding);

  float horizontal_ = 0, vertical_ = 0;
  bool running_ = false;
  bool dying_ = false;
  bool cutPending_ = false;
  double clock_ = 0;  // fixed-step time of this character
  double lastGrounded_ = kNever;
  double jumpRequested_ = kNever;
  double dashEnds_ = kNever, nextDash_ = kNever;
};

}  // namespace engine::platformer
