// The controller's physics: the per-step forces and caps, landings and edge
// run-offs, bounce walls, one-way platforms and lianas.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Vibration.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/behaviours/LianaAnimationEvent.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/PlayerFx.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/Manage.h"
#include "game/runner/scenery/RunWithSpeed.h"

namespace game::runner::player {

using engine::Physics2D;
using engine::QueryTriggers;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;
using frame::PlaySounds;

namespace {

using PlayerFx::StopIfPlaying;
void PlayFx(const engine::Ref<engine::ParticleSystem>& fx) {
  if (fx) fx->Play();
}
bool GlidePlaying() { return PlaySounds::Glide_NEW && PlaySounds::Glide_NEW->isPlaying(); }

// Triggers count as hits, so a platform whose collider is a trigger is still found as ground.
bool Cast(Vector2 from, Vector2 to) {
  return bool(Physics2D::Linecast(from, to, kGroundAndPlatform, QueryTriggers::Collide));
}

// Only a true flag changes anything, by making the z scale positive; with false the scale is
// written back as it was.
void FlipModel(engine::GameObject* model, bool positive) {
  if (!model) return;
  Vector3 s = model->transform()->localScale();
  model->transform()->SetLocalScale({s.x, s.y, positive ? std::abs(s.z) : s.z});
}

}  // namespace

void MonkeyController2D::FixedUpdate() {
  // Read before the state is handled; ReduceMaxSpeedGradually compares it with run_State to choose
  // how the dance starts.
  if (animator) currentBaseState = animator->GetCurrentAnimatorStateInfo(0).name;
  switch (state) {
    case State::wasted:
      measureDistance = false;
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
      if (dancing) {
        proveraGround = 0;
        // Holds the monkey still on the ground, or drives it down at 30 if it is not grounded yet.
        body()->SetVelocity({0, grounded ? 0.0f : -30.0f});
      } else {
        RunForce();
      }
      break;
    // A monkey on a liana ends up here: its body is kinematic and follows the grip through
    // pratiLijanaTarget.
    default:
      break;
  }
}

void MonkeyController2D::StepWallJump() {
  auto* rb = body();
  if (jump) {
    hasJumped = mozeDaSkociOpet = true;
    if (rb->velocity().y < maxSpeedY) {
      // Clearing the slide's speed first gives the jump the same lift however fast the monkey was
      // slipping down.
      rb->SetVelocity({0, 0});
      rb->AddForce({maxSpeedX, 2500});
    }
    if (std::abs(rb->velocity().y) > maxSpeedY) rb->SetVelocity({maxSpeedX, maxSpeedY});
    jump = false;
  }
  // Overrides any sideways speed set above, so the sign of jumpSpeedX alone decides the direction
  // between the walls.
  rb->SetVelocity({jumpSpeedX, rb->velocity().y});
}

void MonkeyController2D::StepJumped() {
  auto* rb = body();
  if (jumpHolding) {
    // The boost never lifts the rising speed past its cap.
    float vy = rb->velocity().y;
    // With a cap of 20, a speed of 19 and korakce 3, the result is 20, not 22. A speed already at
    // or above the cap is left alone.
    if (vy < maxSpeedY) vy = std::min(vy + korakce, maxSpeedY);
    rb->SetVelocity({maxSpeedX, vy});
    // From 3 the boost is used up after 36 steps, when it rests just below zero.
    if (korakce > 0) korakce -= 0.085f;
  }
  if (swoosh) {
    // Stops the rise first, so the downward force acts at full strength from any point of the
    // jump.
    rb->SetVelocity({maxSpeedX, 0});
    rb->AddForce({maxSpeedX, -4500});
    swoosh = false;
  }
  if (doubleJump) {
    if (dupliSkokOblaci) dupliSkokOblaci->Emit(25);
    jumpSpeedX = startJumpSpeedX;
    rb->SetVelocity({0, 0});
    rb->AddForce({2000, doubleJumpForce});
    // Spends the request. If jumpControlled still holds, the branch below sets hasJumped again in
    // this same step.
    doubleJump = hasJumped = false;
  }
  // During a powerful dive this branch shuts out the one below, so the double jump is not armed
  // again.
  if (powerfullImpact) {
    if (PlaySounds::soundOn && !GlidePlaying()) PlaySounds::Play_Glide();
  } else if (jumpControlled) {
    hasJumped = mozeDaSkociOpet = true;
  }
}

// Pushes below the cap and clamps above it: with a cap of 16, a speed of 15 gets the force and 18
// is cut to 16. Lowering maxSpeedX therefore brakes the run as well.
void MonkeyController2D::RunForce() {
  if (stop) return;
  auto* rb = body();
  if (rb->velocity().x < maxSpeedX) rb->AddForce({moveForce, 0});
  if (std::abs(rb->velocity().x) > maxSpeedX) rb->SetVelocity({maxSpeedX, rb->velocity().y});
}

void MonkeyController2D::OnCollisionEnter2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject();
  if (!other) return;
  // Comes before the tag checks, so after a finish in the air even an enemy counts as the landing
  // and cannot kill.
  if (state == State::completed && inAir) {
    LandAfterFinish();
    return;
  }
  if (other->CompareTag("Enemy")) {
    if (c.collider) EnemyContact(*c.collider);
    return;
  }
  if (other->CompareTag("ZidZaOdbijanje")) {
    inAir = false;
    heCanJump = true;
    // Slows the slide down the wall; the jump, the landing and the end of the contact each remove
    // this drag.
    body()->SetDrag(5);
    PlayFx(klizanje);
    if (animator) animator->Play("Klizanje", 0);
    state = State::saZidaNaZid;
    wallHitGlide = true;
  } else if (other->CompareTag("Footer")) {
    LandOnFooter();
  } else if (other->CompareTag("WallHit")) {
    wallHitGlide = true;
  }
}

