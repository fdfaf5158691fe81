/*
 * Throws pooled stars for a shooter and flies them until they hit something or leave the view. Arm
 * installs two callbacks on the shooter: one decides whether a throw is allowed, the other runs
 * Fire, which claims a pool entry, launches it and reports the throw to the manager. Hiding the
 * star, on a hit or off screen, is what frees its entry.
 */
#include "game/sidegames/platformer/objects/ThrowingStar.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/platformer/CharacterShoot.h"
#include "game/sidegames/platformer/objects/IHealth.h"
#include "game/sidegames/platformer/objects/ObjectPooling.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::objects {
using state::Audio;
using state::MyManager;

namespace {

constexpr int kThrowSound = 3;

bool OnScreen(engine::Vector3 p) {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera nothing counts as on screen, so a star is hidden on its first Update.
  if (!cam) return false;
  engine::Vector3 v = cam->WorldToViewportPoint(p);
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace

void ThrowingStar::Arm(engine::platformer::CharacterShoot& shooter) {
  shooter.canShoot = [] { return MyManager::Instance() && state::KnightWallet::Stars() >= 1; };
  // The callback keeps a Ref and looks it up at each shot instead of assuming the shooter still
  // exists.
  engine::Ref<engine::platformer::CharacterShoot> self = &shooter;
  shooter.fire = [self](engine::Vector3 at, engine::Vector2 aim) {
    if (auto* s = self.Get()) Fire(*s, at, aim);
  };
}

bool ThrowingStar::Fire(engine::platformer::CharacterShoot& shooter, engine::Vector3 at,
                        engine::Vector2 aim) {
  ObjectPooling* pools = ObjectPooling::INSTANCE();
  if (!pools) {
    engine::Log::Error("[CharacterShoot] ObjectPooling.INSTANCE is null!");
    return false;
  }
  if (pools->pooledBullet.empty()) {
    engine::Log::Error("[CharacterShoot] pooledBullet is null or empty!");
    return false;
  }
  engine::GameObject* shot = ObjectPooling::GetObjectFromPoolList(pools->pooledBullet, at);
  if (!shot) {
    engine::Log::Error("[CharacterShoot] GetObjectFromPoolList returned null!");
    return false;
  }
  auto* star = shot->GetComponent<ThrowingStar>();
  if (!star) {
    // The pool has already shown this entry; left active, it would count as in use.
    shot->SetActive(false);
    engine::Log::Error("[CharacterShoot] Projectile component not found on pooled object!");
    return false;
  }
  auto* cc = shooter.GetComponent<engine::platformer::CharacterController2D>();
  star->Launch(shooter.gameObject(), aim, cc ? cc->velocity : engine::Vector2{});
  Audio::Effect(kThrowSound);
  // Reported only here, past every failure return, so a throw that did not happen is not counted.
  if (MyManager* my = MyManager::Instance()) my->ThrowStar();
  return true;
}

void ThrowingStar::Launch(engine::GameObject* from, engine::Vector2 towards,
                          engine::Vector2 velocity) {
  owner = from;
  float len = towards.magnitude();
  // Scaled to length 1, so aim {3, 4} gives {0.6, 0.8}. A zero aim cannot be divided by its length
  // and flies right instead.
  direction = len > 0 ? towards / len : engine::Vector2{1, 0};
  initialVelocity = velocity;
}

void ThrowingStar::Update() {
  // The thrower's sideways speed is added whichever way it ran: at 5 units per second the star
  // flies at 17. Its vertical speed is left out.
  float step = (std::abs(initialVelocity.x) + speed) * float(engine::Time::deltaTime());
  engine::Vector3 p = transform()->position();
  p.x += direction.x * step;
  p.y += direction.y * step;
  transform()->SetPosition(p);
  if (!OnScreen(p)) gameObject()->SetActive(false);
}

void ThrowingStar::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* hit = other.gameObject();
  // Climbs from the hit object through its parents, so colliders on the thrower's child objects
  // are passed over too.
  for (engine::Transform* t = hit->transform(); t; t = t->parent())
    if (t->gameObject() == owner.Get()) return;
  IHealth* target = IHealth::Of(*hit);
  if (!target) return;
  target->Destroy();
  gameObject()->SetActive(false);
}

}  // namespace game::sidegames::platformer::objects
