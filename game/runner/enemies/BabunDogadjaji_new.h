#pragma once
// A baboon's or gorilla's behaviour, on "_MajmunceNadrlja" under the body
// "BaboonReal". Switched off when created; the level builder's
// "ResetujBabuna" arms it, it wakes near the right view edge, does its kind's
// start action, and dies under a protected monkey or a stomp.
//
//   auto* b = group->transform()->Find("BaboonReal/_MajmunceNadrlja")->gameObject();
//   b->GetComponent<BabunDogadjaji_new>()->patrol = true;   // level data
//   b->SendMessage("ResetujBabuna");                         // the level builder
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::enemies {

class KillTheBaboon;

class BabunDogadjaji_new : public engine::Behaviour<BabunDogadjaji_new>,
                           public engine::ContactReceiver2D {
 public:
  // ---- configuration (level data) ----
  bool patrol = false, jump = false, run = false, runAndJump = false, fly = false,
       IdleUdaranje = false, udaranjePoGrudi = false, koplje = false, boomerang = false;
  bool animateInstantly = false;
  float distance = 0;
  float maxSpeedX = 17;
  engine::Ref<engine::GameObject> bureRaketa, Koplje, Boomerang;
  engine::Ref<engine::Transform> senka;
  engine::Ref<engine::ParticleSystem> oblak;

  // ---- run state ----
  engine::Ref<player::MonkeyController2D> player;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Rigidbody2D> parentRigidbody2D;
  engine::Ref<engine::Collider2D> colliders[2];
  engine::Ref<engine::Transform> babun, reqHeight, baboonShadow;
  engine::Ref<engine::TextMesh> coinsCollectedText;
  engine::Vector3 baboonRealOrgPos;
  bool isGorilla = false;
  bool fireEvent = false, proveraJednom = false, ugasen = true;
  bool skocioOdmah = false, jumpNow = false;
  bool patrolinjo = false, flyinjo = false, runinjo = false;
  engine::Vector2 pravac{-1, 0}, pravacFly{0, 1};
  bool impact = false, runTurnedOff = false;
  int kolicinaPoena = 0;
  bool applyRootMotion = false;  // the clip, not the body's velocity, moves the enemy

  inline static const std::string idle_state = "Base Layer.Idle",
                                  idle_udaranje_state = "Base Layer.Idle_Udaranje",
                                  death_state = "Base Layer.Death",
                                  deathJump_state = "Base Layer.DeathJump",
                                  strike_state = "Base Layer.Strike_1";

  // ---- called by others ----
  void ResetujBabuna();
  void killBaboonStuff();
  // Animation hooks.
  void OdvaliJump() { fireEvent = true; }
  void SobaliJump() {}
  void resetujKontroluZaBrzinu() {}
  // Timed calls by name.
  void ObrniSe();
  void ObrniSeVertikalno() { pravacFly = pravacFly * -1.0f; }
  void UgasiBabunaPoslePada();
  void UkljuciCollidereOpet() { SetBodyColliders(true); }

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override { CancelInvoke(); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void PogasiBabuna();
  player::MonkeyController2D* FindPlayer();
  void GroundProbe();
  void StartAction();
  void Contact(engine::GameObject& other);
  void Interakcija();
  void Die(bool onGround);
  void EnemyDies();
  void MonkeyDies();
  void BounceMonkey();
  engine::Routine destroyBabun();
  void CountKill();
  int KillPoints() const;
  int KillCoins() const;
  void ShowReward(int coins);
  void SetBodyColliders(bool on);
  bool BodyCollidersOn() const;
  void SetModelShown(bool shown);
  void SetBodyType(engine::RigidbodyType2D type);
  void Play(const std::string& state);
  void SetLand(bool land);
  bool Land() const;
  KillTheBaboon* StompZone() const;
  engine::Transform* Group() const;
  void ReturnRewardLabel();

  bool bouncePending_ = false;  // the stomp bounce waits for the next physics step
};

}  // namespace game::runner::enemies