void MonkeyController2D::LandOnFooter() {
  startSpustanje = false;
  if (cameraTarget_down && cameraTarget) {
    // RunOffEdge detaches the lowered focus at a deep gap. Landing moves it back to the normal
    // focus and makes it follow the monkey again.
    if (!cameraTarget_down->parent()) {
      cameraTarget_down->SetPosition(cameraTarget->position());
      cameraTarget_down->SetParent(transform());
    }
    cameraTarget_down->SetPosition(cameraTarget->position());
  }
  if (state == State::saZidaNaZid) {
    LandAfterWalls();
  } else if (state == State::jumped) {
    LandAfterJump();
  } else if (state == State::wasted && utepanULetu) {
    if (magnet && manage) manage->ApplyPowerUp(-1);
    if (doublecoins && manage) manage->ApplyPowerUp(-2);
    StartRoutine(AfterFallDown(), "AfterFallDown");
  }
}

void MonkeyController2D::LandAfterWalls() {
  // An odd number of wall jumps leaves these negative, and the monkey would run left without this.
  jumpSpeedX = std::abs(jumpSpeedX);
  moveForce = std::abs(moveForce);
  maxSpeedX = std::abs(maxSpeedX);
  FlipModel(majmun.Get(), true);
  StopIfPlaying(klizanje);
  mozeDaSkociOpet = false;
  SetBool("Jump", false);
  SetBool("DoubleJump", false);
  SetBool("Glide", false);
  disableGlide = false;
  Play(run_State);
  body()->SetDrag(0);
  state = State::running;
  GlideEndWithRun();
  startY = endY = 0;
  inAir = hasJumped = false;
}

void MonkeyController2D::LandAfterJump() {
  PlayFx(oblak);
  if (proveraGround > 11) return;  // still leaving the ground it jumped from
  if (powerfullImpact) {
    // Also clears powerfullImpact, so the next ordinary landing is a soft one.
    HardLanding();
    engine::Vibration::Vibrate();  // with the sound off too
    if (PlaySounds::soundOn) PlaySounds::Play_Landing_Strong();
  } else if (PlaySounds::soundOn) {
    PlaySounds::Play_Landing();
  }
  CancelInvoke("OtkaciMajmuna");  // a pending liana release must not outlive the landing
  lijana = false;
  mozeDaSkociOpet = false;
  jumpSpeedX = startJumpSpeedX;
  SetBool("Jump", false);
  SetBool("DoubleJump", false);
  SetBool("Glide", false);
  // Lifts the block left by a second-finger double jump, so the next jump can glide.
  disableGlide = false;
  SetBool("Landing", true);
  body()->SetDrag(0);
  state = State::running;
  grounded = true;
  GlideEndWithRun();
  startY = endY = 0;
  inAir = hasJumped = false;
  isSliding = false;
}

void MonkeyController2D::GlideEndWithRun() {
  canGlide = false;
  StopGlideSound();
  FadeTrail();
  if (PlaySounds::soundOn) PlaySounds::Play_Run();
}

