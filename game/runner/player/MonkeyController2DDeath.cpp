// The controller's hazards and deaths: the shield, the death on the ground
// with its knock-back, the death in the air with its landing, and the revive.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/PlayerFx.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/Manage.h"

namespace game::runner::player {

using engine::RigidbodyType2D;
using engine::Vector3;
using frame::PlaySounds;

// A path that finds no object, or an object without a particle system, is passed over silently, so
// callers need no checks of their own. The first child is tried only after the parent object was
// found.
void MonkeyController2D::PlayChild(const char* path, bool withFirstChild) {
  engine::Transform* t = transform()->Find(path);
  if (!t) return;
  if (auto* fx = t->gameObject()->GetComponent<engine::ParticleSystem>()) fx->Play();
  if (withFirstChild && t->childCount() > 0)
    if (auto* fx = t->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) fx->Play();
}

void MonkeyController2D::ShowChild(const char* path, bool shown) {
  if (auto* t = transform()->Find(path)) t->gameObject()->SetActive(shown);
}

void MonkeyController2D::SwitchOffPause() {
  if (!manage) return;
  if (auto* button = manage->transform()->Find("Gameplay Scena Interface/_TopRight/Pause Button"))
    if (auto* c = button->gameObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
}

void MonkeyController2D::EnemyContact(engine::Collider2D& enemy) {
  // The shield is tested before killed and invincible, so a hit uses it up even while the monkey
  // blinks after a revive.
  if (activeShield) {
    ShieldAbsorbs(enemy);
    return;
  }
  // Keeps a second contact from starting another death. Both deaths set killed, SetInvincible
  // clears it, and invincible then holds until blink ends.
  if (killed || invincible) return;
  engine::GameObject* obj = enemy.gameObject();
  if (obj->name().find("Biljka") != std::string::npos) {
    if (PlaySounds::soundOn) PlaySounds::Play_BiljkaUgriz();
    if (auto* bite = obj->transform()->Find("Biljka_mesozder"))
      if (auto* a = bite->gameObject()->GetComponent<engine::Animator>()) a->Play("Attack", 0);
  } else if (PlaySounds::soundOn) {
    PlaySounds::Play_Siljci();
  }
  PlayChild("Particles/OblakKill", false);
  // Only a running monkey dies on the ground. In other states it is thrown by FallDownAfterSpikes,
  // which sets killed and plays oblak itself, hence the early return.
  if (state != State::running) {
    StartRoutine(FallDownAfterSpikes(), "FallDownAfterSpikes");
    return;
  }
  body()->SetVelocity({0, 0});
  killed = true;
  if (oblak) oblak->Play();
  majmunUtepan();
}

// Spends the shield instead of the monkey: the enemy's collider goes off, is remembered in
// enemyCollider, and comes back through EnableColliderBackOnEnemy one second later.
void MonkeyController2D::ShieldAbsorbs(engine::Collider2D& enemy) {
  if (PlaySounds::soundOn) PlaySounds::Play_LooseShield();
  // A second hit within the second finds the enemy's collider still off.
  enemy.SetEnabled(false);
  // Only one enemy can be remembered, so an earlier one still waiting gets its collider back
  // before the field is overwritten. The comparison keeps the enemy just switched off from being
  // switched on again.
  if (enemyCollider && enemyCollider.Get() != &enemy) enemyCollider->SetEnabled(true);
  enemyCollider = &enemy;
  Invoke("EnableColliderBackOnEnemy", 1);
  activeShield = false;
  PlayChild("Particles/ShieldDestroyParticle", true);
  SendToManager("ApplyPowerUp", -3);
  if (enemy.gameObject()->name() == "Koplje") enemy.gameObject()->SendMessage("DestroyGorilla");
}

void MonkeyController2D::EnableColliderBackOnEnemy() {
  if (enemyCollider) enemyCollider->SetEnabled(true);
  enemyCollider = nullptr;
}

// What both deaths share before their own motion.
void MonkeyController2D::BeginDeath() {
  // SetInvincible and blink undo this setup: blink restores the layer and the respawn things, and
  // SetInvincible replaces the wasted state.
  SetRespawnThings(false);
  if (animator) animator->speed = 1.5f;
  gameObject()->SetLayer(kMonkeyShadowLayer);
  // In this state FixedUpdate applies no run or jump force, so the death routines alone drive the
  // monkey.
  state = State::wasted;
  SwitchOffPause();
  PlayerFx::StopIfPlaying(trava);
  PlayerFx::StopIfPlaying(runParticle);
}

// The death on the ground. Two routines run side by side: slowDown pushes the monkey back, while
// checkGrounded waits for the ground and reports the loss.
void MonkeyController2D::majmunUtepan() {
  if (magnet && manage) manage->ApplyPowerUp(-1);
  if (doublecoins && manage) manage->ApplyPowerUp(-2);
  killed = true;
  lossReported_ = false;
  BeginDeath();
  Play("DeathStart");
  StartRoutine(slowDown(), "slowDown");
  StartRoutine(checkGrounded(), "checkGrounded");
  maxSpeedX = 0;
}

// Moves towards a point five units to the left, covering the share t of the remaining distance
// each frame, so the push starts gently and grows. At x 99 with goal 95 and t 0.1 the next x is
// 98.6. As t grows by half the frame time, the loop lasts about one second.
engine::Routine MonkeyController2D::slowDown() {
  float goal = transform()->position().x - 5;
  float t = 0;
  while (t < 0.5f) {
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x + (goal - p.x) * engine::Mathf::Clamp01(t), p.y, p.z});
    t += float(engine::Time::deltaTime()) / 2;
    co_await engine::NextFrame{};
  }
}

