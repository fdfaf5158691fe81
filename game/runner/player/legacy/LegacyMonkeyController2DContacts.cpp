// The older controllers' contacts: platforms, walls, enemies, barrels, the
// finish, lianas, grab-ledge zones and pickups; the liana let-go and death.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Vibration.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/PlayerFx.h"
#include "game/runner/player/legacy/LegacyMonkeyController2D.h"
#include "game/runner/run/Manage.h"
#include "game/runner/scenery/RunWithSpeed.h"

namespace game::runner::player {

using engine::RigidbodyType2D;
using engine::Vector3;
using frame::PlaySounds;

namespace {

using PlayerFx::StopIfPlaying;
constexpr auto PlayFx = PlayerFx::Play;
// Makes the model's z scale positive whatever its sign was, so landing undoes the mirroring that
// InputSaZidaNaZid does by negating z on a wall jump. A z of -1 becomes 1, and 1 stays 1.
void FlipPositive(engine::GameObject* model) {
  if (!model) return;
  Vector3 s = model->transform()->localScale();
  model->transform()->SetLocalScale({s.x, s.y, std::abs(s.z)});
}

}  // namespace

void LegacyMonkeyController2D::OnCollisionEnter2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject();
  if (!other) return;
  if (other->CompareTag("ZidZaOdbijanje")) {
    // A repeated contact while already stopped at the wall must be ignored: HitWall would no
    // longer find the running state and would fall through to the wall slide.
    if (state != State::preNegoDaSeOdbije) HitWall();
  } else if (other->CompareTag("Footer")) {
    LandOnFooter();
  } else if (other->CompareTag("Enemy")) {
    HitEnemy(c.collider);
  }
}

// Has two outcomes. A running monkey with the wall right ahead stops in preNegoDaSeOdbije;
// otherwise the monkey slides on the wall in saZidaNaZid.
void LegacyMonkeyController2D::HitWall() {
  if (state == State::running && CheckWallHitNear) {
    StopIfPlaying(klizanje);
    SetBool("WallStop", true);
    Play(wall_stop_State);
    state = State::preNegoDaSeOdbije;
    StopGroundFx();
    return;
  }
  // InputSaZidaNaZid accepts a press when heCanJump is set and inAir is clear, so touching a wall
  // re-arms the next wall jump here.
  inAir = false;
  heCanJump = true;
  // The drag slows the slide down the wall. It must be cleared on the way out, which the wall
  // jump, LandIntoRunning and OnCollisionExit2D do.
  body()->SetDrag(5);
  PlayFx(klizanje);
  if (animator) animator->Play("Klizanje", 0);
  state = State::saZidaNaZid;
}

void LegacyMonkeyController2D::LandOnFooter() {
  // Ends the camera drop that RunOffEdge began. The camera may still be following
  // cameraTarget_down, so that target is moved onto cameraTarget and parented to the monkey again
  // instead of being swapped out.
  startSpustanje = false;
  if (cameraTarget_down && cameraTarget) {
    cameraTarget_down->SetParent(transform());
    cameraTarget_down->SetPosition(cameraTarget->position());
  }
  if (state == State::saZidaNaZid) {
    // A wall jump negates these three values, so after an odd number of jumps they point left.
    // Taking the absolute value restores the running direction without counting jumps: -12 becomes
    // 12, and 12 stays 12.
    jumpSpeedX = std::abs(jumpSpeedX);
    moveForce = std::abs(moveForce);
    maxSpeedX = std::abs(maxSpeedX);
    FlipPositive(majmun.Get());
    StopIfPlaying(klizanje);
    // With a wall right in front there is no room to run, so the landing ends in the wall stop and
    // waits there for a jump.
    if (CheckWallHitNear || CheckWallHitNear_low) {
      SetBool("WallStop", true);
      Play(wall_stop_from_jump_State);
      state = State::preNegoDaSeOdbije;
      StopIfPlaying(trava);
    } else {
      Play(run_State);
      LandIntoRunning();
    }
    return;
  }
  if (state != State::jumped) return;
  if (PlaySounds::soundOn) PlaySounds::Play_Landing();
  PlayFx(oblak);
  auto* own = collider();
  // Rejects contacts that are not real landings. In the bekapce variant InputRunning sets
  // proveraGround to 16 at takeoff, and a contact counts once it is 11 or less. Otherwise the
  // monkey's own collider must be solid and triggerCheckDownTrigger set.
  bool guarded = variant_.bekapce ? proveraGround > 11
                                  : ((own && own->isTrigger()) || !triggerCheckDownTrigger);
  if (guarded) return;
  if (variant_.bekapce && powerfullImpact) {
    // InputJumped sets this flag for a dive from high up. Clearing it before the effects keeps the
    // next ordinary landing from shaking the camera and vibrating.
    powerfullImpact = false;
    if (zutiGlowSwooshVisoki) zutiGlowSwooshVisoki->SetActive(false);
    if (auto* cam = engine::Camera::main())
      if (auto* shake = cam->GetComponent<engine::Animator>()) shake->Play("CameraShakeTrasGround", 0);
    PlayFx(izrazitiPad);
    engine::Vibration::Vibrate();
  }
  jumpSpeedX = startJumpSpeedX;
  SetBool("Landing", true);
  LandIntoRunning();
}

