/*
 * Runs one enemy from sleep to contact. Awake gathers the components and switches the Animator
 * off; Update watches the camera's right edge, switches it on once and hands over to StartAction,
 * which picks a movement from the level flags. FixedUpdate then drives a running enemy left.
 * Collisions and triggers both end in Contact, where the monkey's shield decides between EnemyDies
 * and MonkeyDies. EnemyDies pays the reward and schedules VratiBabuna, which puts the enemy back
 * at the position saved in Start.
 */
#include "game/runner/enemies/BabunDogadjaji.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/collectables/RunCounters.h"
#include "game/runner/enemies/MonkeyHarm.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"

namespace game::runner::enemies {

using engine::RigidbodyType2D;
using frame::PlaySounds;
using State = player::MonkeyController2D::State;

void BabunDogadjaji::DeclareMethods(engine::MethodTable& t) {
  t.Add("VratiBabuna", &BabunDogadjaji::VratiBabuna);
}

void BabunDogadjaji::Awake() {
  if (auto* m = engine::GameObject::FindWithTag("Monkey"))
    player = m->GetComponent<player::MonkeyController2D>();
  anim = GetComponent<engine::Animator>();
  body = GetComponent<engine::Rigidbody2D>();
  if (engine::Transform* p = transform()->parent())
    parentAnim = p->gameObject()->GetComponent<engine::Animator>();
  auto boxes = GetComponents<engine::BoxCollider2D>();
  // Only the first two boxes are kept, so SetBodyColliders leaves a third one untouched.
  for (size_t i = 0; i < boxes.size() && i < 2; ++i) colliders[i] = boxes[i];
  if (engine::Transform* h = transform()->Find("BabunHeight")) reqHeight = h->gameObject();
  if (anim) anim->SetEnabled(false);
}

void BabunDogadjaji::Start() {
  Play(IdleUdaranje ? "Base Layer.Idle_Udaranje" : "Base Layer.Idle");
  baboonLocPos = transform()->localPosition();
}

void BabunDogadjaji::Play(const std::string& state) {
  if (anim) anim->Play(state, 0, 0);
}
void BabunDogadjaji::PlayParent(const std::string& state) {
  if (parentAnim) parentAnim->Play(state, 0, 0);
}
bool BabunDogadjaji::Land() const { return anim && anim->GetBool("Land"); }

void BabunDogadjaji::SetBodyColliders(bool on) {
  for (auto& c : colliders)
    if (c) c->SetEnabled(on);
}

void BabunDogadjaji::Update() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 p = transform()->position();
  // The edge is taken at the enemy's own depth, since under a perspective camera it lies at a
  // different x for each depth.
  float right = cam->ViewportToWorldPoint({1, 0.5f, p.z - cam->transform()->position().z}).x;
  // With the edge at x = 100 the jump starts below 92.5; skocioOdmah keeps it from starting again
  // on the next frame.
  if (runAndJump && p.x < right - 7.5f && !skocioOdmah) {
    Play("Jump");
    PlayParent("BaboonJumpOnce");
    jumpNow = skocioOdmah = true;
    if (anim) anim->SetBool("Land", false);
  }
  // A distance of 10 wakes the enemy 10 units before it reaches the edge, and animateInstantly
  // wakes it anywhere. Clearing proveraJednom makes this a single event.
  if ((p.x < right + distance || animateInstantly) && proveraJednom) {
    proveraJednom = false;
    if (anim) anim->SetEnabled(true);
    fireEvent = true;
  }
  if (fireEvent) {
    fireEvent = false;
    StartAction();
  }
}

void BabunDogadjaji::StartAction() {
  auto startRunning = [this] {
    Play("Running");
    if (body) body->SetBodyType(RigidbodyType2D::Dynamic);
    runinjo = true;
  };
  if (patrol) {
    Play("Walking_left");
  } else if (run) {
    startRunning();
  } else if (jump) {
    if (body) body->SetBodyType(RigidbodyType2D::Kinematic);
    Play("Jump");
    PlayParent("BaboonJump");
  } else if (fly) {
    if (bureRaketa) bureRaketa->SetActive(true);
    if (anim) anim->SetBool("Land", false);
    if (body) body->SetBodyType(RigidbodyType2D::Kinematic);
    PlayParent("BaboonFly");
    Play("Fly");
  } else if (runAndJump) {
    startRunning();  // after jump and fly: the first flag set decides
  }
}