engine::Routine MonkeyController2D::checkGrounded() {
  co_await engine::WaitForSeconds{0.5};
  while (!grounded) co_await engine::NextFrame{};
  if (animator) animator->SetTrigger("Grounded");
  ReportLoss();
  // Freezes the body against gravity where it landed; SetInvincible makes it dynamic again.
  body()->SetBodyType(RigidbodyType2D::Kinematic);
  co_await engine::WaitForSeconds{1.75};
  if (!invincible) ShowChild("Particles/HolderKillStars", true);
}

void MonkeyController2D::majmunUtepanULetu() {
  // Neither the shield nor invincible is consulted here; only a death already under way stops this
  // one.
  if (killed || state == State::wasted) return;
  StartRoutine(FallDownAfterSpikes(), "FallDownAfterSpikes");
}

engine::Routine MonkeyController2D::FallDownAfterSpikes() {
  auto* rb = body();
  // Drag is nonzero during a glide (7.5) or a wall slide (5) and would brake the throw below.
  if (rb->drag() != 0) {
    rb->SetDrag(0);
    canGlide = false;
    StopGlideSound();
    FadeTrail();
  }
  if (powerfullImpact) cancelPowerfullImpact();
  // LandOnFooter looks for this flag together with State::wasted to start AfterFallDown at the
  // next ground contact.
  utepanULetu = true;
  killed = true;
  lossReported_ = false;
  BeginDeath();
  if (oblak) oblak->Play();
  Play(spikedeath_State);
  rb->SetVelocity({0, 0});
  rb->SetVelocity({-8, 30});
  co_await engine::WaitForSeconds{1};
}

engine::Routine MonkeyController2D::AfterFallDown() {
  // Cleared first, so that the contact after the bounce below does not start this routine again.
  utepanULetu = false;
  if (animator) animator->SetTrigger("ToLand");
  body()->SetVelocity({-4, 22});
  // Gives the bounce time to leave the ground; grounded may still hold from the first contact.
  co_await engine::WaitForSeconds{0.65};
  while (!grounded) co_await engine::NextFrame{};
  body()->SetBodyType(RigidbodyType2D::Kinematic);
  co_await engine::WaitForSeconds{0.35};
  // A kinematic body still moves by its velocity, so the slide has to be stopped explicitly.
  body()->SetVelocity({0, 0});
  ReportLoss();
  if (!invincible) ShowChild("Particles/HolderKillStars", true);
}

void MonkeyController2D::cancelPowerfullImpact() {
  powerfullImpact = false;
  StopGlideSound();
  if (zutiGlowSwooshVisoki) zutiGlowSwooshVisoki->SetActive(false);
}

// The revive. It undoes either death, throws the monkey up in State::jumped and leaves blink to
// end the invincibility.
void MonkeyController2D::SetInvincible() {
  // A wall jump turns these three and the model's z scale negative. After a death between walls
  // the monkey must face and run right again.
  jumpSpeedX = std::abs(jumpSpeedX);
  moveForce = std::abs(moveForce);
  maxSpeedX = std::abs(maxSpeedX);
  if (majmun) {
    Vector3 s = majmun->transform()->localScale();
    majmun->transform()->SetLocalScale({s.x, s.y, std::abs(s.z)});
  }
  if (misijaSaDistance) measureDistance = true;
  invincible = true;
  StartRoutine(blink(), "blink");
  // A death routine left running could report the loss or make the body kinematic after the
  // revive.
  StopRoutine("slowDown");
  StopRoutine("checkGrounded");
  StopRoutine("FallDownAfterSpikes");
  StopRoutine("AfterFallDown");
  killed = utepanULetu = false;
  ShowChild("Particles/HolderKillStars", false);
  Play(jump_State);
  grounded = false;
  // LandAfterJump ignores ground contacts while this is above 11, so the ground being left does
  // not count as a landing.
  proveraGround = 16;
  // Needed besides the absolute value above, because majmunUtepan sets the cap to zero.
  maxSpeedX = startSpeedX;
  state = State::jumped;
  body()->SetBodyType(RigidbodyType2D::Dynamic);
  body()->SetVelocity({maxSpeedX, 50});
  if (cameraFollow) cameraFollow->stopFollow = false;
}

// Blinks for about three seconds, as t grows by a third of the frame time. The outfit is hidden
// for the first four frames, then shown and hidden for three frames at a time.
engine::Routine MonkeyController2D::blink() {
  std::vector<engine::Renderer*> parts = OutfitRenderers();
  gameObject()->SetLayer(kMonkey3DLayer);
  float t = 0;
  int i = 0;
  bool shown = false;
  while (t < 1) {
    ShowOutfit(parts, shown);
    if (i == 3) {
      shown = !shown;
      i = 0;
    }
    ++i;
    t += float(engine::Time::deltaTime()) / 3;
    co_await engine::NextFrame{};
  }
  // Whatever phase the blinking stopped in, the outfit ends visible, and only now can hazards kill
  // again.
  SetRespawnThings(true);
  ShowOutfit(parts, true);
  invincible = false;
}

}  // namespace game::runner::player
