#pragma once
// The knight's animations: walk, idle, jump and numbered attacks, and the
// climbing picture while it touches a wall (the animator rests meanwhile).
//
//   PlayerController::instace->Attack(1);  // state "attack1"
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game::sidegames::platformer::objects {

class PlayerController : public engine::Behaviour<PlayerController>,
                         public engine::ContactReceiver2D {
 public:
  inline static PlayerController* instace = nullptr;  // the last one woken

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SpriteRenderer> spr;
  std::shared_ptr<engine::Sprite> climbSpr;
  bool isWalking = false;
  bool isAttacking = false;

  void Walk() { PlayState("walk"); }
  void Idle() { PlayState("idle"); }
  void Jump() { PlayState("jump"); }
  void Attack(int attackIndex);
  void StopAttack() { isAttacking = false; }

  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

 private:
  void PlayState(std::string_view state);
  void TouchWall(const engine::Collision2D& collision, bool touching);
};

}  // namespace game::sidegames::platformer::objects
