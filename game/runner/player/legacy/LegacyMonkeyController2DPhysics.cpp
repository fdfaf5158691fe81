// The older controllers' physics step and their ledge grab and climb.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/player/ControllerRoutines.h"
#include "game/runner/player/legacy/LegacyMonkeyController2D.h"

namespace game::runner::player {

using engine::Mathf;
using engine::RigidbodyType2D;
using engine::Vector3;
using frame::PlaySounds;

// Carries out what the input methods requested through flags. The liana state has no case of its
// own, since its movement comes from pratiLijanaTarget.
void LegacyMonkeyController2D::FixedUpdate() {
  // ProceduraPenjanja reads this copy, so what it sees is as old as the last physics step.
  if (animator) currentBaseState = animator->GetCurrentAnimatorStateInfo(0);
  auto* rb = body();
  switch (state) {
    case State::wasted:
      RunForce();
      break;
    case State::preNegoDaSeOdbije:
      StepWallJump();
      // The drag is added once the monkey moves down, so it slows the slide and not the rise.
      if (rb->velocity().y < -0.01f) rb->SetDrag(5);
      break;
    case State::saZidaNaZid:
      StepWallJump();
      break;
    case State::running:
      if (PlaySounds::soundOn && !(PlaySounds::Run && PlaySounds::Run->isPlaying()))
        PlaySounds::Play_Run();
      RunForce();
      break;
    case State::jumped:
      StepJumped();
      break;
    case State::completed:
      RunForce();
      if (triggerCheckDown) Play(run_State);
      break;
    default:
      break;
  }
}

// Pushes toward maxSpeedX and then caps the speed. The cap compares the absolute value but writes
// the positive limit, so with a limit of 16, both 20 and -20 become 16. Setting stop disables both
// parts.
void LegacyMonkeyController2D::RunForce() {
  if (stop) return;
  auto* rb = body();
  if (rb->velocity().x < maxSpeedX) rb->AddForce({moveForce, 0});
  if (std::abs(rb->velocity().x) > maxSpeedX) rb->SetVelocity({maxSpeedX, rb->velocity().y});
}

// The held jump's boost never lifts the rising speed past maxSpeedY.
float LegacyMonkeyController2D::HeldBoost(float vy) const {
  // With korakce at 3 and a limit of 20, 15 becomes 18 and 19 becomes 20, while 24 is left alone
  // rather than cut back.
  return vy < maxSpeedY ? std::min(vy + korakce, maxSpeedY) : vy;
}

void LegacyMonkeyController2D::StepJumped() {
  auto* rb = body();
  if (variant_.bekapce && jumpHolding) {
    rb->SetVelocity({maxSpeedX, HeldBoost(rb->velocity().y)});
    if (korakce > 0) korakce -= 0.085f;
  }
  if (swoosh) {
    if (variant_.bekapce) {
      // Cancelling the vertical speed first gives the dive the same strength whether the monkey
      // was rising or falling.
      rb->SetVelocity({maxSpeedX, 0});
      rb->AddForce({maxSpeedX, -4500});
    } else {
      rb->AddForce({rb->velocity().x, -3000});
    }
    swoosh = false;
  }
  if (doubleJump) {
    if (dupliSkokOblaci) dupliSkokOblaci->Emit(25);
    jumpSpeedX = startJumpSpeedX;
    // A standstill first makes the double jump equally strong from a rise or a fall.
    rb->SetVelocity({0, 0});
    rb->AddForce({2000, doubleJumpForce});
    // Clearing hasJumped closes the double jump in this step; a later step with jumpControlled set
    // opens it again.
    doubleJump = hasJumped = false;
  } else if (jumpControlled) {
    hasJumped = mozeDaSkociOpet = true;
  }
}

// Spends a pending wall jump once, then sets the sideways speed from jumpSpeedX on every step, so
// its sign alone decides the direction in both wall states.
void LegacyMonkeyController2D::StepWallJump() {
  auto* rb = body();
  if (jump) {
    hasJumped = mozeDaSkociOpet = true;
    if (rb->velocity().y < maxSpeedY) {
      rb->SetVelocity({0, 0});
      rb->AddForce({variant_.bekapce ? maxSpeedX : rb->velocity().x, 2500});
    }
    // A speed below the limit was just zeroed above, so this caps a monkey that was already rising
    // faster than maxSpeedY.
    if (std::abs(rb->velocity().y) > maxSpeedY)
      rb->SetVelocity({variant_.bekapce ? maxSpeedX : rb->velocity().x, maxSpeedY});
    jump = false;
  }
  rb->SetVelocity({jumpSpeedX, rb->velocity().y});
}

engine::Routine LegacyMonkeyController2D::snappingProcess() {
  constexpr float rate = 0.25f;
  float t = 0;
  auto far = [&] {
    Vector3 p = transform()->position();
    // Both axes must be off by more than 0.01 to continue, so the loop ends as soon as either one
    // lines up.
    return std::abs(p.x - colliderForClimb.x) > 0.01f && std::abs(p.y - colliderForClimb.y) > 0.01f;
  };
  // At a quarter of the elapsed time, 0.02 is reached after 0.08 seconds. At 60 frames a second
  // that is five moves, leaving about 24% of the distance, and the grab begins from there.
  while (far() && t < 0.02f) {
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x + (colliderForClimb.x - p.x) * rate,
                              p.y + (colliderForClimb.y - p.y) * rate, p.z});
    t += float(engine::Time::deltaTime()) * rate;
    co_await engine::NextFrame{};
  }
  grab = true;
  Play(grab_State);
}

