/*
 * Runs the monkey's frame: it places the shadow, measures distance, moves the camera focus, probes
 * the ground, checks for a fall into a gap and then hands input to the handler of the current
 * state. Awake finds the scene parts, and Start records the starting speeds and positions that
 * later steps compare with. Losses go to the run manager as messages by name, while the manager
 * reaches back through two callbacks. The state field ties it together, since both the gap check
 * and the input handlers choose by it.
 */
#include "game/runner/player/MonkeyController2D.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/player/ControllerRoutines.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/PlayerShadow.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/Manage.h"

namespace game::runner::player {

using engine::Physics2D;
using engine::QueryTriggers;
using engine::Vector2;
using engine::Vector3;
using frame::PlaySounds;

// The strings are the names by which messages find these methods, so renaming a method must leave
// its string as callers send it.
void MonkeyController2D::DeclareMethods(engine::MethodTable& t) {
  t.Add("OtkaciMajmuna", &MonkeyController2D::OtkaciMajmuna);
  t.Add("SpustiMajmunaSaLijaneBrzo", &MonkeyController2D::SpustiMajmunaSaLijaneBrzo);
  t.Add("PustiVoiceJump", &MonkeyController2D::PustiVoiceJump);
  t.Add("reaktivirajVoiceJump", &MonkeyController2D::reaktivirajVoiceJump);
  t.Add("ReturnFromMushroom", &MonkeyController2D::ReturnFromMushroom);
  t.Add("DisableImpact", &MonkeyController2D::DisableImpact);
  t.Add("Spusti2DFollow", &MonkeyController2D::Spusti2DFollow);
  t.Add("Podigni2DFollow", &MonkeyController2D::Podigni2DFollow);
  t.Add("Bounce", &MonkeyController2D::Bounce);
  t.Add("turnHead", &MonkeyController2D::turnHead);
  t.Add("easyStop", &MonkeyController2D::easyStop);
  t.Add("easyGo", &MonkeyController2D::easyGo);
  t.Add("Finish", &MonkeyController2D::Finish);
  t.Add("EnableColliderBackOnEnemy", &MonkeyController2D::EnableColliderBackOnEnemy);
  t.Add("NotifyManagerForFinish", &MonkeyController2D::NotifyManagerForFinish);
  t.Add("RestoreMaxSpeed", &MonkeyController2D::RestoreMaxSpeed);
  t.Add("TurnOnKinematic", &MonkeyController2D::TurnOnKinematic);
}

MonkeyController2D* MonkeyController2D::Instance() {
  // Searches only while no controller is registered; the result is still null when the scene has
  // none.
  if (!instance) instance = engine::FindObjectOfType<MonkeyController2D>(true);
  return instance.Get();
}

void MonkeyController2D::Register() { instance = this; }

engine::Rigidbody2D* MonkeyController2D::body() const {
  return GetComponent<engine::Rigidbody2D>();
}
engine::Collider2D* MonkeyController2D::collider() const {
  return GetComponent<engine::Collider2D>();
}

void MonkeyController2D::Awake() {
  if (auto* model = engine::GameObject::Find("VaziduZivivaz")) {
    majmun = model;
    animator = model->GetComponent<engine::Animator>();
    if (animator) animator->lookAtHead = model->transform()->Find(kHeadPath);
  }
  cameraTarget = transform()->Find("PlayerFocus2D");
  cameraTarget_down = transform()->Find("PlayerFocus2D_down");
  lookAtPos = transform()->Find("LookAtPos");
  // The follow component is looked up on the camera's parent, so a main camera without a parent
  // leaves cameraFollow empty.
  if (auto* cam = engine::Camera::main(); cam && cam->transform()->parent())
    cameraFollow = cam->transform()->parent()->gameObject()->GetComponent<camera::CameraFollow2D_new>();
  if (auto* gm = engine::GameObject::Find("_GameManager")) manage = gm->GetComponent<run::Manage>();
  if (auto* gui = engine::GameObject::Find("GUICamera")) guiCamera = gui->GetComponent<engine::Camera>();
  Register();
}

void MonkeyController2D::Start() {
  WearOutfit();
  // Taken before anything slows the monkey: EaseToRun brings maxSpeedX back up to this value.
  startSpeedX = maxSpeedX;
  startJumpSpeedX = jumpSpeedX;
  state = State::idle;
  if (cameraTarget_down && cameraTarget) cameraTarget_down->SetPosition(cameraTarget->position());
  if (animator) {
    currentBaseState = animator->GetCurrentAnimatorStateInfo(0).name;
    animator->speed = 1.5f;
  }
  ApplyHeadLookAt(*this);
  senka = engine::GameObject::Find("shadowMonkey");
  SetRespawnThings(true);
  groundCheck = transform()->Find("GroundCheck");
  ceilingCheck = transform()->Find("CeilingCheck");
  if (auto* t = transform()->Find("Trail")) trail = t->gameObject()->GetComponent<engine::TrailRenderer>();
  // Distance counts from the camera's starting x, not the monkey's, and CountDistance reads the
  // same camera.
  if (auto* cam = engine::Camera::main()) startPosX = cam->transform()->position().x;
  if (cameraTarget) originalCameraTargetPosition = cameraTarget->localPosition().y;
  StartRoutine(CaneraMoveLeftAndBack(), "CaneraMoveLeftAndBack");
  LinkManager();
}

// The run manager relaunches the monkey after a paid revive and makes it
// harmless once the missions are done.
void MonkeyController2D::LinkManager() {
  // A second try, for a manager that was not found in Awake.
  if (!manage)
    if (auto* gm = engine::GameObject::Find("_GameManager")) manage = gm->GetComponent<run::Manage>();
  if (!manage) return;
  // The callbacks are kept by the manager, so they hold a Ref and test it before touching the
  // monkey.
  engine::Ref<MonkeyController2D> self = this;
  manage->reviveMonkey = [self] {
    if (self) self->SetInvincible();
  };
  manage->invinciblePlayer = [self] {
    if (self) self->invincible = true;
  };
}

void MonkeyController2D::Play(const std::string& stateName) {
  if (animator) animator->Play(stateName, 0);
}

void MonkeyController2D::SetBool(const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

// The probes come before the gap check and the input handlers because these depend on a fresh
// grounded value. A gap death sets the state to wasted, which matches no handler below. The
// handlers are separate ifs, so one that moves the state to a later entry lets that entry run in
// the same frame.
void MonkeyController2D::Update() {
  Shadow();
  CountDistance();
  LowerFocus();
  GroundAndProbes();
  CheckGapFall();
  // The press that began the run this very frame is not also a jump; a run
  // begun after the monkey's last frame takes this frame's press.
  if (idleAtFrameEnd_ && state == State::running) return;
  if (state == State::jumped) InputJumped();
  if (state == State::running) InputRunning();
  if (state == State::lijana) InputLijana();
  if (state == State::saZidaNaZid) InputSaZidaNaZid();
}

void MonkeyController2D::LateUpdate() { idleAtFrameEnd_ = state == State::idle; }

void MonkeyController2D::Shadow() {
  Vector3 p = transform()->position();
  PlaceShadow(senka.Get(), {p.x + 0.8f, p.y}, p.y - 15.5f);
}

void MonkeyController2D::CountDistance() {
  if (!measureDistance) return;
  auto* cam = engine::Camera::main();
  if (!cam) return;
  // Both steps drop the fraction, so distance moves in whole steps of four units: a camera 11.9
  // units on gives 11, then 11 / 4 = 2.
  int run = static_cast<int>(cam->transform()->position().x - startPosX);
  distance = float(run / 4);
  if (onDistance) onDistance(distance);
}

void MonkeyController2D::LowerFocus() {
  if (startSpustanje && cameraTarget_down && cameraTarget) {
    // Closes 15% of the remaining gap each frame: from 0 toward 10 it goes to 1.5, then 2.775.
    pocetniY_spustanje += (cameraTarget_down_y - pocetniY_spustanje) * 0.15f;
    Vector3 down = cameraTarget_down->position();
    cameraTarget_down->SetPosition({cameraTarget->position().x, pocetniY_spustanje, down.z});
    // Once the real focus has sunk to the lowered one, the camera can go back to following it
    // without a jump in height.
    if (cameraTarget->position().y <= cameraTarget_down->position().y && cameraFollow) {
      cameraFollow->cameraTarget = cameraTarget.Get();
      cameraFollow->transition = false;
    }
  } else if (animator && currentBaseState == fall_State && animator->GetBool("Falling")) {
    SetBool("Falling", false);
  }
}

void MonkeyController2D::GroundAndProbes() {
  // While the counter runs, the overlap test is skipped and grounded keeps its last value.
  // Starting from 16, the first test comes in the 17th update.
  if (proveraGround > 0) {
    --proveraGround;
  } else if (groundCheck) {
    Vector3 g = groundCheck->position();
    grounded = Physics2D::OverlapCircle({g.x, g.y}, groundedRadius, whatIsGround) != nullptr;
  }
  Vector3 p = transform()->position();
  auto probe = [&](float dx) {
    // A vertical line from 2.5 above to 4.5 below the monkey, on the platform layer alone, with
    // triggers counted; it is cast 0.8 ahead and 0.8 behind.
    return bool(Physics2D::Linecast({p.x + dx, p.y + 2.5f}, {p.x + dx, p.y - 4.5f},
                                    1 << kPlatformLayer, QueryTriggers::Collide));
  };
  triggerCheckDownTrigger = probe(0.8f);
  triggerCheckDownBehind = probe(-0.8f);
}

// A fall that nothing below can catch is a loss once the monkey has dropped
// out of the view it last stood in; without this the run would never end.
// The same holds for a monkey thrown up by a death in the air over a gap.
void MonkeyController2D::CheckGapFall() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  Vector3 p = transform()->position();
  if (state == State::idle || (state == State::running && grounded)) {
    // Refreshed while idle or running on the ground and frozen in the air, so a camera that
    // follows the fall cannot push the limit down with it. With the camera at y 0, a half height
    // of 5 and a margin of 2, the limit is -7.
    fallViewBottom_ = cam->transform()->position().y - cam->orthographicSize();
    return;
  }
  // A monkey killed in the air is already wasted, so it needs its own way past the state test; a
  // reported loss closes it again.
  bool airDeath = state == State::wasted && utepanULetu && !lossReported_;
  if (!airDeath && state != State::running && state != State::jumped &&
      state != State::saZidaNaZid)
    return;
  if (p.y >= fallViewBottom_ - gapDeathMargin) return;
  // Any solid ground within 500 units below means the monkey can still land, so the fall goes on.
  // Triggers are ignored because they cannot hold it.
  if (Physics2D::Linecast({p.x, p.y}, {p.x, p.y - 500}, kGroundAndPlatform | whatIsGround,
                          QueryTriggers::Ignore))
    return;
  if (airDeath) {
    utepanULetu = false;
    // This death has already begun, so its pending fall routine is stopped instead of starting a
    // second death.
    StopRoutine("FallDownAfterSpikes");
  } else {
    DieInTheAir();
  }
  if (auto* rb = body()) {
    rb->SetVelocity({0, 0});
    // A kinematic body is not pulled by gravity, so the monkey stays where it was lost.
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  ReportLoss();
}

// Sets up the death but does not report it; CheckGapFall calls ReportLoss afterwards.
void MonkeyController2D::DieInTheAir() {
  state = State::wasted;
  killed = true;
  SetRespawnThings(false);
  measureDistance = false;
  StopGlideSound();
  if (trava && trava->isPlaying()) trava->Stop();
  if (runParticle && runParticle->isPlaying()) runParticle->Stop();
  Play(spikedeath_State);
  // Negative codes end a power-up: -1 the magnet, -2 the double coins. Each is sent only if that
  // power-up is on.
  if (magnet && manage) manage->ApplyPowerUp(-1);
  if (doublecoins && manage) manage->ApplyPowerUp(-2);
}

// One end screen per death: the keep-playing offer while no revive was paid
// for this way yet, else the failed screen.
void MonkeyController2D::ReportLoss() {
  if (lossReported_) return;
  lossReported_ = true;
  // A missing manager counts as no revive paid, so the offer is chosen; with a count of 1 it is
  // the failed screen.
  bool offerKeepPlaying = !manage || manage->keepPlayingCount <= 0;
  SendToManager(offerKeepPlaying ? "ShowKeepPlayingScreen" : "showFailedScreen");
  if (cameraFollow) cameraFollow->stopFollow = true;
}

// Sends to the manager's whole object, so another component there may answer. Without a stored
// manager it looks the object up by name, and logs an error if that fails too.
void MonkeyController2D::SendToManager(const char* method, std::any arg) {
  if (manage) {
    manage->gameObject()->SendMessage(method, std::move(arg),
                                      engine::SendMessageOptions::RequireReceiver);
  } else if (auto* gm = engine::GameObject::Find("_GameManager")) {
    gm->SendMessage(method, std::move(arg), engine::SendMessageOptions::RequireReceiver);
  } else {
    engine::Log::Error(std::string("MonkeyController2D: no run manager for ") + method);
  }
}

std::string MonkeyController2D::RaycastFunction(Vector3 screenPoint) const {
  auto nameAlong = [&](engine::Camera* cam) -> std::string {
    if (!cam) return {};
    auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), engine::Mathf::Infinity);
    return hit ? hit->collider->gameObject()->name() : std::string();
  };
  // The GUI camera is asked first, so a HUD button wins over scenery behind it. An empty result
  // means neither ray hit a named object.
  std::string name = nameAlong(guiCamera.Get());
  return name.empty() ? nameAlong(engine::Camera::main()) : name;
}

