/*
 * Carries out what a hit does to an object, chosen by victimType in Destroy. Effects come from the
 * object pools, while lives, the finish flag and the list of bridges belong to the scene manager.
 * A TNT works in two stages: hits counted in count1 start its animation, then ticks counted in
 * count lead to the explosion.
 */
#include "game/sidegames/platformer/objects/Victim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/CharacterController2D.h"
#include "game/sidegames/platformer/objects/Attacker.h"
#include "game/sidegames/platformer/objects/ObjectPooling.h"
#include "game/sidegames/platformer/objects/SpecialBlock.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::objects {
using state::Audio;
using state::MyManager;

namespace {

constexpr int kPlayerHitSound = 4;
constexpr int kExplosionSound = 2;

}  // namespace

void Victim::Awake() {
  if (!col) col = GetComponent<engine::Collider2D>();
}

void Victim::Play(std::string_view state) {
  if (auto* a = GetComponent<engine::Animator>(); a && a->HasState(state)) a->Play(state);
}

void Victim::Destroy() {
  // May be null: animations and sounds still play then, but lives, the finish flag and the bridges
  // are left alone.
  MyManager* my = MyManager::Instance();
  switch (victimType) {
    case VictimType::woodBox:
      BreakBox();
      break;
    case VictimType::Enemy:
      HitEnemy();
      break;
    case VictimType::Princess:
      Play("PrincessRescure");
      if (my) my->canFinish = true;
      break;
    case VictimType::Player:
      Play("hit");
      Audio::Effect(kPlayerHitSound);
      if (my) my->DecreaseLife(1);
      break;
    case VictimType::TNT:
      // Equality, not at least, so a fourth hit does not start the countdown animation again.
      if (++count1 == kTntHits) Play("tnt");
      break;
    case VictimType::switcher:
      Play("switcher");
      if (my) StartBridges(*my);
      break;
  }
}

void Victim::StartBridges(MyManager& my) {
  // Sets the flag on every listed block, though SpecialBlock::Fall acts on it only for the two
  // bridge types.
  for (const auto& entry : my.fallBridgeList)
    if (engine::GameObject* o = entry.Get())
      if (auto* block = o->GetComponent<SpecialBlock>()) block->startFall = true;
}

void Victim::BreakBox() {
  engine::Vector3 at = transform()->position();
  if (ObjectPooling* pools = ObjectPooling::INSTANCE()) {
    // The results are not needed: when a pool has no free entry, that effect is missing and the
    // box still breaks.
    ObjectPooling::GetObjectFromPoolList(pools->pooledWoodPar, at);
    ObjectPooling::GetObjectFromPoolList(pools->pooledGem, at);
  }
  gameObject()->SetActive(false);
}

void Victim::HitEnemy() {
  if (ObjectPooling* pools = ObjectPooling::INSTANCE())
    ObjectPooling::GetObjectFromPoolList(pools->poolAIBlood, transform()->position());
  // The controller is switched off so that it no longer steers the enemy, and a rigid body is
  // added if there is none, leaving the fall to physics until the delayed removal.
  if (auto* cc = GetComponent<engine::platformer::CharacterController2D>()) cc->SetEnabled(false);
  for (Attacker* bite : gameObject()->GetComponentsInChildren<Attacker>(true))
    bite->SetEnabled(false);
  if (!GetComponent<engine::Rigidbody2D>()) gameObject()->AddComponent<engine::Rigidbody2D>();
  engine::Destroy(gameObject(), kEnemyRemoval);
}

void Victim::CountToExplosion() {
  // Only the fifth tick sets off the explosion; earlier and later ones just count.
  if (++count != kTntTicks) return;
  if (MyManager* my = MyManager::Instance()) my->ExPlosion();
  Play("tntex");
  Audio::Effect(kExplosionSound);
}

bool Victim::IsSaw() const {
  engine::Camera* cam = engine::Camera::main();
  engine::Collider2D* c = col.Get();
  if (!cam || !c) return false;
  float halfH = cam->orthographicSize();
  float halfW = halfH * cam->aspect();
  engine::Vector3 eye = cam->transform()->position();
  // Built from full sizes: an orthographic size of 5 with an aspect of 1.6 gives a view 16 wide
  // and 10 high. The huge depth and the zeroed z centres leave x and y to decide.
  engine::Bounds view{{eye.x, eye.y, 0}, {2 * halfW, 2 * halfH, 1e6f}};
  engine::Bounds b = c->bounds();
  b.center.z = 0;
  return view.Intersects(b);
}

}  // namespace game::sidegames::platformer::objects
