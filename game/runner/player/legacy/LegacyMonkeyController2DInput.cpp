// The older controllers' input: what a press, a hold, a release and a swipe
// do in each state.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/player/PlayerFx.h"
#include "game/runner/player/legacy/LegacyMonkeyController2D.h"

namespace game::runner::player {

using engine::Input;
using engine::KeyCode;
using frame::PlaySounds;

namespace {

using PlayerFx::PlayIfStopped;
using PlayerFx::StopIfPlaying;
using PlayerFx::Emit;
// Stops the running sound first so it does not continue under the jump; FixedUpdate starts it
// again once the monkey runs.
void JumpSound() {
  if (!PlaySounds::soundOn) return;
  PlaySounds::Stop_Run();
  PlaySounds::Play_Jump();
}

// A name is blocked if it contains Tutorial anywhere or equals a listed name in full. With Pause
// in the list, Pause is blocked but Pause2 is not.
bool Blocked(const std::string& name, std::initializer_list<std::string_view> exact) {
  if (name.find("Tutorial") != std::string::npos) return true;
  return std::find(exact.begin(), exact.end(), name) != exact.end();
}

}  // namespace

bool LegacyMonkeyController2D::Press() const {
  return (Input::GetMouseButtonDown(0) && Input::mousePosition().x > 0) ||
         Input::GetKeyDown(KeyCode::Space);
}

// Keeps a tap on a menu button from also making the monkey jump. The test uses the pointer
// position even for a Space press, so a pointer resting on a listed button blocks that too.
bool LegacyMonkeyController2D::PassesListA() const {
  return !Blocked(RaycastFunction(Input::mousePosition()),
                  {"Pause", "HoleButtonsPlay_Pause", "Buy Button", "ButtonMain_NoMoreLives",
                   "HoleButtonsRestart_Pause"});
}

bool LegacyMonkeyController2D::PassesListB() const {
  return !Blocked(RaycastFunction(Input::mousePosition()),
                  {"ButtonPause", "PauseHolePlay", "PauseHoleShop", "PauseHoleFreeCoins",
                   "PowersCardShield", "PowersCardMagnet", "PowersCardCoinx2"});
}

// One eighth of the screen height: a quarter of the half-height in pixels.
float LegacyMonkeyController2D::SwipeThreshold() const {
  auto* cam = engine::Camera::main();
  float h = cam ? cam->orthographicSize() : 5;
  // The camera size cancels out: at 800 pixels high, a size of 5 gives 0.25 * 5 * 800 / 10 = 100,
  // and a size of 8 gives 100 as well.
  return 0.25f * h * float(engine::Screen::height()) / (2 * h);
}

void LegacyMonkeyController2D::InputRunning() {
  // On every 300th frame there is roughly a one in four chance of a head turn.
  if (engine::Time::frameCount() % 300 == 0 && engine::Random::Range(1, 100) <= 25)
    StartRoutine(turnHead(0.1f), "turnHead");
  auto* rb = body();
  if (KontrolisaniSkok && Press() && PassesListA()) {
    startVelY = rb->velocity().y;
    // The extra lift for a held jump. It shrinks by 0.085 per boost, so 3 lasts 36 boosts before
    // it is no longer positive.
    korakce = 3;
    if (variant_.bekapce) {
      // This variant applies the held boost in StepJumped, at the physics rate; the others do it
      // in InputJumped, once per call. The count of 16 keeps LandOnFooter from taking the takeoff
      // contact for a landing.
      jumpHolding = true;
      proveraGround = 16;
      rb->SetVelocity({maxSpeedX, maxSpeedY});
    } else {
      rb->SetVelocity({rb->velocity().x, startVelY + maxSpeedY});
    }
    duzinaPritiskaZaSkok = engine::Time::time();
    state = State::jumped;
    JumpSound();
    jumpControlled = true;
    Play(jump_State);
    SetBool("Landing", false);
    inAir = true;
    Emit(particleSkok, 20);
  } else if (!KontrolisaniSkok && Press() && PassesListA()) {
    state = State::jumped;
    JumpSound();
    jump = true;
    // The plain jump's own lift: the pending flag is only spent at a wall.
    rb->SetVelocity({rb->velocity().x, maxSpeedY});
    Play(jump_State);
    SetBool("Landing", false);
    inAir = true;
    Emit(particleSkok, 20);
  }
  // Still being controlled while running means the press outlasted the jump, so releasing it, or 2
  // seconds since the press, ends the hold here.
  if (KontrolisaniSkok && jumpControlled &&
      (Input::GetMouseButtonUp(0) || engine::Time::time() - duzinaPritiskaZaSkok > 2))
    jumpControlled = false;
  PlayIfStopped(trava);
  PlayIfStopped(runParticle);
}

// Ends the glide and forgets the swipe. With keepDisable a lifted touch leaves disableGlide as it
// was, so a block set by a second-finger double jump stays in force.
void LegacyMonkeyController2D::EndGlidePress(bool keepDisable) {
  startY = endY = 0;
  body()->SetDrag(0);
  SetBool("Glide", false);
  if (!keepDisable) disableGlide = false;
  canGlide = false;
  if (variant_.bekapce) FadeTrail();
}

void LegacyMonkeyController2D::InputJumped() {
  auto* rb = body();
  // The two flags are set by the physics step, in StepJumped or StepWallJump, so a press is not
  // taken as a double jump until that step has seen the first one.
  if (DupliSkok && mozeDaSkociOpet && hasJumped) {
    bool secondFinger =
        Input::touchCount() >= 2 && Input::GetTouch(1).phase == engine::TouchPhase::Began;
    bool press = Press();
    if (press || secondFinger) {
      if (parentAnim) parentAnim->Play("DoubleJumpRotate", 0);
      SetBool("DoubleJump", true);
      // With a second finger the first is usually still held down, and that hold would start a
      // glide at once; disableGlide prevents it.
      if (press) JumpSound();
      else disableGlide = true;
      doubleJump = true;
      SetBool("Glide", false);
      // Drops a dive that has not been carried out yet, which would otherwise push down in the
      // same physics step as the double jump.
      swoosh = false;
      rb->SetDrag(0);
    }
  }
  if (SlideNaDole || Glide) {
    if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Space)) {
      duzinaPritiskaZaSkok = engine::Time::time();
      startY = Input::mousePosition().y;
      canGlide = true;
    } else if (Input::GetMouseButtonUp(0) || Input::GetKeyUp(KeyCode::Space)) {
      EndGlidePress(false);
    } else if (Input::touchCount() == 1 && Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
      EndGlidePress(true);
    }
  }
  if (Input::GetMouseButton(0)) {
    endY = Input::mousePosition().y;
    // Screen y grows upward, so a downward swipe makes the difference positive. From 500 to 380 it
    // is 120, which passes a threshold of 100.
    if (SlideNaDole && startY - endY > SwipeThreshold()) {
      if (variant_.bekapce) {
        engine::Vector3 g = groundCheck ? groundCheck->position() : transform()->position();
        // No ground within 20 units below the feet counts as a high dive, and LandOnFooter then
        // adds the heavy impact.
        if (!engine::Physics2D::Linecast({g.x, g.y}, {g.x, g.y - 20}, whatIsGround)) {
          powerfullImpact = true;
          if (zutiGlowSwooshVisoki) zutiGlowSwooshVisoki->SetActive(true);
        }
      }
      swoosh = true;
      Play(swoosh_State);
    }
    // canGlide comes from a press made in the air, so simply holding on after the takeoff press
    // does not open a glide.
    if (Glide && canGlide && !disableGlide) {
      if (!animator || !animator->GetBool("Glide")) {
        Play(glide_start_State);
        SetBool("Glide", true);
      }
      rb->SetDrag(7.5f);
      if (variant_.bekapce) {
        // Drag slows sideways motion as well as the fall, so the forward speed is set again on
        // each pass.
        rb->SetVelocity({maxSpeedX, rb->velocity().y});
        if (trail) trail->time = trailTime;
      }
    }
  }
  if (KontrolisaniSkok) {
    if (!variant_.bekapce && Input::GetMouseButton(0) && jumpControlled) {
      rb->SetVelocity({rb->velocity().x, HeldBoost(rb->velocity().y)});
      if (korakce > 0) korakce -= 0.085f;
    }
    // The held jump ends on release or after 1 second. Clearing jumpHolding also stops the boost
    // in StepJumped.
    if ((Input::GetMouseButtonUp(0) || engine::Time::time() - duzinaPritiskaZaSkok > 1) &&
        jumpControlled) {
      jumpControlled = canGlide = false;
      if (variant_.bekapce) {
        jumpHolding = false;
        FadeTrail();
      }
    }
  }
  StopIfPlaying(trava);
  StopIfPlaying(runParticle);
}

