// The enemy meets the monkey: body contacts, the kill from above, and the
// death bookkeeping (counters, missions, points, coins and the "+N" label).
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/collectables/RunCounters.h"
#include "game/runner/enemies/BabunDogadjaji_new.h"
#include "game/runner/enemies/KillTheBaboon.h"
#include "game/runner/enemies/MonkeyHarm.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/run/Manage.h"

namespace game::runner::enemies {

using engine::RigidbodyType2D;
using frame::PlaySounds;
using State = player::MonkeyController2D::State;
using run::Manage;

namespace {

engine::Rigidbody2D* BodyOf(player::MonkeyController2D& m) {
  return m.GetComponent<engine::Rigidbody2D>();
}

void PlayMonkey(player::MonkeyController2D& m, const std::string& state) {
  if (m.animator) m.animator->Play(state, 0, 0);
}

}  // namespace

void BabunDogadjaji_new::OnCollisionEnter2D(const engine::Collision2D& c) {
  engine::GameObject* other = c.gameObject();
  if (!other) return;
  // Landing ends the slower jump speed: with jumpNow cleared, FixedUpdate returns to the full
  // maxSpeedX.
  if (other->CompareTag("Footer") && runAndJump && jumpNow) {
    SetLand(true);
    jumpNow = false;
    Play("Running");
  }
  Contact(*other);
}

void BabunDogadjaji_new::OnTriggerEnter2D(engine::Collider2D& other) { Contact(*other.gameObject()); }

void BabunDogadjaji_new::Contact(engine::GameObject& other) {
  if (!FindPlayer()) return;
  if (other.CompareTag("Monkey")) {
    // Both circles may report the same touch: the first one settles it.
    if (player->state != State::wasted && BodyCollidersOn()) Interakcija();
  } else if (other.name() == "Impact") {
    // Tells killBaboonStuff that this kill did not come from a stomp, so the monkey gets no
    // bounce; it clears the flag again.
    impact = true;
    if (KillTheBaboon* zone = StompZone()) zone->turnOffColliders();
    killBaboonStuff();
  }
}

// One enabled collider is enough. Both death paths switch the pair off, which is what makes
// Contact ignore a second report of the same touch.
bool BabunDogadjaji_new::BodyCollidersOn() const {
  for (const auto& c : colliders)
    if (c && c->enabled()) return true;
  return false;
}

// Patrol and flight stop whatever the outcome. A run is not stopped here, because EnemyDies and
// MonkeyDies each treat it in their own way.
void BabunDogadjaji_new::Interakcija() {
  if (patrolinjo)
    patrolinjo = false;
  else if (flyinjo)
    flyinjo = false;
  if (player->activeShield || player->invincible || player->powerfullImpact)
    EnemyDies();
  else if (!player->killed)
    MonkeyDies();
}

// The baboon's death: held still, its death clip on the ground or its fall
// (switched off a second later), the cloud, and no more body contacts.
void BabunDogadjaji_new::Die(bool onGround) {
  SetBodyType(RigidbodyType2D::Kinematic);
  applyRootMotion = true;
  if (onGround) {
    Play(death_state);
  } else {
    Play(deathJump_state);
    // ResetujBabuna cancels this timer, so a reused enemy is not hidden by its previous death.
    Invoke("UgasiBabunaPoslePada", 1);
  }
  if (oblak) oblak->Play();
  SetBodyColliders(false);
}

void BabunDogadjaji_new::EnemyDies() {
  player::MonkeyController2D& m = *player;
  runinjo = false;
  // The stomp zone goes off with the body, so the same enemy cannot also be killed from above and
  // paid for twice.
  if (KillTheBaboon* zone = StompZone()) zone->turnOffColliders();
  Die(Land());
  engine::Rigidbody2D* mb = BodyOf(m);
  // Clears the vertical speed first, so the upward push below has the same effect however fast the
  // monkey was falling.
  if (mb) mb->SetVelocity({m.maxSpeedX, 0});
  // A shield is used up by the kill, even if the monkey is invincible as well. Without one, the
  // monkey is only pushed up, and only when it is in the air and not sliding.
  if (m.activeShield) {
    if (PlaySounds::soundOn) PlaySounds::Play_LooseShield();
    m.activeShield = false;
    if (engine::Transform* fx = m.transform()->Find("Particles/ShieldDestroyParticle")) {
      if (auto* ps = fx->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Play();
      if (fx->childCount() > 0)
        if (auto* ps = fx->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    if (auto* gm = engine::GameObject::Find("_GameManager")) gm->SendMessage("ApplyPowerUp", -3);
    if (m.state != State::running) {
      if (mb) mb->SetDrag(0);
      m.canGlide = false;
      PlayMonkey(m, player::MonkeyController2D::jump_State);
    }
  } else if (!m.isSliding && m.state != State::running && mb) {
    mb->AddForce({0, 1500});
  }
  StartRoutine(destroyBabun());
}

void BabunDogadjaji_new::MonkeyDies() {
  player::MonkeyController2D& m = *player;
  if (PlaySounds::soundOn) PlaySounds::Play_SmashBaboon();
  if (engine::Rigidbody2D* mb = BodyOf(m)) mb->SetVelocity({0, 0});
  m.killed = true;
  if (run) {
    run = false;
    // Remembers that run came from the level data, so ResetujBabuna can restore it for the next
    // life.
    runTurnedOff = true;
  }
  if (KillTheBaboon* zone = StompZone()) zone->turnOffColliders();
  SetBodyColliders(false);
  // An enemy in the air carries on, and its colliders return after 0.35 s, when killed already
  // keeps Contact from hurting the monkey twice. One on the ground strikes and stays without
  // colliders until the reset.
  if (!Land()) {
    Invoke("UkljuciCollidereOpet", 0.35);
  } else {
    Play(strike_state);
    SetBodyType(RigidbodyType2D::Kinematic);
    // runinjo is still set for a runner, so FixedUpdate keeps writing a speed; zero here makes
    // that speed zero.
    maxSpeedX = 0;
  }
  if (oblak) oblak->Play();
  if (m.state != State::running)
    MonkeyHarm::UtepanULetu(m);
  else
    MonkeyHarm::Utepan(m);
}

// The kill from above or by an Impact object. Unlike EnemyDies it leaves the monkey's shield
// alone, but it does end a powerfullImpact. Scoring is the same for both, through destroyBabun.
void BabunDogadjaji_new::killBaboonStuff() {
  if (!FindPlayer()) return;
  player::MonkeyController2D& m = *player;
  if (m.powerfullImpact) MonkeyHarm::CancelPowerfullImpact(m);
  if (patrolinjo)
    patrolinjo = false;
  else if (flyinjo)
    flyinjo = false;
  else if (runinjo)
    runinjo = false;
  // A runAndJump enemy gets the falling death even after it has landed, so it is also hidden a
  // second later.
  Die(Land() && !runAndJump);
  if (impact)
    impact = false;
  else
    bouncePending_ = true;
  if (engine::Rigidbody2D* mb = BodyOf(m)) mb->SetDrag(0);
  m.canGlide = false;
  StartRoutine(destroyBabun());
}

void BabunDogadjaji_new::BounceMonkey() {
  if (!player) return;
  player::MonkeyController2D& m = *player;
  engine::Rigidbody2D* mb = BodyOf(m);
  if (!mb) return;
  // Three cases: a monkey not sliding is thrown up into its jump state, one sliding in the air is
  // driven down with 2500, and one sliding on the ground is left as it is.
  if (!m.isSliding) {
    mb->SetVelocity({m.maxSpeedX, 0});
    mb->AddForce({0, 1500});
    PlayMonkey(m, player::MonkeyController2D::jump_State);
  } else if (m.state != State::running) {
    mb->SetVelocity({m.maxSpeedX, 0});
    mb->AddForce({0, -2500});
  }
}

// Raises the total for the kind first, then at most one special counter. Flying goes before
// weapons, so a flying gorilla with koplje adds to the gorilla and flying counts but not to the
// koplje count. The counters rise even without a MissionManager.
void BabunDogadjaji_new::CountKill() {
  auto* mm = missions::MissionManager::Instance();
  if (isGorilla) {
    ++Manage::gorillasKilled;
    if (mm) mm->GorillaEvent(Manage::gorillasKilled);
  } else {
    ++Manage::baboonsKilled;
    if (mm) mm->BaboonEvent(Manage::baboonsKilled);
  }
  if (fly) {
    if (isGorilla) {
      ++Manage::fly_GorillasKilled;
      if (mm) mm->Fly_GorillaEvent(Manage::fly_GorillasKilled);
    } else {
      ++Manage::fly_BaboonsKilled;
      if (mm) mm->Fly_BaboonEvent(Manage::fly_BaboonsKilled);
    }
  } else if (isGorilla && koplje) {
    ++Manage::koplje_GorillasKilled;
    if (mm) mm->Koplje_GorillaEvent(Manage::koplje_GorillasKilled);
    // Only the colliders go off here, while the Boomerang below is deactivated whole;
    // ResetujBabuna turns either one back on.
    if (Koplje)
      for (auto* c : Koplje->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
  } else if (!isGorilla && boomerang) {
    ++Manage::boomerang_BaboonsKilled;
    if (mm) mm->Boomerang_BaboonEvent(Manage::boomerang_BaboonsKilled);
    if (Boomerang) Boomerang->SetActive(false);
  }
}

// The first match sets the score, and weapons count before movement: a patrolling gorilla with
// koplje is worth 70, not 40.
int BabunDogadjaji_new::KillPoints() const {
  if (fly) return 60;
  if ((isGorilla && koplje) || (!isGorilla && boomerang)) return 70;
  if (jump) return 50;
  if (patrol) return 40;
  if (run) return 70;
  if (runAndJump) return 80;
  return 40;
}

// Here movement comes before weapons, unlike in KillPoints, so that same patrolling gorilla pays 3
// coins and not 6. A change of order changes the payout of enemies with several flags.
int BabunDogadjaji_new::KillCoins() const {
  if (jump || fly) return 4;
  if (patrol) return 3;
  if (run) return 4;
  if (runAndJump) return 5;
  if (boomerang || koplje) return 6;
  return 3;
}

void BabunDogadjaji_new::ShowReward(int coins) {
  engine::Transform* body = transform()->parent();
  engine::Transform* holder = body ? body->Find("+3CoinsHolder") : nullptr;
  if (!holder) return;
  // Out of the body, so the "+N" stays where the baboon fell.
  if (engine::Transform* g = Group()) holder->SetParent(g, true);
  collectables::ShowCoinsReward(holder, coins, true, 0);
}

// Undoes the move made by ShowReward. The label is looked for directly under the group, so a
// second call finds nothing and does no harm.
void BabunDogadjaji_new::ReturnRewardLabel() {
  engine::Transform* g = Group();
  engine::Transform* body = transform()->parent();
  if (!g || !body) return;
  engine::Transform* holder = g->Find("+3CoinsHolder");
  if (!holder) return;
  holder->SetParent(body, true);
  // Faded out: hidden until the next kill.
  for (auto* text : holder->gameObject()->GetComponentsInChildren<engine::TextMesh>()) text->SetEnabled(false);
}

// The bookkeeping shared by both ways of killing. Coins and points are added before the wait, so a
// reset that stops the routine costs the player nothing.
engine::Routine BabunDogadjaji_new::destroyBabun() {
  CountKill();
  kolicinaPoena = KillPoints();
  // ResetujBabuna shows the shadow again under the same condition, so the two tests have to stay
  // alike.
  if ((fly || run) && senka)
    for (auto* r : senka->gameObject()->GetComponents<engine::Renderer>()) r->SetEnabled(false);
  if (PlaySounds::soundOn) PlaySounds::Play_SmashBaboon();
  int coins = KillCoins();
  ShowReward(coins);
  Manage::AddCoins(coins);
  Manage::AddPoints(kolicinaPoena);
  co_await engine::WaitForSeconds{1.2};
  ReturnRewardLabel();
}

}  // namespace game::runner::enemies
