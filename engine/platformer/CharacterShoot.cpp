/*
 * Fires from a muzzle point beside the character, singly on request or repeatedly while held.
 * ShootStart and ShootStop set the held flag, which Update reads to call ShootOnce once nextShot_
 * has passed. ShootOnce doesn't check that time itself but moves it on, so a single shot also
 * delays the next held one.
 */
#include "engine/platformer/CharacterShoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/Projectile.h"

namespace engine::platformer {

Vector2 CharacterShoot::Aim() const {
  if (aim_.x != 0 || aim_.y != 0) return aim_;
  auto* c = GetComponent<Character>();
  return {c && !c->isFacingRight ? -1.0f : 1.0f, 0};
}

Projectile* CharacterShoot::ShootOnce() {
  auto* c = GetComponent<Character>();
  if ((c && c->isDead) || (canShoot && !canShoot())) return nullptr;
  // A press that also holds fires once now; the held shots follow at fireRate.
  nextShot_ = Time::time() + (fireRate > 0 ? 1 / fireRate : 0);
  bool right = !c || c->isFacingRight;
  Vector3 at = transform()->position();
  Vector3 muzzle{at.x + (right ? muzzleOffset.x : -muzzleOffset.x), at.y + muzzleOffset.y, at.z};
  if (fire) {
    fire(muzzle, Aim());
    return nullptr;
  }
  GameObject* shot = Templates::Instantiate(projectileTemplate);
  if (!shot) return nullptr;
  auto* p = shot->GetComponent<Projectile>();
  // An instance that can't be launched is destroyed, or it would stay in the scene.
  if (!p) {
    Destroy(shot);
    return nullptr;
  }
  shot->transform()->SetPosition(muzzle);
  p->Launch(gameObject(), Aim());
  onShot.Invoke(*p);
  return p;
}

void CharacterShoot::ShootStart() {
  holding_ = true;
  if (auto* c = GetComponent<Character>()) c->isFiring = true;
}

void CharacterShoot::ShootStop() {
  holding_ = false;
  if (auto* c = GetComponent<Character>()) c->isFiring = false;
}

void CharacterShoot::Update() {
  if (!holding_ || Time::time() < nextShot_) return;
  // Set before the attempt, so a refused shot also waits a full interval: 0.25 s at fireRate 4.
  nextShot_ = Time::time() + (fireRate > 0 ? 1 / fireRate : 0);
  ShootOnce();
}

}  // namespace engine::platformer