// Common end of both landings in LandOnFooter. It closes the double jump and the glide, drops any
// glide or wall drag and returns to running; a flag left set here would carry over into the next
// jump.
void LegacyMonkeyController2D::LandIntoRunning() {
  mozeDaSkociOpet = false;
  SetBool("Jump", false);
  SetBool("DoubleJump", false);
  SetBool("Glide", false);
  disableGlide = false;
  body()->SetDrag(0);
  state = State::running;
  canGlide = false;
  if (variant_.bekapce) FadeTrail();
  if (PlaySounds::soundOn) PlaySounds::Play_Run();
  // Equal values make the swipe length zero, so a swipe begun before landing is not measured
  // against a later touch.
  endY = startY = 0;
  inAir = hasJumped = false;
}

// Reached from both solid and trigger contacts. The shield is tested first and is used up by one
// hit; after that the state decides between the death on the ground and the death in the air.
void LegacyMonkeyController2D::HitEnemy(engine::Collider2D* enemy) {
  auto* rb = body();
  if (activeShield) {
    // The shield is gone after this hit, so the enemy's collider is switched off to keep the same
    // enemy from striking again while the monkey passes through it.
    if (enemy) enemy->SetEnabled(false);
    activeShield = false;
    SendToManager("ApplyPowerUp", -3);
    // Off the ground the shielded hit also bounces the monkey upward; a running monkey just
    // carries on.
    if (state != State::running)
      rb->AddForce({variant_.bekapce ? maxSpeedX : rb->velocity().x, 1100});
    return;
  }
  // Further contacts during a death must not restart its animation, sound and fail screen.
  if (killed) return;
  if (state == State::running) {
    rb->SetVelocity({0, 0});
    killed = true;
    PlayFx(oblak);
    majmunUtepan();
  } else {
    StartRoutine(FallDownAfterSpikes(), "FallDownAfterSpikes");
  }
}

void LegacyMonkeyController2D::OnCollisionExit2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject();
  if (!other) return;
  if (other->CompareTag("Footer")) {
    // A jump has already changed the state to jumped by the time the feet leave the ground, so
    // leaving it while still running means the ground ended.
    if (state == State::running) RunOffEdge();
  } else if (other->CompareTag("ZidZaOdbijanje")) {
    body()->SetDrag(0);
    StopIfPlaying(trava);
    Play(fall_State);
    SetBool("Landing", false);
  }
}

// Turns the run into a fall and, when both camera targets exist and spustanjeRastojanje is not
// set, starts lowering the camera. If proveriTerenIspredY or downHit is set, the monkey stays in
// the running state.
void LegacyMonkeyController2D::RunOffEdge() {
  if (proveriTerenIspredY || downHit) return;
  state = State::jumped;
  SetBool("Landing", false);
  Play(fall_State);
  StopIfPlaying(runParticle);
  if (spustanjeRastojanje || !cameraTarget_down || !cameraTarget) return;
  startSpustanje = true;
  // Detached from the monkey, the target no longer moves with it, so the camera can be led down
  // separately. The goal lies 7.5 below the monkey: from y 2 it is -5.5. LandOnFooter attaches the
  // target again.
  cameraTarget_down->SetParent(nullptr);
  pocetniY_spustanje = cameraTarget->position().y;
  cameraTarget_down_y = transform()->position().y - 7.5f;
  if (cameraFollow) cameraFollow->cameraTarget = cameraTarget_down.Get();
}

