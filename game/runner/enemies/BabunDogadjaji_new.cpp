// The enemy's life: switched off, armed by the reset, awake near the right
// view edge with its kind's start action and movement, off again behind the left.
#include "game/runner/enemies/BabunDogadjaji_new.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/runner/enemies/KillTheBaboon.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/RunnerLayers.h"

namespace game::runner::enemies {

using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;

// Invoke and SendMessage reach these methods by string, so renaming one means changing its string
// here and at each call.
void BabunDogadjaji_new::DeclareMethods(engine::MethodTable& t) {
  t.Add("ResetujBabuna", &BabunDogadjaji_new::ResetujBabuna);
  t.Add("killBaboonStuff", &BabunDogadjaji_new::killBaboonStuff);
  t.Add("OdvaliJump", &BabunDogadjaji_new::OdvaliJump);
  t.Add("SobaliJump", &BabunDogadjaji_new::SobaliJump);
  t.Add("resetujKontroluZaBrzinu", &BabunDogadjaji_new::resetujKontroluZaBrzinu);
  t.Add("ObrniSe", &BabunDogadjaji_new::ObrniSe);
  t.Add("ObrniSeVertikalno", &BabunDogadjaji_new::ObrniSeVertikalno);
  t.Add("UgasiBabunaPoslePada", &BabunDogadjaji_new::UgasiBabunaPoslePada);
  t.Add("UkljuciCollidereOpet", &BabunDogadjaji_new::UkljuciCollidereOpet);
}

void BabunDogadjaji_new::Awake() {
  FindPlayer();
  babun = transform();
  engine::Transform* body = transform()->parent();
  if (body) {
    anim = body->gameObject()->GetComponent<engine::Animator>();
    parentRigidbody2D = body->gameObject()->GetComponent<engine::Rigidbody2D>();
    reqHeight = body->Find("_BabunNadrlja");
    baboonRealOrgPos = body->localPosition();
    if (runAndJump) baboonShadow = body->Find("shadow");
  }
  auto circles = gameObject()->GetComponents<engine::CircleCollider2D>();
  for (size_t i = 0; i < circles.size() && i < 2; ++i) colliders[i] = circles[i];
  if (auto* hud = engine::GameObject::Find("CoinsGamePlayText"))
    coinsCollectedText = hud->GetComponent<engine::TextMesh>();
  pravac = {-1, 0};
  pravacFly = {0, 1};
  // The group's name decides the kind once, and the kill counters, missions and points later
  // depend on it. Without a group the enemy counts as a baboon.
  if (engine::Transform* g = Group()) isGorilla = g->name().find("Gorilla") != std::string::npos;
  PogasiBabuna();
}

// Pool members may be built before the monkey: looked up again when needed.
player::MonkeyController2D* BabunDogadjaji_new::FindPlayer() {
  if (!player)
    if (auto* m = engine::GameObject::FindWithTag("Monkey"))
      player = m->GetComponent<player::MonkeyController2D>();
  return player.Get();
}

engine::Transform* BabunDogadjaji_new::Group() const {
  engine::Transform* body = transform()->parent();
  return body ? body->parent() : nullptr;
}

KillTheBaboon* BabunDogadjaji_new::StompZone() const {
  return reqHeight ? reqHeight->gameObject()->GetComponent<KillTheBaboon>() : nullptr;
}

void BabunDogadjaji_new::Play(const std::string& state) {
  if (anim) anim->Play(state, 0, 0);
}

void BabunDogadjaji_new::SetLand(bool land) {
  if (anim) anim->SetBool("Land", land);
}

bool BabunDogadjaji_new::Land() const { return anim && anim->GetBool("Land"); }

void BabunDogadjaji_new::SetBodyType(RigidbodyType2D type) {
  if (parentRigidbody2D) parentRigidbody2D->SetBodyType(type);
}

void BabunDogadjaji_new::SetBodyColliders(bool on) {
  for (auto& c : colliders)
    if (c) c->SetEnabled(on);
}

void BabunDogadjaji_new::SetModelShown(bool shown) {
  engine::Transform* body = transform()->parent();
  engine::Transform* model = body ? body->Find("Baboon") : nullptr;
  if (!model) return;
  for (auto* r : model->gameObject()->GetComponentsInChildren<engine::Renderer>()) r->SetEnabled(shown);
}

// Puts the enemy to sleep, at creation and again once it is behind the view. Patrol direction and
// changeSide are reset as a pair, left and false, because ObrniSe only flips them and would keep
// any mismatch.
void BabunDogadjaji_new::PogasiBabuna() {
  if (fly) {
    if (bureRaketa && bureRaketa->activeSelf()) bureRaketa->SetActive(false);
    CancelInvoke("ObrniSeVertikalno");
  } else if (patrol) {
    CancelInvoke("ObrniSe");
    Play("New State");
    if (anim) anim->SetBool("changeSide", false);
    pravac = {-1, 0};
  } else if (jump) {
    Play("New State");
  }
  SetBodyType(RigidbodyType2D::Kinematic);
  if (parentRigidbody2D) parentRigidbody2D->SetVelocity({0, 0});
  SetBodyColliders(false);
  SetModelShown(false);
  if (anim) anim->SetEnabled(false);
  patrolinjo = flyinjo = runinjo = false;
  applyRootMotion = false;
  // Ends Update and FixedUpdate for this enemy, so it cannot wake by itself; ResetujBabuna has to
  // be called from outside.
  SetEnabled(false);
}

void BabunDogadjaji_new::ResetujBabuna() {
  // A reused enemy must not act on its earlier life's timers.
  CancelInvoke();
  StopAllRoutines();
  bouncePending_ = false;
  // A destroyBabun stopped during its 1.2 s wait never reaches its own ReturnRewardLabel, so the
  // label is brought back here.
  ReturnRewardLabel();
  if (engine::Transform* body = transform()->parent()) body->SetLocalPosition(baboonRealOrgPos);
  if (parentRigidbody2D) parentRigidbody2D->SetVelocity({0, 0});
  SetBodyColliders(true);
  if (KillTheBaboon* zone = StompZone()) zone->turnOnColliders();
  SetModelShown(true);
  if (anim) anim->SetEnabled(true);
  SetEnabled(true);
  ugasen = false;
  // Arms the wake check in Update. The flag starts out false, so an enemy that was never reset
  // does not start its action by coming into view.
  proveraJednom = true;
  skocioOdmah = false;
  jumpNow = false;
  impact = false;
  if (fly && bureRaketa) bureRaketa->SetActive(true);
  if (boomerang && Boomerang) Boomerang->SetActive(true);
  if (koplje && Koplje)
    for (auto* c : Koplje->GetComponents<engine::Collider2D>()) c->SetEnabled(true);
  // MonkeyDies cleared run to stop the enemy. It has to be restored before the shadow test below,
  // which reads run.
  if (runTurnedOff) {
    runTurnedOff = false;
    run = true;
  }
  if ((fly || run) && senka)
    for (auto* r : senka->gameObject()->GetComponents<engine::Renderer>()) r->SetEnabled(true);
  // MonkeyDies may have left 0 here; a new life starts at 17 whatever was set before.
  maxSpeedX = 17;
}

// Keeps the shadows on the ground while the enemy moves above it. For an enemy at (10, 5) the line
// runs from (10.8, 6) down to (10.8, -30.5). Only the height of a shadow changes, and with no
// ground in reach it stays where it was.
void BabunDogadjaji_new::GroundProbe() {
  Vector3 p = transform()->position();
  auto hit = engine::Physics2D::Linecast({p.x + 0.8f, p.y + 1}, {p.x + 0.8f, p.y - 35.5f},
                                         kGroundAndPlatform, engine::QueryTriggers::Ignore);
  if (!hit) return;
  if (senka) {
    Vector3 s = senka->position();
    senka->SetPosition({s.x, hit.point.y, s.z});
  }
  if (runAndJump && baboonShadow) {
    Vector3 s = baboonShadow->position();
    baboonShadow->SetPosition({s.x, hit.point.y + 0.3f, s.z});
  }
}

void BabunDogadjaji_new::Update() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  Vector3 p = transform()->position();
  float z = p.z - cam->transform()->position().z;
  float left = cam->ViewportToWorldPoint({0, 0.5f, z}).x;
  float right = cam->ViewportToWorldPoint({1, 0.5f, z}).x;
  GroundProbe();
  // With the left edge at x = 20 the enemy goes to sleep below 15. Returning here keeps the wake
  // check from starting an action in the same frame.
  if (left > p.x + 5 && !ugasen) {
    ugasen = true;
    PogasiBabuna();
    return;
  }
  if (runAndJump && p.x < right - 30 && !skocioOdmah) {
    Play("Jump");
    // At maxSpeedX 17 this is 11.9 to the left and 43 up. Once runinjo is set, the next physics
    // step replaces the horizontal part with 7.65, until a Footer contact clears jumpNow.
    if (parentRigidbody2D) parentRigidbody2D->SetVelocity({-0.7f * maxSpeedX, 43});
    jumpNow = skocioOdmah = true;
    SetLand(false);
  }
  // The range is measured from the right edge: at distance 5 and an edge of 100 the enemy wakes
  // below 105. proveraJednom allows one wake per reset.
  if ((p.x < right + distance || animateInstantly) && proveraJednom) {
    proveraJednom = false;
    if (anim) anim->SetEnabled(true);
    fireEvent = true;
    ugasen = false;
  }
  // The clip hook OdvaliJump raises this flag too, so a clip can repeat the start action without a
  // new wake.
  if (fireEvent) {
    fireEvent = false;
    StartAction();
  }
}