// The screen is split in two: a press on the left half starts a possible downward swipe, and one
// on the right half launches the monkey. At 1280 wide, x 300 starts a swipe and x 900 launches.
void LegacyMonkeyController2D::InputLijana() {
  if (Input::GetMouseButtonDown(0) && Input::mousePosition().x > 0 && heCanJump &&
      PassesListB()) {
    if (Input::mousePosition().x < float(engine::Screen::width()) / 2) {
      startY = Input::mousePosition().y;
    } else {
      OtkaciMajmuna();
      return;
    }
  }
  if (!SlideNaDole) return;
  if (Input::GetMouseButton(0)) {
    endY = Input::mousePosition().y;
    if (startY - endY > SwipeThreshold()) {
      SpustiMajmunaSaLijaneBrzo();
      // LeaveLiana has already set the jumped state, so the next StepJumped finds this flag and
      // drives the monkey down.
      swoosh = true;
      Play(swoosh_State);
    }
  }
  if (Input::GetMouseButtonUp(0)) startY = endY = 0;
}

// Answers a press only inside a SaZidaNaZid zone. It changes state and leaves the lift to
// StepWallJump, which spends the jump flag.
void LegacyMonkeyController2D::InputPreNegoDaSeOdbije() {
  if (!saZidaNaZid) return;
  if (!(Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Space))) return;
  jump = true;
  body()->SetDrag(0);
  state = State::saZidaNaZid;
  Play(jump_State);
  SetBool("Landing", false);
  SetBool("WallStop", false);
  Emit(particleSkok, 20);
}

void LegacyMonkeyController2D::InputSaZidaNaZid() {
  if (!(Input::GetMouseButtonDown(0) && heCanJump && !inAir && PassesListB())) return;
  JumpSound();
  jump = true;
  Play(jump_State);
  SetBool("Landing", false);
  // Blocks another jump until HitWall clears it at the next wall.
  inAir = true;
  StopIfPlaying(klizanje);
  Emit(particleSkok, 20);
  // Turns the monkey around by negating its speeds and force. A jumpSpeedX of 12 becomes -12 and
  // is 12 again after the next wall; StepWallJump copies it into the velocity on each step.
  jumpSpeedX = -jumpSpeedX;
  moveForce = -moveForce;
  maxSpeedX = -maxSpeedX;
  body()->SetDrag(0);
  if (majmun) {
    engine::Vector3 s = majmun->transform()->localScale();
    majmun->transform()->SetLocalScale({s.x, s.y, -s.z});
  }
}

}  // namespace game::runner::player