// Everything but a barrel is first tried as a pickup by name. The result is not used, so the tag
// tests below run for pickups too.
void LegacyMonkeyController2D::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* obj = other.gameObject();
  if (obj->CompareTag("Barrel")) {
    if (obj->transform()->childCount() > 0)
      if (auto* a = obj->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
        a->Play("BarrelBoom", 0);
  } else {
    TakePickup(obj);
  }
  if (obj->CompareTag("Finish")) {
    Finish(other);
  } else if (obj->CompareTag("Footer")) {
    PlatformEnter(other);
  } else if (obj->CompareTag("Enemy")) {
    // Switched off before the hit is handled, so this enemy's trigger cannot report a second
    // entry, whether the shield takes the hit or the monkey dies.
    other.SetEnabled(false);
    HitEnemy(&other);
  } else if (obj->CompareTag("0_Plan")) {
    if (auto* plan = obj->GetComponent<scenery::RunWithSpeed>()) plan->SetEnabled(true);
  } else if (obj->CompareTag("SaZidaNaZid")) {
    // Works as a toggle: the first zone entered allows the jump in InputPreNegoDaSeOdbije, and the
    // next one withdraws it and puts the monkey in the jumped state.
    if (saZidaNaZid) {
      saZidaNaZid = false;
      state = State::jumped;
    } else {
      saZidaNaZid = true;
    }
  } else if (obj->CompareTag("GrabLedge")) {
    // A zone disabled here is also skipped by OnTriggerStay2D, which would otherwise hold the
    // monkey back beside the ledge.
    if (!downHit) other.SetEnabled(false);
  } else if (obj->CompareTag("Lijana")) {
    GrabLiana(other);
  }
}

// Holds the monkey at an enabled ledge zone. Each call removes the sideways speed and brings the
// vertical speed 0.2 closer to zero, so -1 becomes -0.8, and it does not overshoot past zero.
void LegacyMonkeyController2D::OnTriggerStay2D(engine::Collider2D& other) {
  if (!other.CompareTag("GrabLedge") || !other.enabled()) return;
  auto* rb = body();
  rb->SetVelocity({0, engine::Mathf::MoveTowards(rb->velocity().y, 0, 0.2f)});
}

void LegacyMonkeyController2D::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.CompareTag("Footer")) PlatformExit(other);
}

// Stops the camera's sideways follow while the completed state keeps applying the running force,
// so the monkey runs on ahead. The win screen follows 1.25 seconds later through Invoke, which
// finds NotifyManagerForFinish by its name as text.
void LegacyMonkeyController2D::Finish(engine::Collider2D& line) {
  line.SetEnabled(false);
  if (cameraFollow) cameraFollow->cameraFollowX = false;
  Invoke("NotifyManagerForFinish", 1.25);
  SwitchOffPause();
  state = State::completed;
}

void LegacyMonkeyController2D::NotifyManagerForFinish() { SendToManager("ShowWinScreen"); }

// Lets the monkey come up through a platform. While its own collider is a trigger it passes
// through; the collider turns solid once the platform's top is below the monkey's height plus the
// margin and both downward checks are set. With a margin of 0.5 and the monkey at 3, tops below
// 3.5 qualify.
void LegacyMonkeyController2D::PlatformEnter(engine::Collider2D& platform) {
  engine::Transform* t = platform.transform();
  float top = t->position().y;
  if (variant_.bekapce && t->childCount() > 0)
    if (auto* up = t->Find("TriggerPositionUp")) top = up->position().y;
  auto* own = collider();
  if (top < transform()->position().y + variant_.platformEntryMargin && triggerCheckDownTrigger &&
      triggerCheckDownBehind && own && own->isTrigger())
    own->SetIsTrigger(false);
}