// Level data may set several flags; the first match in this order wins, so patrol with fly walks.
// Patrol, fly and the running kinds set a flag that FixedUpdate reads, while the others rely on
// their clips.
void BabunDogadjaji_new::StartAction() {
  auto startRunning = [this] {
    Play("Running");
    SetBodyType(RigidbodyType2D::Dynamic);
    runinjo = true;
  };
  if (patrol) {
    SetBodyType(RigidbodyType2D::Dynamic);
    Play("Walking_left");
    patrolinjo = true;
    // A repeated start action would otherwise leave two timers running, and the enemy would turn
    // twice as often.
    CancelInvoke("ObrniSe");
    // On level ground 2.65 s at speed 5 gives legs of about 13.25 units.
    InvokeRepeating("ObrniSe", 2.65, 2.65);
  } else if (run) {
    startRunning();
  } else if (jump) {
    Play("Jump2");
    SetLand(false);
    // The jump's movement comes from the clip, so no movement flag is set and FixedUpdate leaves
    // the velocity alone.
    applyRootMotion = true;
  } else if (fly) {
    if (bureRaketa) bureRaketa->SetActive(true);
    SetLand(false);
    Play("Fly");
    flyinjo = true;
    CancelInvoke("ObrniSeVertikalno");
    // At 3 units a second a leg is about 4.5 units, first up, then down.
    InvokeRepeating("ObrniSeVertikalno", 1.5, 1.5);
  } else if (runAndJump) {
    startRunning();  // after jump and fly: the first flag set decides
  } else if (IdleUdaranje) {
    Play(engine::Random::Range(1, 3) == 2 ? idle_udaranje_state : idle_state);
  } else if (udaranjePoGrudi) {
    Play("Chest_drum");
  } else if (koplje) {
    Play("koplje");
  } else if (boomerang) {
    Play("Boomerang");
  }
}