// Shared by LandAfterJump and LandAfterFinish. It ends the dive's glow and sound, shakes the
// camera and shows the Impact object for a quarter of a second.
void MonkeyController2D::HardLanding() {
  if (auto* impact = transform()->Find("Impact")) {
    impact->gameObject()->SetActive(true);
    Invoke("DisableImpact", 0.25);
  }
  powerfullImpact = false;
  StopGlideSound();
  if (zutiGlowSwooshVisoki) zutiGlowSwooshVisoki->SetActive(false);
  if (auto* cam = engine::Camera::main())
    if (auto* shake = cam->GetComponent<engine::Animator>()) shake->Play("CameraShakeTrasGround", 0);
  PlayFx(izrazitiPad);
}

void MonkeyController2D::OnCollisionExit2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject();
  if (!other) return;
  if (other->CompareTag("Footer")) {
    // A jump has already changed the state when contact ends, so only a monkey that ran off the
    // ground gets here.
    if (state == State::running) RunOffEdge();
  } else if (other->CompareTag("ZidZaOdbijanje")) {
    StopIfPlaying(klizanje);
    body()->SetDrag(0);
    StopIfPlaying(trava);
    // A dead monkey keeps its death animation.
    if (state != State::wasted) Play(fall_State);
    SetBool("Landing", false);
    wallHitGlide = false;
  } else if (other->CompareTag("WallHit")) {
    wallHitGlide = false;
  }
}

// Losing contact is not yet a fall. A probe 4.4 units ahead, down to 3.2 below, and one almost
// under the monkey, down to 0.65 below, must both miss; otherwise it is a seam or small step and
// the run goes on.
void MonkeyController2D::RunOffEdge() {
  Vector3 p = transform()->position();
  if (Cast({p.x + 4.4f, p.y + 1.2f}, {p.x + 4.4f, p.y - 3.2f}) ||
      Cast({p.x + 0.2f, p.y + 0.1f}, {p.x + 0.2f, p.y - 0.65f}))
    return;
  state = State::jumped;
  SetBool("Landing", false);
  Play(fall_State);
  StopIfPlaying(runParticle);
  auto* cam = engine::Camera::main();
  float depth = cam ? cam->orthographicSize() : 5;
  // Ground within one camera half-height below, 2.3 units ahead, means an ordinary drop that needs
  // no camera change.
  if (Cast({p.x + 2.3f, p.y + 1.25f}, {p.x + 2.3f, p.y - depth})) return;
  // A deep gap: the camera looks down into it through the lowered focus.
  startSpustanje = true;
  if (!cameraTarget_down || !cameraTarget) return;
  // Detached, the focus no longer moves with the monkey and can be lowered separately.
  // LandOnFooter attaches it again.
  cameraTarget_down->SetParent(nullptr);
  pocetniY_spustanje = cameraTarget->position().y;
  cameraTarget_down_y = p.y - 7.5f;
  if (cameraFollow) cameraFollow->cameraTarget = cameraTarget_down.Get();
}

void MonkeyController2D::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* obj = other.gameObject();
  TakePickup(obj);
  if (obj->CompareTag("Finish")) {
    // Switched off so that the same finish line cannot call Finish a second time.
    other.SetEnabled(false);
    Finish();
  } else if (obj->CompareTag("Footer") && obj->layer() == kPlatformLayer) {
    OneWayPlatformEnter(other);
  } else if (obj->CompareTag("Enemy")) {
    EnemyContact(other);
  } else if (obj->CompareTag("SaZidaNaZid")) {
    // Works as a toggle: the first such trigger marks the start of the wall section, and the next
    // one ends it and returns to an ordinary jump.
    if (saZidaNaZid) {
      saZidaNaZid = false;
      state = State::jumped;
    } else {
      saZidaNaZid = true;
    }
  } else if (obj->CompareTag("Lijana")) {
    GrabLiana(other);
  } else if (obj->CompareTag("0_Plan")) {
    if (auto* plan = obj->GetComponent<scenery::RunWithSpeed>()) plan->SetEnabled(true);
  }
}

// Makes the monkey solid once it is above the platform. The platform's top may be up to 0.25 over
// the monkey's position: at height 5, a top at 5.2 passes and one at 5.3 does not. Both trigger
// checks must hold as well.
void MonkeyController2D::OneWayPlatformEnter(engine::Collider2D& platform) {
  engine::Transform* t = platform.transform();
  engine::Transform* up = t->childCount() > 0 ? t->Find("TriggerPositionUp") : nullptr;
  float top = up ? up->position().y : t->position().y;
  auto* own = collider();
  if (top < transform()->position().y + 0.25f && triggerCheckDownTrigger &&
      triggerCheckDownBehind && own && own->isTrigger())
    own->SetIsTrigger(false);
}