void LegacyMonkeyController2D::PlatformExit(engine::Collider2D& platform) {
  engine::Transform* t = platform.transform();
  auto* own = collider();
  if (!own || !own->isTrigger()) return;
  if (!variant_.bekapce) {
    if (transform()->position().y > t->position().y) own->SetIsTrigger(false);
    return;
  }
  // Both edges fall back to the platform's own position when the marker children are absent.
  float up = t->position().y, down = up;
  if (t->childCount() > 0) {
    if (auto* u = t->Find("TriggerPositionUp")) up = u->position().y;
    if (auto* d = t->Find("TriggerPositionDown")) down = d->position().y;
  }
  if (!groundCheck || !ceilingCheck) return;
  // Turns solid only when the platform is clear of the body, under the feet or over the head;
  // doing so while overlapping would make physics push the two apart. With feet at 1 and head at
  // 2.5, a top at 1.1 or a bottom at 2.6 qualifies, but a platform from 1.5 to 2 does not.
  if (up < groundCheck->position().y + 0.2f || down > ceilingCheck->position().y)
    own->SetIsTrigger(false);
}

// Applies the first table entry whose name equals the item's exactly, and one entry may combine
// several rewards. A powerUp of 0 means that no power-up is sent.
bool LegacyMonkeyController2D::TakePickup(engine::GameObject* item) {
  for (const Pickup& p : variant_.pickups) {
    if (item->name() != p.name) continue;
    if (p.powerUp != 0) SendToManager("ApplyPowerUp", p.powerUp);
    if (p.shield) activeShield = true;
    if (p.points) run::Manage::AddPoints(p.points);
    if (p.addLife)
      if (auto* life = engine::GameObject::Find("LifeManager"))
        life->SendMessage("AddLife", {}, engine::SendMessageOptions::RequireReceiver);
    item->SetActive(false);
    // The routine is started on the controller, not on the item, which has just been made
    // inactive.
    if (variant_.pickupsComeBack) StartRoutine(reappearItem(item), "reappearItem");
    return true;
  }
  return false;
}

engine::Routine LegacyMonkeyController2D::reappearItem(engine::GameObject* item) {
  engine::Ref<engine::GameObject> held = item;
  co_await engine::WaitForSeconds{1.5};
  if (held) held->SetActive(true);
}

void LegacyMonkeyController2D::GrabLiana(engine::Collider2D& liana) {
  engine::Transform* lt = liana.transform();
  engine::Transform* grip = lt->childCount() > 0 ? lt->GetChild(0) : lt;
  // A release timed for an earlier liana must not drop the monkey from this one.
  CancelInvoke("OtkaciMajmuna");
  // The old follow routine loops while lijana is true, so it has to be stopped before the flag is
  // set again; otherwise two routines would pull the monkey toward different grips.
  StopRoutine("pratiLijanaTarget");
  lijana = true;
  state = State::lijana;
  // Keeps the liana from catching the monkey again right after it lets go.
  liana.SetEnabled(false);
  auto* rb = body();
  rb->SetBodyType(RigidbodyType2D::Kinematic);  // its velocity is kept
  maxSpeedX = jumpSpeedX = 0;
  if (auto* holder = lt->parent())
    if (auto* a = holder->gameObject()->GetComponent<engine::Animator>()) a->Play("RotateLianaHolder", 0);
  Play(lijana_State);
  StartRoutine(pratiLijanaTarget(grip), "pratiLijanaTarget");
}

// Covers a fifth of the remaining distance each frame, so a gap of 10 shrinks to 8, then 6.4. The
// step is per frame and not scaled by time. Clearing lijana ends the loop.
engine::Routine LegacyMonkeyController2D::pratiLijanaTarget(engine::Transform* target) {
  engine::Ref<engine::Transform> follow = target;
  while (lijana && follow) {
    Vector3 p = transform()->position();
    Vector3 t = follow->position();
    transform()->SetPosition({p.x + (t.x - p.x) * 0.2f, p.y + (t.y - p.y) * 0.2f, p.z});
    co_await engine::NextFrame{};
  }
}

// Shared by both ways off the liana. It restores the speeds GrabLiana set to zero, and it must
// make the body Dynamic before the caller adds a force, because a Kinematic body does not respond
// to forces.
void LegacyMonkeyController2D::LeaveLiana() {
  lijana = false;
  StopRoutine("pratiLijanaTarget");
  state = State::jumped;
  if (cameraFollow) cameraFollow->cameraFollowX = true;
  maxSpeedX = startSpeedX;
  jumpSpeedX = startJumpSpeedX;
  transform()->SetParent(nullptr);
  transform()->SetRotation(engine::Quaternion::identity());
  body()->SetBodyType(RigidbodyType2D::Dynamic);
}