// Waits out the grab animation and then gives control back to running. If the grab state is not
// current at the first test, the loop is skipped and control returns at once.
engine::Routine LegacyMonkeyController2D::ProceduraPenjanja(engine::GameObject* /*unused*/) {
  co_await engine::WaitForSeconds{0.01};
  while (currentBaseState.IsName(grab_State)) {
    // Past 82% of the animation the monkey is moved to the landing point. The helper flag makes
    // this happen once per climb, although the loop keeps running until the state changes.
    if (currentBaseState.normalizedTime > 0.82f && !helper_disableMoveAfterGrab) {
      helper_disableMoveAfterGrab = true;
      if (animator) animator->CrossFade(run_State, 0.01f, 0);
      co_await engine::WaitForEndOfFrame{};
      if (auto* landing = engine::GameObject::Find("GrabLanding"))
        transform()->SetPosition(landing->transform()->position());
    }
    co_await engine::NextFrame{};
  }
  state = State::running;
  // The collider and the Dynamic body must both be back before running resumes, or the monkey
  // could not stand on the platform or respond to the running force.
  if (auto* own = collider()) own->SetEnabled(true);
  body()->SetBodyType(RigidbodyType2D::Dynamic);
  helper_disableMoveAfterGrab = false;
  mozeDaSkociOpet = false;
  SetBool("Jump", false);
  SetBool("DoubleJump", false);
  SetBool("Glide", false);
  SetBool("Landing", true);
  body()->SetDrag(0);
  maxSpeedX = startSpeedX;
  if (PlaySounds::soundOn) PlaySounds::Play_Run();
  SetBool("WallStop", false);
  inAir = hasJumped = false;
}

void LegacyMonkeyController2D::climb() { StartRoutine(MoveUp(0), "MoveUp"); }

// The allowed distance grows by 0.03 per frame from 0. The target is about 2.72 away and is
// reached on the 14th pass; the monkey is then held there until step reaches 1, after about 34
// passes.
engine::Routine LegacyMonkeyController2D::MoveUp(float /*unused*/) {
  Vector3 start = transform()->position();
  engine::Vector2 target{start.x + 2, start.y + 1.85f};
  float step = 0;
  while (step < 1) {
    Vector3 p = transform()->position();
    engine::Vector2 next = engine::Vector2::MoveTowards({p.x, p.y}, target, step);
    transform()->SetPosition({next.x, next.y, 0});
    step += 0.03f;
    co_await engine::NextFrame{};
  }
}

engine::Routine LegacyMonkeyController2D::ClimbLedge(engine::Transform* target, float /*time*/) {
  engine::Ref<engine::Transform> ledge = target;
  co_await engine::NextFrame{};
  // Unless the monkey is already above the ledge after one frame, nothing is changed and the
  // routine ends.
  if (!ledge || transform()->position().y <= ledge->position().y) co_return;
  body()->SetVelocity({0, 0});
  body()->SetBodyType(RigidbodyType2D::Dynamic);
  stop = false;
  mozeDaSkociOpet = false;
  SetBool("Jump", false);
  SetBool("DoubleJump", false);
  SetBool("Glide", false);
  disableGlide = false;
  SetBool("Landing", true);
  state = State::running;
  if (PlaySounds::soundOn) PlaySounds::Play_Run();
  hasJumped = false;
}

engine::Routine LegacyMonkeyController2D::shakeCamera() { co_await engine::NextFrame{}; }

// The routines shared with the current controller.
engine::Routine LegacyMonkeyController2D::turnHead(float step) { return TurnHead(*this, step); }
engine::Routine LegacyMonkeyController2D::easyStop() { return EaseToStop(*this); }
engine::Routine LegacyMonkeyController2D::easyGo() { return EaseToRun(*this); }
engine::Routine LegacyMonkeyController2D::Bounce(float time) { return GoAfter(*this, time); }
engine::Routine LegacyMonkeyController2D::TutorialPlay(engine::GameObject* obj, std::string ime,
                                                       int next) {
  return PlayTutorialClip(*this, obj, std::move(ime), next);
}

// Shortens the trail by a growing share for about 0.08 seconds, since t gains 5 per second up to
// 0.4. At t 0.2 a trail time of 0.5 becomes 0.4. This does not reach zero by itself, so the last
// line sets it.
engine::Routine LegacyMonkeyController2D::nestaniTrail(float /*time*/) {
  float t = 0;
  while (t < 0.4f) {
    if (trail) trail->time += (0 - trail->time) * Mathf::Clamp01(t);
    t += float(engine::Time::deltaTime()) * 5;
    co_await engine::NextFrame{};
  }
  if (trail) trail->time = 0;
}

}  // namespace game::runner::player