void MonkeyController2D::PustiVoiceJump() { PlaySounds::Play_VoiceJump(); }

void MonkeyController2D::ReturnFromMushroom() {
  if (auto* rb = body()) {
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Clears any leftover speed, so the monkey starts its fall from rest.
    rb->SetVelocity({0, 0});
  }
}

void MonkeyController2D::DisableImpact() {
  if (auto* impact = transform()->Find("Impact")) impact->gameObject()->SetActive(false);
}

void MonkeyController2D::StopGlideSound() {
  if (PlaySounds::Glide_NEW && PlaySounds::Glide_NEW->isPlaying()) PlaySounds::Stop_Glide();
}

void MonkeyController2D::FadeTrail() {
  if (trail && trail->time > 0) StartRoutine(nestaniTrail(trail->time), "nestaniTrail");
}

engine::Routine MonkeyController2D::nestaniTrail(float /*time*/) {
  float t = 0;
  while (t < 0.4f) {
    // Each frame removes the share t of what is left, and t grows by 5 a second, so the fade takes
    // about 0.08 seconds. At 60 frames a second a time of 0.5 goes 0.5, 0.458, 0.382, 0.286,
    // 0.191.
    if (trail) trail->time += (0 - trail->time) * engine::Mathf::Clamp01(t);
    t += float(engine::Time::deltaTime()) * 5;
    co_await engine::NextFrame{};
  }
  // The easing only approaches zero, so the last step sets it; FadeTrail then starts no further
  // fade until the time is raised again.
  if (trail) trail->time = 0;
}

}  // namespace game::runner::player