// Lets go with a launch up and forward. CancelInvoke in GrabLiana refers to this method by its
// name as text, so the two must be renamed together.
void LegacyMonkeyController2D::OtkaciMajmuna() {
  LeaveLiana();
  body()->AddForce({200, 2500});
  Play(jump_State);
}

// Lets go without a launch; InputLijana then requests the dive.
void LegacyMonkeyController2D::SpustiMajmunaSaLijaneBrzo() {
  LeaveLiana();
  Play(jump_State);
}

void LegacyMonkeyController2D::SwitchOffPause() {
  if (auto* pause = engine::GameObject::Find("Pause"))
    if (auto* c = pause->GetComponent<engine::Collider>()) c->SetEnabled(false);
}

void LegacyMonkeyController2D::StopGroundFx() {
  StopIfPlaying(trava);
  StopIfPlaying(runParticle);
}

void LegacyMonkeyController2D::majmunUtepan() {
  if (animator) animator->speed = 1.5f;
  state = State::wasted;
  SwitchOffPause();
  if (animator) animator->Play("Death1", 0);
  StartRoutine(slowDown(), "slowDown");
  StopGroundFx();
  // With a limit of 0, RunForce in the wasted state cancels sideways speed, leaving slowDown to
  // move the monkey through its transform.
  maxSpeedX = 0;
  if (PlaySounds::BackgroundMusic_Gameplay && PlaySounds::BackgroundMusic_Gameplay->isPlaying())
    PlaySounds::Stop_BackgroundMusic_Gameplay();
  if (PlaySounds::soundOn) PlaySounds::Play_Level_Failed_Popup();
}

// Starts the airborne death directly, without the shield and killed tests that HitEnemy makes.
void LegacyMonkeyController2D::majmunUtepanULetu() {
  StartRoutine(FallDownAfterSpikes(), "FallDownAfterSpikes");
}

// Slides the monkey back toward a point 5 units to the left. Since t gains half the elapsed time
// and stops at 0.5, the slide takes about one second; each frame starts from the current position,
// so the moves add up. The fail screen comes next, and the stars 1.75 seconds after it.
engine::Routine LegacyMonkeyController2D::slowDown() {
  float target = transform()->position().x - 5;
  float t = 0;
  while (t < 0.5f) {
    Vector3 p = transform()->position();
    transform()->SetPosition({engine::Mathf::Lerp(p.x, target, t), p.y, p.z});
    t += float(engine::Time::deltaTime()) / 2;
    co_await engine::NextFrame{};
  }
  SendToManager("showFailedScreen");
  if (cameraFollow) cameraFollow->stopFollow = true;
  body()->SetBodyType(RigidbodyType2D::Kinematic);
  co_await engine::WaitForSeconds{1.75};
  if (auto* stars = transform()->Find(variant_.deathStars)) stars->gameObject()->SetActive(true);
}

engine::Routine LegacyMonkeyController2D::FallDownAfterSpikes() {
  if (animator) animator->speed = 1.5f;
  if (PlaySounds::BackgroundMusic_Gameplay && PlaySounds::BackgroundMusic_Gameplay->isPlaying())
    PlaySounds::Stop_BackgroundMusic_Gameplay();
  if (PlaySounds::soundOn) PlaySounds::Play_Level_Failed_Popup();
  auto* rb = body();
  // A Kinematic body keeps its velocity, so it is zeroed before the switch below; the visible fall
  // then comes from the parent's FallDown animation.
  rb->SetVelocity({0, 0});
  killed = true;
  PlayFx(oblak);
  Play(spikedeath_State);
  if (parentAnim) parentAnim->Play("FallDown", 0);
  state = State::wasted;
  SwitchOffPause();
  StopGroundFx();
  maxSpeedX = 0;
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  co_await engine::WaitForSeconds{0.5};
  SendToManager("showFailedScreen");
  if (cameraFollow) cameraFollow->stopFollow = true;
}

}  // namespace game::runner::player
