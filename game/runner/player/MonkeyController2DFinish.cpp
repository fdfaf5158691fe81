// The controller's finish: decelerate on the ground, dance, run off to the
// right and tell the run manager 1.25 s later.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/PlayerFx.h"
#include "game/runner/player/RunnerLayers.h"

namespace game::runner::player {

// A finish crossed in the air takes two calls. The first sets the state and ends a glide;
// LandAfterFinish then clears inAir and calls again for the braking.
void MonkeyController2D::Finish() {
  SetRespawnThings(false);
  state = State::completed;
  if (!inAir) {
    FadeTrail();
    // The camera stays behind, so the run after the dance carries the monkey out of view.
    if (cameraFollow) cameraFollow->cameraFollowX = false;
    StopRoutine("ReduceMaxSpeedGradually");
    StartRoutine(ReduceMaxSpeedGradually(), "ReduceMaxSpeedGradually");
    SwitchOffPause();
    gameObject()->SetLayer(kMonkeyShadowLayer);
    Invoke("TurnOnKinematic", 8);
    return;
  }
  if (canGlide) {
    body()->SetDrag(0);
    SetBool("Glide", false);
    disableGlide = false;
    canGlide = false;
    StopGlideSound();
  }
}

// The first contact after a finish reached in the air.
void MonkeyController2D::LandAfterFinish() {
  if (powerfullImpact) {
    HardLanding();
    Play(landing_State);
  } else {
    SetBool("Landing", true);
    grounded = true;
    if (oblak) oblak->Play();
  }
  // Must be cleared before Finish, which would otherwise take its air branch again and not start
  // braking.
  inAir = false;
  isSliding = false;
  Finish();
}

// Takes a fifth off the speed cap each frame: 16 becomes 12.8, then 10.24. RunForce clamps the
// body to the cap, which does the braking. The loop stops at 0.1 because such a series does not
// reach zero in useful time.
engine::Routine MonkeyController2D::ReduceMaxSpeedGradually() {
  co_await engine::NextFrame{};
  while (maxSpeedX > 0.1f) {
    maxSpeedX -= maxSpeedX / 5;
    co_await engine::NextFrame{};
  }
  maxSpeedX = 0;
  // From here FixedUpdate holds the monkey in place instead of calling RunForce.
  dancing = true;
  if (auto* c = collider()) c->SetSharedMaterial(finishDontMove);
  if (currentBaseState == run_State) {
    PlayerFx::StopIfPlaying(runParticle);
    PlayerFx::StopIfPlaying(trava);
    if (animator) animator->SetTrigger("Finished");
  } else {
    Play("Dancing");
  }
  Invoke("RestoreMaxSpeed", 2.15);
}

void MonkeyController2D::RestoreMaxSpeed() {
  dancing = false;
  body()->SetMass(1.25f);
  if (animator) animator->SetTrigger("DancingDone");
  // With dancing off, RunForce works again and needs a cap above zero to move the monkey on.
  maxSpeedX = 16;
  Invoke("NotifyManagerForFinish", 1.25);
}

void MonkeyController2D::NotifyManagerForFinish() { SendToManager("ShowWinScreen"); }

void MonkeyController2D::TurnOnKinematic() {
  body()->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

}  // namespace game::runner::player
