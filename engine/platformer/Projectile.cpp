/*
 * Moves a shot in a straight line every frame and ends it on age or on a solid hit; Launch sets
 * the owner, heading and age that Update and the trigger callback then work from.
 */
#include "engine/platformer/Projectile.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace engine::platformer {

void Projectile::Launch(GameObject* from, Vector2 towards) {
  owner = from;
  float len = towards.magnitude();
  direction = len > 0 ? towards / len : Vector2{1, 0};
  age_ = 0;
}

void Projectile::OnEnable() { age_ = 0; }

void Projectile::Stop() {
  if (returnToPool)
    gameObject()->SetActive(false);
  else
    Destroy(gameObject());
}

void Projectile::Update() {
  age_ += Time::deltaTime();
  if (age_ >= lifeTime) {
    Stop();
    return;
  }
  Vector3 p = transform()->position();
  Vector2 step = direction * (speed * float(Time::deltaTime()));
  transform()->SetPosition({p.x + step.x, p.y + step.y, p.z});
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  // Climbs from the hit object through its parents, so a collider on a child of the owner counts
  // as the owner.
  for (Transform* t = hit->transform(); t; t = t->parent())
    if (t->gameObject() == owner.Get()) return;
  onHit.Invoke(other);
  if (!other.isTrigger()) Stop();  // zones and pickups are heard but let shots through
}

}  // namespace engine::platformer