void BabunDogadjaji_new::FixedUpdate() {
  // Handled before the body check, so the monkey still gets its bounce when the enemy has no
  // Rigidbody2D.
  if (bouncePending_) {
    bouncePending_ = false;
    BounceMonkey();
  }
  if (!parentRigidbody2D) return;
  Vector2 v = parentRigidbody2D->velocity();
  if (patrolinjo) {
    // The vertical speed stands in for the slope: rising at 3 gives 6.25, falling at 3 gives 3.75,
    // and anything from -2 to 2 gives 5.
    float speed = v.y > 2 ? 6.25f : v.y < -2 ? 3.75f : 5.0f;
    parentRigidbody2D->SetVelocity({pravac.x * speed, v.y});
  } else if (flyinjo) {
    float step = static_cast<float>(engine::Time::fixedDeltaTime()) * 3;
    engine::Transform* body = parentRigidbody2D->transform();
    // Flight moves the transform itself instead of setting a velocity; a 0.02 s step shifts it by
    // 0.06 units.
    body->Translate({pravacFly.x * step, pravacFly.y * step, 0});
  } else if (runinjo) {
    parentRigidbody2D->SetVelocity({jumpNow ? -0.45f * maxSpeedX : -maxSpeedX, v.y});
  }
}

void BabunDogadjaji_new::ObrniSe() {
  pravac = pravac * -1.0f;
  if (anim) anim->SetBool("changeSide", !anim->GetBool("changeSide"));
}

// Runs one second after a death in the air, leaving time for the fall to show. Only the looks go:
// the component stays enabled, so Update can still put the enemy to sleep later.
void BabunDogadjaji_new::UgasiBabunaPoslePada() {
  if (oblak) oblak->Play();
  SetModelShown(false);
  if (fly && bureRaketa) bureRaketa->SetActive(false);
}

}  // namespace game::runner::enemies
