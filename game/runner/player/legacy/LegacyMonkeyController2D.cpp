/*
 * Sets the older controllers up and runs their frame. Awake looks up the model, the focus points
 * and the camera's follower; Start reads them and records the tuned speeds. Each Update then
 * places the shadow, starts requested ledge routines, moves the lower camera focus, tidies the
 * animator, refreshes the probes and passes control to the input handler of the present state. The
 * steps share their results through the object's fields, and variant_ decides which of them apply.
 */
#include "game/runner/player/legacy/LegacyMonkeyController2D.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "game/runner/player/ControllerRoutines.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/PlayerShadow.h"
#include "game/runner/player/RunnerLayers.h"

namespace game::runner::player {

using engine::Physics2D;
using engine::QueryTriggers;
using engine::Vector3;

// Messages arrive by string, such as "climb" from the model's animation event, so a name here has
// to stay equal to the one its senders use.
void LegacyMonkeyController2D::DeclareMethods(engine::MethodTable& t) {
  t.Add("OtkaciMajmuna", &LegacyMonkeyController2D::OtkaciMajmuna);
  t.Add("SpustiMajmunaSaLijaneBrzo", &LegacyMonkeyController2D::SpustiMajmunaSaLijaneBrzo);
  t.Add("majmunUtepan", &LegacyMonkeyController2D::majmunUtepan);
  t.Add("majmunUtepanULetu", &LegacyMonkeyController2D::majmunUtepanULetu);
  t.Add("CallShake", &LegacyMonkeyController2D::CallShake);
  t.Add("climb", &LegacyMonkeyController2D::climb);
  t.Add("NotifyManagerForFinish", &LegacyMonkeyController2D::NotifyManagerForFinish);
  t.Add("pratiLijanaTarget", &LegacyMonkeyController2D::pratiLijanaTarget);
  t.Add("turnHead", &LegacyMonkeyController2D::turnHead);
  t.Add("Bounce", &LegacyMonkeyController2D::Bounce);
  t.Add("easyStop", &LegacyMonkeyController2D::easyStop);
  t.Add("easyGo", &LegacyMonkeyController2D::easyGo);
  t.Add("MoveUp", &LegacyMonkeyController2D::MoveUp);
}

engine::Rigidbody2D* LegacyMonkeyController2D::body() const {
  return GetComponent<engine::Rigidbody2D>();
}
engine::Collider2D* LegacyMonkeyController2D::collider() const {
  return GetComponent<engine::Collider2D>();
}

// The lookups go by name and a level may lack some of the objects. A failed one leaves its
// reference empty, and the frame steps below test for that.
void LegacyMonkeyController2D::Awake() {
  if (auto* model = engine::GameObject::Find("VaziduZivivaz")) {
    majmun = model;
    animator = model->GetComponent<engine::Animator>();
    if (animator) animator->lookAtHead = model->transform()->Find(kHeadPath);
    if (auto* parent = model->transform()->parent())
      parentAnim = parent->gameObject()->GetComponent<engine::Animator>();
  }
  cameraTarget = transform()->Find("PlayerFocus2D");
  cameraTarget_down = transform()->Find("PlayerFocus2D_down");
  lookAtPos = transform()->Find("LookAtPos");
  // The follower sits on the camera's parent, so a main camera without a parent leaves
  // cameraFollow empty.
  if (auto* cam = engine::Camera::main(); cam && cam->transform()->parent())
    cameraFollow = cam->transform()->parent()->gameObject()->GetComponent<camera::CameraFollow2D_new>();
}

// Resets the state to idle, so a state set before the start is lost.
void LegacyMonkeyController2D::Start() {
  startSpeedX = maxSpeedX;
  startJumpSpeedX = jumpSpeedX;
  state = State::idle;
  if (cameraTarget_down && cameraTarget) cameraTarget_down->SetPosition(cameraTarget->position());
  if (animator) {
    currentBaseState = animator->GetCurrentAnimatorStateInfo(0);
    animator->speed = 1.5f;
  }
  ApplyHeadLookAt(*this);
  senka = engine::GameObject::Find("shadowMonkey");
  groundCheck = transform()->Find("GroundCheck");
  // In the other variant the trail stays empty, which makes FadeTrail do nothing.
  if (variant_.bekapce) {
    ceilingCheck = transform()->Find("CeilingCheck");
    if (auto* t = transform()->Find("Trail")) trail = t->gameObject()->GetComponent<engine::TrailRenderer>();
  }
}

void LegacyMonkeyController2D::Play(const std::string& stateName) {
  if (animator) animator->Play(stateName, 0);
}

void LegacyMonkeyController2D::SetBool(const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

// Without a _GameManager in the scene the message is dropped silently.
void LegacyMonkeyController2D::SendToManager(const char* method, std::any arg) const {
  if (auto* gm = engine::GameObject::Find("_GameManager"))
    gm->SendMessage(method, std::move(arg), engine::SendMessageOptions::RequireReceiver);
}

// The probes come before the input handlers, which can then rely on this frame's results. The
// state is read anew at each test, so a handler that changes it can pass the frame on: jumped
// turned into running also reaches InputRunning. Only the last two exclude each other within a
// frame.
void LegacyMonkeyController2D::Update() {
  Shadow();
  if (variant_.ledgeFromFrameStep) StartLedgeRequests();
  LowerFocus();
  AnimatorHousekeeping();
  if (variant_.bekapce && proveraGround > 0) --proveraGround;
  Probes();
  if (state == State::jumped) InputJumped();
  if (state == State::running) InputRunning();
  if (state == State::lijana) InputLijana();
  if (state == State::preNegoDaSeOdbije) InputPreNegoDaSeOdbije();
  else if (state == State::saZidaNaZid) InputSaZidaNaZid();
}

// The probe's end is measured from the monkey and not from the raised start: with shadowFromY at 2
// the line is 17.5 long, with 0 it is 15.5.
void LegacyMonkeyController2D::Shadow() {
  Vector3 p = transform()->position();
  PlaceShadow(senka.Get(), {p.x + 0.8f, p.y + variant_.shadowFromY}, p.y - 15.5f);
}

// The flags are one-time requests. Clearing each as its routine starts keeps the next frame from
// starting it again.
void LegacyMonkeyController2D::StartLedgeRequests() {
  if (snappingToClimb) {
    StartRoutine(snappingProcess(), "snappingProcess");
    snappingToClimb = false;
  }
  if (grab) {
    StartRoutine(ProceduraPenjanja(nullptr), "ProceduraPenjanja");
    grab = false;
  }
}

void LegacyMonkeyController2D::LowerFocus() {
  if (!startSpustanje || !cameraTarget_down || !cameraTarget) return;
  // Covers 15 percent of the remaining way per frame: from 10 toward 0 it goes to 8.5, then 7.225.
  // The step ignores the frame time, so the descent is faster at a higher frame rate.
  pocetniY_spustanje += (cameraTarget_down_y - pocetniY_spustanje) * 0.15f;
  Vector3 down = cameraTarget_down->position();
  cameraTarget_down->SetPosition({cameraTarget->position().x, pocetniY_spustanje, down.z});
  // Once the monkey's own focus is level with the lowered one or below it, the camera goes back to
  // following it. startSpustanje is not cleared here, so this repeats until something else clears
  // it.
  if (cameraTarget->position().y <= cameraTarget_down->position().y && cameraFollow) {
    cameraFollow->cameraTarget = cameraTarget.Get();
    cameraFollow->transition = false;
  }
}

void LegacyMonkeyController2D::AnimatorHousekeeping() {
  if (!animator) return;
  if (variant_.bekapce && startSpustanje) return;
  if (!variant_.bekapce && currentBaseState.IsName(doublejump_State)) {
    if (animator->GetBool("DoubleJump")) SetBool("DoubleJump", false);
  } else if (currentBaseState.IsName(fall_State)) {
    // Cleared once the fall is playing, as a bool left on could lead the animator back into it.
    if (animator->GetBool("Falling")) SetBool("Falling", false);
  } else if (currentBaseState.IsName(glide_loop_State) && engine::Time::frameCount() % 60 == 0 &&
             engine::Random::Range(1, 100) <= 10) {
    // Reached on frames divisible by 60, and then about one time in ten: at 60 frames a second, a
    // turn for roughly ten seconds of gliding.
    StartRoutine(turnHead(0.1f), "turnHead");
  }
}

void LegacyMonkeyController2D::Probes() {
  Vector3 p = transform()->position();
  // Offsets count from the monkey: at (10, 2) the upper wall probe runs from (10.8, 4.5) to (13.5,
  // 4.5).
  auto cast = [&](float x0, float y0, float x1, float y1, int mask) {
    return bool(Physics2D::Linecast({p.x + x0, p.y + y0}, {p.x + x1, p.y + y1}, mask,
                                    QueryTriggers::Collide));
  };
  const int wall = 1 << kWallHitLayer, platform = 1 << kPlatformLayer;
  CheckWallHitNear = cast(0.8f, 2.5f, 3.5f, 2.5f, wall);
  CheckWallHitNear_low = cast(0.8f, 0, 3.5f, 0, wall);
  triggerCheckDown = cast(0.8f, 2.5f, 0.8f, -0.5f, kGroundAndPlatform);
  triggerCheckDownTrigger = cast(0.8f, 2.5f, 0.8f, -4.5f, variant_.downTriggerMask);
  triggerCheckDownBehind = cast(-0.8f, 2.5f, -0.8f, -4.5f, platform);
  proveriTerenIspredY = cast(4.4f, 1.2f, 4.4f, -3.2f, kGroundAndPlatform);
  downHit = cast(0.2f, 0.1f, 0.2f, -0.65f, kGroundAndPlatform);
  auto* cam = engine::Camera::main();
  // The orthographic size is half the view's height, so the last probe looks that far below the
  // monkey; 5 stands in when there is no camera.
  float h = cam ? cam->orthographicSize() : 5;
  spustanjeRastojanje = cast(2.3f, 1.25f, 2.3f, -h, kGroundAndPlatform);
}

// Tests 3D colliders, unlike the probes above. An empty string means no camera or nothing under
// the point.
std::string LegacyMonkeyController2D::RaycastFunction(Vector3 screenPoint) const {
  auto* cam = engine::Camera::main();
  if (!cam) return {};
  auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), engine::Mathf::Infinity);
  return hit ? hit->collider->gameObject()->name() : std::string();
}

void LegacyMonkeyController2D::FadeTrail() {
  if (trail && trail->time > 0) StartRoutine(nestaniTrail(trail->time), "nestaniTrail");
}

}  // namespace game::runner::player
