#pragma once
// A shot that flies straight until it hits something solid or its life
// ends; triggers it passes are reported too, its owner never. With returnToPool it hides itself instead of going.
//
//   auto* shot = engine::Instantiate(starTemplate)->GetComponent<Projectile>();
//   shot->Launch(owner, {1, 0});
//   shot->onHit.Add(this, [](engine::Collider2D& what) { Damage(what); });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine::platformer {

class Projectile : public Behaviour<Projectile>, public ContactReceiver2D {
 public:
  float speed = 12;
  float lifeTime = 2;  // game seconds
  bool returnToPool = false;
  Vector2 direction{1, 0};
  Ref<GameObject> owner;
  Event<Collider2D&> onHit;

  void Launch(GameObject* from, Vector2 towards);
  void Stop();

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  double age_ = 0;
};

}  // namespace engine::platformer
