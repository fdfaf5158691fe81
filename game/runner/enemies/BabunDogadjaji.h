#pragma once
// The older enemy behaviour, on the body itself with a second animator above
// it: it wakes near the right view edge, only a shield kills it, a kill pays
// 3 coins, and it comes back 1.2 s later while respawning is allowed.
//
//   auto* b = body->AddComponent<BabunDogadjaji>();  b->run = true;  // level data
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Animator;
class BoxCollider2D;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::enemies {

class BabunDogadjaji : public engine::Behaviour<BabunDogadjaji>, public engine::ContactReceiver2D {
 public:
  bool patrol = false, jump = false, run = false, runAndJump = false, fly = false,
       IdleUdaranje = false;
  bool animateInstantly = false;
  float distance = 0;
  float maxSpeedX = 15;
  engine::Ref<engine::GameObject> bureRaketa;
  engine::Ref<engine::ParticleSystem> oblak;

  engine::Ref<player::MonkeyController2D> player;
  engine::Ref<engine::Animator> anim, parentAnim;
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::BoxCollider2D> colliders[2];
  engine::Ref<engine::GameObject> reqHeight;  // "BabunHeight"
  engine::Vector3 baboonLocPos;
  bool fireEvent = false, proveraJednom = true, skocioOdmah = false, jumpNow = false;
  bool runinjo = false;

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override { CancelInvoke(); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VratiBabuna();  // the return after a kill

 private:
  void StartAction();
  void Contact(const engine::GameObject& other);
  void EnemyDies();
  void MonkeyDies();
  void Reward();
  void SetBodyColliders(bool on);
  void Play(const std::string& state);
  void PlayParent(const std::string& state);
  bool Land() const;
};

}  // namespace game::runner::enemies