void BabunDogadjaji::FixedUpdate() {
  if (!runinjo || !run || !body) return;
  body->AddForce({-3500, 0});
  engine::Vector2 v = body->velocity();
  // The force keeps adding speed, so the horizontal part is capped with its sign kept: at
  // maxSpeedX 15, -18 becomes -15 while the vertical speed stays.
  if (std::fabs(v.x) > maxSpeedX) body->SetVelocity({v.x < 0 ? -maxSpeedX : maxSpeedX, v.y});
}

void BabunDogadjaji::OnCollisionEnter2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject();
  if (!other) return;
  if (other->CompareTag("Footer") && runAndJump && jumpNow) {
    if (anim) anim->SetBool("Land", true);
    jumpNow = false;
    Play("Running");
    engine::Transform* parent = transform()->parent();
    // Moves up one level, out from under the object that carries parentAnim, so that animator's
    // motion no longer carries the enemy.
    if (parent && parent->parent()) transform()->SetParent(parent->parent(), true);
  }
  Contact(*other);
}

void BabunDogadjaji::OnTriggerEnter2D(engine::Collider2D& other) { Contact(*other.gameObject()); }

void BabunDogadjaji::Contact(const engine::GameObject& other) {
  // A monkey that is already killed but not yet wasted passes this test; without a shield it then
  // causes nothing below.
  if (!player || !other.CompareTag("Monkey") || player->state == State::wasted) return;
  if (player->activeShield)
    EnemyDies();
  else if (!player->killed)
    MonkeyDies();
}

void BabunDogadjaji::EnemyDies() {
  player::MonkeyController2D& m = *player;
  runinjo = false;
  if (body) body->SetBodyType(RigidbodyType2D::Kinematic);
  Play("Base Layer.Death");
  if (oblak) oblak->Play();
  // Must come before the shield is cleared: a further touch would otherwise find no shield and
  // take the MonkeyDies path.
  SetBodyColliders(false);
  if (reqHeight) reqHeight->SetActive(false);
  if (PlaySounds::soundOn) PlaySounds::Play_LooseShield();
  m.activeShield = false;
  if (auto* gm = engine::GameObject::Find("_GameManager")) gm->SendMessage("ApplyPowerUp", -3);
  // A monkey in the air is thrown upwards and put into its jump state; one that is running just
  // carries on.
  if (m.state != State::running) {
    if (auto* mb = m.GetComponent<engine::Rigidbody2D>()) {
      mb->AddForce({0, 1500});
      mb->SetDrag(0);
    }
    m.canGlide = false;
    if (m.animator) m.animator->Play(player::MonkeyController2D::jump_State, 0, 0);
  }
  Reward();
  Invoke("VratiBabuna", 1.2);
}

void BabunDogadjaji::MonkeyDies() {
  player::MonkeyController2D& m = *player;
  if (PlaySounds::soundOn) PlaySounds::Play_SmashBaboon();
  if (auto* mb = m.GetComponent<engine::Rigidbody2D>()) mb->SetVelocity({0, 0});
  m.killed = true;
  // Zero speed and both run flags cleared stop FixedUpdate from pushing the enemy on.
  maxSpeedX = 0;
  run = false;
  runinjo = false;
  if (body) body->SetBodyType(RigidbodyType2D::Kinematic);
  // The strike plays only for an enemy that has landed; one in the air keeps its current clip.
  if (Land()) Play("Base Layer.Strike_1");
  if (oblak) oblak->Play();
  if (m.state != State::running)
    MonkeyHarm::UtepanULetu(m);
  else
    MonkeyHarm::Utepan(m);
}

void BabunDogadjaji::Reward() {
  engine::Transform* parent = transform()->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  if (grand) collectables::ShowCoinsReward(grand->Find("+3CoinsHolder"), 3, false, 0);
  run::Manage::AddCoins(3);
}

void BabunDogadjaji::VratiBabuna() {
  // Tested when the timer fires, not at the kill. If respawning is off at that moment the enemy
  // stays dead, because nothing here schedules another try.
  if (!player::MonkeyController2D::canRespawnThings) return;
  Play(IdleUdaranje ? "Base Layer.Idle_Udaranje" : "Base Layer.Idle");
  SetBodyColliders(true);
  if (reqHeight) reqHeight->SetActive(true);
  transform()->SetLocalPosition(baboonLocPos);
}

}  // namespace game::runner::enemies