void MonkeyController2D::OnTriggerExit2D(engine::Collider2D& other) {
  if (!other.CompareTag("Footer")) return;
  engine::Transform* t = other.transform();
  // A platform without markers uses its own position for both edges.
  float up = t->position().y, down = up;
  if (t->childCount() > 0) {
    if (auto* u = t->Find("TriggerPositionUp")) up = u->position().y;
    if (auto* d = t->Find("TriggerPositionDown")) down = d->position().y;
  }
  auto* own = collider();
  if (!own || !own->isTrigger() || !groundCheck || !ceilingCheck) return;
  // Solid again only when clear of the platform: above it, with a tolerance of 0.2 at the feet, or
  // wholly below it. In between the collider stays a trigger, since turning solid there would
  // leave the two overlapping.
  if (up < groundCheck->position().y + 0.2f || down > ceilingCheck->position().y)
    own->SetIsTrigger(false);
}

// Ends a glide or dive, then hands the monkey to the liana: the body turns kinematic and
// pratiLijanaTarget carries it until a press, a swipe or the timer lets go.
void MonkeyController2D::GrabLiana(engine::Collider2D& liana) {
  auto* rb = body();
  if (rb->drag() != 0) {
    rb->SetDrag(0);
    canGlide = false;
    StopGlideSound();
    if (trail && trail->time != 0) StartRoutine(nestaniTrail(trail->time), "nestaniTrail");
  }
  if (powerfullImpact) {
    powerfullImpact = false;
    StopGlideSound();
    if (zutiGlowSwooshVisoki) zutiGlowSwooshVisoki->SetActive(false);
  }
  SetBool("LianaLetGo", false);
  auto* event = liana.GetComponentInParent<behaviours::LianaAnimationEvent>();
  grabLianaTransform = event ? event->lijanaTarget.Get() : liana.transform();
  // The flag flips with each grab, so consecutive lianas alternate between the normal and the
  // mirrored animation. LandAfterJump resets it.
  if (lijana) {
    if (animator) animator->Play("Lijana_mirror", 0);
    lijana = false;
  } else {
    lijana = true;
    Play(lijana_State);
  }
  state = State::lijana;
  // Keeps the monkey from catching the same liana again as it leaves.
  liana.SetEnabled(false);
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({0, 0});  // held by the follow alone, not drifting off the grip
  // LeaveLiana restores both from their start values.
  maxSpeedX = jumpSpeedX = 0;
  engine::Transform* lt = liana.transform();
  if (lt->childCount() > 0)
    if (auto* swing = lt->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
      swing->Play("Glide_liana", 0);
  // The release timed for an earlier liana must not drop the monkey from this one.
  CancelInvoke("OtkaciMajmuna");
  Invoke("OtkaciMajmuna", 0.6);
  // The follow of an earlier liana must end first, or two routines would pull the monkey to
  // different grips.
  StopRoutine("pratiLijanaTarget");
  if (grabLianaTransform)
    StartRoutine(pratiLijanaTarget(grabLianaTransform.Get()), "pratiLijanaTarget");
}

// Shared by both releases. The follow stops first, and the body is dynamic again on return, so the
// caller's force or the swoosh can act on it.
void MonkeyController2D::LeaveLiana() {
  StopRoutine("pratiLijanaTarget");
  state = State::jumped;
  if (cameraFollow) cameraFollow->cameraFollowX = true;
  maxSpeedX = startSpeedX;
  jumpSpeedX = startJumpSpeedX;
  transform()->SetParent(nullptr);
  transform()->SetRotation(engine::Quaternion::identity());
  body()->SetBodyType(RigidbodyType2D::Dynamic);
}

void MonkeyController2D::OtkaciMajmuna() {
  // Both the timer and a press can call this; whichever comes second finds another state and does
  // nothing.
  if (state != State::lijana) return;
  LeaveLiana();
  body()->SetVelocity({0, 0});
  body()->AddForce({1000, 2500});
  SetBool("LianaLetGo", true);
}

// The release by swipe adds no force of its own; InputLijana sets swoosh right after it, and
// StepJumped pushes the monkey down.
void MonkeyController2D::SpustiMajmunaSaLijaneBrzo() {
  if (state != State::lijana) return;
  LeaveLiana();
  Play(jump_State);
}

}  // namespace game::runner::player
