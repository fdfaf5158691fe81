// The controller's input: what a press, a hold, a release and a swipe do in
// each state.
#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/player/PlayerFx.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::player {

using engine::Input;
using engine::KeyCode;
using frame::PlaySounds;

namespace {

using PlayerFx::PlayIfStopped;
using PlayerFx::StopIfPlaying;
using PlayerFx::Emit;

}  // namespace

bool MonkeyController2D::Press() const {
  return (Input::GetMouseButtonDown(0) && Input::mousePosition().x > 0) ||
         Input::GetKeyDown(KeyCode::Space);
}

// Tells whether a press may act on the monkey, by the name of what lies under the pointer. Five
// names and the menu button must match exactly, while "Tutorial" and "Power_" block anywhere in a
// name. A press of Space is judged by the pointer's position too.
bool MonkeyController2D::PassesFilter() const {
  static constexpr std::array<std::string_view, 5> kExact{
      "Pause Button", "Play Button_Pause", "Buy Button", "ButtonMain_NoMoreLives",
      "Restart Button_Pause"};
  std::string name = RaycastFunction(Input::mousePosition());
  for (auto blocked : kExact)
    if (name == blocked) return false;
  if (name.find("Tutorial") != std::string::npos || name.find("Power_") != std::string::npos)
    return false;
  return name != "Menu Button_Pause";
}

// The swipe length in pixels. The camera size cancels out, leaving a sixteenth of the screen
// height: 67.5 pixels on a screen 1080 high.
float MonkeyController2D::SwipeThreshold() const {
  auto* cam = engine::Camera::main();
  float size = cam ? cam->orthographicSize() : 5;
  return 0.125f * size * float(engine::Screen::height()) / (2 * size);
}

void MonkeyController2D::InputRunning() {
  if (KontrolisaniSkok && Press() && PassesFilter()) {
    grounded = false;
    jumpHolding = true;
    // Keeps LandAfterJump from taking the ground just left for a landing until the count is down
    // to 11.
    proveraGround = 16;
    // The first boost StepJumped adds to the rising speed; it shrinks with each physics step while
    // the jump is held.
    korakce = 3;
    body()->SetVelocity({maxSpeedX, maxSpeedY});
    duzinaPritiskaZaSkok = engine::Time::time();
    state = State::jumped;
    if (PlaySounds::soundOn) {
      PlaySounds::Stop_Run();
      PlaySounds::Play_Jump();
      Invoke("PustiVoiceJump", 0.35);
    }
    jumpControlled = true;
    Play(jump_State);
    SetBool("Landing", false);
    inAir = true;
    Emit(particleSkok, 20);
  }
  // The controlled phase ends on release, or after two seconds if no release was seen.
  if (KontrolisaniSkok && jumpControlled &&
      (Input::GetMouseButtonUp(0) || engine::Time::time() - duzinaPritiskaZaSkok > 2))
    jumpControlled = false;
  PlayIfStopped(trava);
  PlayIfStopped(runParticle);
}

// Ends the glide and forgets the swipe. With keepDisable, a disableGlide set by a second-finger
// jump stays in force until a landing or a later release clears it.
void MonkeyController2D::EndGlidePress(bool keepDisable) {
  startY = endY = 0;
  body()->SetDrag(0);
  SetBool("Glide", false);
  if (!keepDisable) disableGlide = false;
  canGlide = false;
  StopGlideSound();
  FadeTrail();
}

