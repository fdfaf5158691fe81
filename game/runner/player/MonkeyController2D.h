#pragma once
// The runner's player: runs right by itself; a tap jumps (and held, rises
// higher), a second tap double-jumps, a hold glides, a swipe down dives; it
// swings on lianas and slides down and jumps between bounce walls.
//
//   auto* monkey = MonkeyController2D::Instance();
//   monkey->state = MonkeyController2D::State::running;   // the run manager's start
//   if (monkey->state == MonkeyController2D::State::jumped) ...
#include <any>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
class Renderer;
class Rigidbody2D;
class Collider2D;
class TrailRenderer;
struct PhysicsMaterial2D;
}  // namespace engine

namespace game::runner::camera {
class CameraFollow2D_new;
}

namespace game::runner::run {
class Manage;
}

namespace game::runner::player {

class MonkeyController2D : public engine::Behaviour<MonkeyController2D>,
                           public engine::ContactReceiver2D {
 public:
  enum class State {
    running = 0,
    jumped = 1,
    wallhit = 2,
    climbUp = 3,
    actualClimbing = 4,
    wasted = 5,
    idle = 6,
    completed = 7,
    lijana = 8,
    saZidaNaZid = 9,
    preNegoDaSeOdbije = 10,
  };

  static MonkeyController2D* Instance();
  inline static bool canRespawnThings = true;
  // Where the level's missions hear the distance run, every frame it is measured.
  inline static std::function<void(float)> onDistance;

  // ---- tuning and ability switches (scene data) ----
  float moveForce = 300, maxSpeedX = 8, doubleJumpForce = 100, maxSpeedY = 8, jumpSpeedX = 12;
  float trailTime = 0.5f;
  float groundedRadius = 0.2f;
  int whatIsGround = 0;
  bool heCanJump = true;
  bool Glide = false, DupliSkok = false, KontrolisaniSkok = false, SlideNaDole = false;
  // Below the camera's lower edge by this much, a fall into a gap is a death.
  float gapDeathMargin = 2;

  // ---- effects and scene parts (scene data) ----
  engine::Ref<engine::ParticleSystem> trava, oblak, particleSkok, dupliSkokOblaci, runParticle,
      klizanje, izrazitiPad, collectItem;
  engine::Ref<engine::GameObject> zutiGlowSwooshVisoki;
  std::shared_ptr<engine::PhysicsMaterial2D> finishDontMove;

  // ---- found when created / at the start ----
  engine::Ref<engine::GameObject> majmun, senka;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> cameraTarget, cameraTarget_down, lookAtPos, groundCheck,
      ceilingCheck, grabLianaTransform;
  engine::Ref<camera::CameraFollow2D_new> cameraFollow;
  engine::Ref<run::Manage> manage;
  engine::Ref<engine::Camera> guiCamera;
  engine::Ref<engine::TrailRenderer> trail;

  // ---- movement state ----
  State state = State::idle;
  float startSpeedX = 0, startJumpSpeedX = 0;
  bool inAir = false, grounded = false;
  int proveraGround = 16;
  bool jump = false, doubleJump = false, hasJumped = false, mozeDaSkociOpet = false;
  bool jumpControlled = false, jumpHolding = false;
  float korakce = 0;
  double duzinaPritiskaZaSkok = 0;
  bool pustenVoiceJump = false, canGlide = false, disableGlide = false;
  float startY = 0, endY = 0;
  bool swoosh = false, isSliding = false, powerfullImpact = false;
  bool triggerCheckDownTrigger = false, triggerCheckDownBehind = false;
  bool lijana = false, saZidaNaZid = false, wallHitGlide = false, mushroomJumped = false;
  bool measureDistance = false, misijaSaDistance = false;
  // Power-ups the run manager's cards switch on; the pickups read them.
  bool magnet = false, doublecoins = false, activeShield = false;
  bool invincible = false, killed = false, utepanULetu = false, dancing = false;
  engine::Ref<engine::Collider2D> enemyCollider;
  float distance = 0;
  float startPosX = 0;
  float pocetniY_spustanje = 0, cameraTarget_down_y = 0;
  bool startSpustanje = false;
  float originalCameraTargetPosition = 0;
  std::string currentBaseState;
  float lookWeight = 0;
  bool stop = false;
  bool usporavanje = false;

  // Animator state names, resolved once.
  inline static const std::string run_State = "Base Layer.Running",
                                  jump_State = "Base Layer.Jump_Start",
                                  fall_State = "Base Layer.Jump_Falling",
                                  landing_State = "Base Layer.Landing",
                                  doublejump_State = "Base Layer.DoubleJump_Start",
                                  glide_start_State = "Base Layer.Glide_Start",
                                  glide_loop_State = "Base Layer.Glide_Loop",
                                  grab_State = "Base Layer.Grab",
                                  wall_stop_State = "Base Layer.WallStop",
                                  wall_stop_from_jump_State = "Base Layer.WallStop_From_Jump",
                                  swoosh_State = "Base Layer.Swoosh_Down",
                                  spikedeath_State = "Base Layer.Spike_death",
                                  lijana_State = "Base Layer.Lijana";

  // ---- operations ----
  void OtkaciMajmuna();
  void SpustiMajmunaSaLijaneBrzo();
  std::string RaycastFunction(engine::Vector3 screenPoint) const;
  void PustiVoiceJump();
  void reaktivirajVoiceJump() { pustenVoiceJump = false; }
  void ReturnFromMushroom();
  void DisableImpact();
  engine::Routine Spusti2DFollow();
  engine::Routine Podigni2DFollow();
  engine::Routine Bounce(float time);
  engine::Routine turnHead(float step);
  engine::Routine easyStop();
  engine::Routine easyGo();
  engine::Routine CaneraMoveLeftAndBack();
  engine::Routine pratiLijanaTarget(engine::Transform* target);
  engine::Routine nestaniTrail(float time);
  // The finish sequence: decelerate, dance, run off, then the win screen.
  void Finish();
  void majmunUtepan();       // death on the ground
  // A fall into a gap: lost as soon as the monkey is out of the view.
  void DieInTheAir();
  void majmunUtepanULetu();  // death in the air
  void SetInvincible();      // the revive after the child pays to keep playing
  void cancelPowerfullImpact();
  void EnableColliderBackOnEnemy();
  void NotifyManagerForFinish();
  void RestoreMaxSpeed();
  void TurnOnKinematic();
  engine::Routine reappearItem(engine::GameObject* item);
  engine::Routine pojaviMaglu(engine::Collider2D* bubble);
  engine::Routine RemoveFog(float time, engine::Collider2D* col);
  engine::Routine blink();
  engine::Routine slowDown();
  engine::Routine checkGrounded();
  engine::Routine FallDownAfterSpikes();
  engine::Routine AfterFallDown();
  engine::Routine ReduceMaxSpeedGradually();
  engine::Routine TutorialPlay(engine::GameObject* obj, std::string clipName, int next);

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  // Each controller class keeps its own registration and respawn switch.
  virtual void Register();
  virtual void SetRespawnThings(bool on) { canRespawnThings = on; }
  virtual bool RespawnThings() const { return canRespawnThings; }
  virtual void IntroLog(const std::string& /*line*/) {}

 private:
  inline static engine::Ref<MonkeyController2D> instance;
  float fallViewBottom_ = 0;  // lower edge of the view while the monkey last ran
  bool idleAtFrameEnd_ = false;  // idle when the last frame ended
  bool lossReported_ = false;

  engine::Rigidbody2D* body() const;
  engine::Collider2D* collider() const;
  bool Press() const;
  bool PassesFilter() const;
  float SwipeThreshold() const;
  void Play(const std::string& stateName);
  void SetBool(const char* name, bool value);
  void Shadow();
  void CountDistance();
  void LowerFocus();
  void GroundAndProbes();
  void CheckGapFall();
  void InputJumped();
  void InputRunning();
  void InputLijana();
  void InputSaZidaNaZid();
  void EndGlidePress(bool keepDisable);
  void StepJumped();
  void RunForce();
  void StepWallJump();
  void LandOnFooter();
  void LandAfterWalls();
  void LandAfterJump();
  void GlideEndWithRun();
  void HardLanding();
  void FadeTrail();
  void StopGlideSound();
  void RunOffEdge();
  void GrabLiana(engine::Collider2D& liana);
  void LeaveLiana();
  void OneWayPlatformEnter(engine::Collider2D& platform);
  // Pickups, hazards and the end of a run.
  void WearOutfit();
  void LinkManager();
  std::vector<engine::Renderer*> OutfitRenderers() const;
  engine::GameObject* OutfitItem(const std::string& node, int item) const;
  void ShowOutfit(const std::vector<engine::Renderer*>& parts, bool shown) const;
  bool TakePickup(engine::GameObject* obj);
  void TakePowerUp(engine::GameObject* obj);
  void TakeDiamond(engine::GameObject* obj);
  void TakeCoinsBag(engine::GameObject* obj, int amount);
  void PickupEnd(engine::GameObject* obj);
  void AddScore(int n);
  void SendToManager(const char* method, std::any arg = {});
  void EnemyContact(engine::Collider2D& enemy);
  void ShieldAbsorbs(engine::Collider2D& enemy);
  void BeginDeath();
  void ReportLoss();
  void CheckAirDeathOffScreen();
  void LandAfterFinish();
  void SwitchOffPause();
  void PlayChild(const char* path, bool withFirstChild);
  void ShowChild(const char* path, bool shown);
};

}  // namespace game::runner::player
