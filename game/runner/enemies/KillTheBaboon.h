#pragma once
// The stomp zone on an enemy's head ("_BabunNadrlja"): the monkey touching it
// kills the enemy from above. Only the first box collider is ever switched.
//
//   zone->AddComponent<KillTheBaboon>();   // beside "_MajmunceNadrlja"
//   zone->GetComponent<KillTheBaboon>()->DestoyEnemy();   // the shield on a spear
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class BoxCollider2D;
}

namespace game::runner::enemies {

class BabunDogadjaji_new;

class KillTheBaboon : public engine::Behaviour<KillTheBaboon>, public engine::ContactReceiver2D {
 public:
  engine::Ref<engine::Transform> babun;
  std::vector<engine::Ref<engine::BoxCollider2D>> boxColliders;
  engine::Ref<BabunDogadjaji_new> babunScript;
  bool collidersTurnedOff = false;

  void turnOffColliders();
  void turnOnColliders();
  void DestoyEnemy();

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Hit(const engine::GameObject& other);
};

}  // namespace game::runner::enemies