void MonkeyController2D::InputJumped() {
  // StepJumped sets both flags while jumpControlled holds and clears hasJumped when it carries out
  // the double jump.
  if (DupliSkok && mozeDaSkociOpet && hasJumped) {
    bool secondFinger = Input::touchCount() >= 2 && Input::GetTouch(1).phase == engine::TouchPhase::Began;
    if (Press()) {
      SetBool("DoubleJump", true);
      if (PlaySounds::soundOn) {
        PlaySounds::Stop_Run();
        PlaySounds::Play_Jump();
      }
    } else if (secondFinger) {
      // The first finger may still be down and would read as a held button below, so gliding is
      // blocked.
      disableGlide = true;
      SetBool("DoubleJump", true);
    }
    if (Press() || secondFinger) {
      // Only a request: StepJumped applies the force in the next physics step. A waiting swoosh is
      // dropped so it does not push down against the jump.
      doubleJump = true;
      SetBool("Glide", false);
      swoosh = false;
      body()->SetDrag(0);
    }
  }
  if (Glide || SlideNaDole) {
    if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Space)) {
      duzinaPritiskaZaSkok = engine::Time::time();
      // The press is the origin from which the swipe is measured.
      startY = Input::mousePosition().y;
      canGlide = true;
      if (mushroomJumped) {
        body()->SetBodyType(engine::RigidbodyType2D::Dynamic);
        mushroomJumped = false;
      }
    } else if (Input::GetMouseButtonUp(0) || Input::GetKeyUp(KeyCode::Space)) {
      EndGlidePress(false);
    } else if (Input::touchCount() == 1 && Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
      EndGlidePress(true);
    }
  }
  if (Input::GetMouseButton(0)) {
    endY = Input::mousePosition().y;
    // Screen y grows upwards, so a downward swipe makes this difference positive. On a screen 1080
    // high, moving from 600 to 530 is 70 pixels and passes the 67.5 threshold.
    bool dive = SlideNaDole && startY - endY > SwipeThreshold();
    if (dive) {
      engine::Vector3 g = groundCheck ? groundCheck->position() : transform()->position();
      // With no ground within 20 units below, the dive counts as a powerful one, which ends in
      // HardLanding.
      if (!engine::Physics2D::Linecast({g.x, g.y}, {g.x, g.y - 20}, whatIsGround)) {
        powerfullImpact = true;
        if (zutiGlowSwooshVisoki) zutiGlowSwooshVisoki->SetActive(true);
      }
      swoosh = true;
      isSliding = true;
      Play(swoosh_State);
    }
    if (Glide && canGlide && !disableGlide) {
      // Starts the glide animation once; the velocity and drag below are set anew in each frame of
      // the hold.
      if (!animator || !animator->GetBool("Glide")) {
        Play(glide_start_State);
        SetBool("Glide", true);
      }
      // Drag slows the sideways motion as well as the fall, so the forward speed is restored each
      // frame.
      body()->SetVelocity({maxSpeedX, body()->velocity().y});
      body()->SetDrag(7.5f);
      if (trail) trail->time = trailTime;
      if (PlaySounds::soundOn && !(PlaySounds::Glide_NEW && PlaySounds::Glide_NEW->isPlaying()))
        PlaySounds::Play_Glide();
    }
  }
  if (KontrolisaniSkok) {
    // korakce starts at 3 and loses 0.085 a step, so a held jump gets its voice after 18 steps, at
    // 1.47. The flag keeps it from repeating.
    if (korakce < 1.5f && !pustenVoiceJump) {
      pustenVoiceJump = true;
      if (PlaySounds::soundOn) PlaySounds::Play_VoiceJump();
    }
    if ((Input::GetMouseButtonUp(0) || engine::Time::time() - duzinaPritiskaZaSkok > 1) &&
        jumpControlled) {
      // Clearing jumpHolding stops the boost in StepJumped, so a short press gives a lower jump.
      jumpControlled = jumpHolding = canGlide = false;
      StopGlideSound();
      FadeTrail();
    }
  }
  StopIfPlaying(trava);
  StopIfPlaying(runParticle);
}

void MonkeyController2D::InputLijana() {
  if (Input::GetMouseButtonDown(0) && Input::mousePosition().x > 0 && heCanJump &&
      PassesFilter()) {
    // A press on the left half only starts a swipe, while one on the right half lets go of the
    // liana at once.
    if (Input::mousePosition().x < float(engine::Screen::width() / 2)) {
      startY = Input::mousePosition().y;
    } else {
      Play(jump_State);
      OtkaciMajmuna();
      return;
    }
  }
  if (!SlideNaDole) return;
  if (Input::GetMouseButton(0)) {
    endY = Input::mousePosition().y;
    if (startY - endY > SwipeThreshold()) {
      // This puts the state back to jumped, where StepJumped can turn the swoosh set below into
      // the downward push.
      SpustiMajmunaSaLijaneBrzo();
      swoosh = true;
      isSliding = true;
      Play(swoosh_State);
    }
  }
  if (Input::GetMouseButtonUp(0)) startY = endY = 0;
}

void MonkeyController2D::InputSaZidaNaZid() {
  if (!(Input::GetMouseButtonDown(0) && heCanJump && !inAir && PassesFilter())) return;
  if (PlaySounds::soundOn) {
    PlaySounds::Stop_Run();
    PlaySounds::Play_Jump();
  }
  // StepWallJump carries out the jump in the physics step. Setting inAir below blocks further
  // presses until the next wall contact clears it.
  jump = true;
  Play(jump_State);
  SetBool("Landing", false);
  inAir = true;
  StopIfPlaying(klizanje);
  Emit(particleSkok, 20);
  // All three signs and the model turn together, so a monkey jumping right at 16 now jumps left at
  // -16. LandAfterWalls and SetInvincible bring the positive values back.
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
