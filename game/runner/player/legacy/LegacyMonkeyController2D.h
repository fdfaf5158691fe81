/*
 * Declares one component that keeps its tuning, scene references, movement state and probe results
 * in public fields, through which its frame steps, contact callbacks and routines work together.
 * The field `state` chooses the input handler that runs in a frame. Longer actions are routines,
 * started by the frame steps or by messages sent under their names. A derived class changes the
 * behaviour through the data in variant_, not by overriding the private steps.
 */
#pragma once
// What the two older player controllers share: running, jumping, gliding,
// walls and lianas as the current controller, plus the ledge grab and climb.
// Each older class fills in a Variant of the points where they part.
//
//   auto* monkey = obj->AddComponent<MonkeyController2D_bekapce>();
//   monkey->state = LegacyMonkeyController2D::State::running;   // LegacyRunStarter does this
//   monkey->SendMessage("climb");                               // the model's animation event
#include <any>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactReceiver2D.h"
#include "game/runner/player/MonkeyController2D.h"

namespace engine {
// Forward declarations are enough for the pointers, references and Ref members here; code that
// calls into these types includes their headers.
class Camera;
class ParticleSystem;
class Rigidbody2D;
class Collider2D;
class TrailRenderer;
}  // namespace engine

namespace game::runner::player {

// The second base brings the 2D collision and trigger callbacks that are overridden further down.
class LegacyMonkeyController2D : public engine::Behaviour<LegacyMonkeyController2D>,
                                 public engine::ContactReceiver2D {
 public:
  using State = MonkeyController2D::State;

  // A pickup matched by its exact name.
  struct Pickup {
    std::string name;
    int powerUp = 0;      // "ApplyPowerUp" code, 0 for none
    int points = 0;       // added to the run's points
    bool addLife = false;  // "AddLife" to "LifeManager"
    bool shield = false;
  };

  // The points where the two older classes differ.
  struct Variant {
    // Besides these it makes Start look up the ceiling check, holds the animator tidying back
    // while the camera focus is being lowered, and leaves the DoubleJump bool alone.
    bool bekapce = false;  // trail, landing delay, hard landing, glide speed, wall-jump force
    // When true, Update turns the snappingToClimb and grab flags into routines; when false, it
    // leaves both flags as they are.
    bool ledgeFromFrameStep = false;
    // Height added to the start of the shadow's probe, so it can begin above the monkey's origin.
    float shadowFromY = 0;
    // A bit per layer. The default 0 selects no layer, so triggerCheckDownTrigger stays false
    // until the older class sets a mask.
    int downTriggerMask = 0;
    float platformEntryMargin = 0.25f;
    std::vector<Pickup> pickups;
    bool pickupsComeBack = false;
    std::string deathStars;
  };

  // ---- tuning and ability switches (scene data) ----
  float jumpSpeedX = 12, moveForce = 300, maxSpeedX = 8, jumpForce = 700, gravity = 200;
  float doubleJumpForce = 100, maxSpeedY = 8;
  bool heCanJump = true;
  float groundedRadius = 0.2f;
  // Loses one in each Update until it reaches 0, so 16 lasts sixteen frames, whatever the frame
  // rate.
  int proveraGround = 16;  // used by MonkeyController2D_bekapce only
  float trailTime = 0.5f;
  int whatIsGround = 0;
  bool Glide = false, DupliSkok = false, KontrolisaniSkok = false, SlideNaDole = false;

  // ---- effects (scene data) ----
  engine::Ref<engine::ParticleSystem> trava, oblak, particleSkok, dupliSkokOblaci, runParticle,
      klizanje, izrazitiPad;
  engine::Ref<engine::GameObject> zutiGlowSwooshVisoki;

  // ---- found when created / at the start ----
  engine::Ref<engine::GameObject> majmun, senka;
  // parentAnim is the animator on the model's parent and stays empty when the model has no parent.
  engine::Ref<engine::Animator> animator, parentAnim;
  engine::Ref<engine::Transform> cameraTarget, cameraTarget_down, lookAtPos, groundCheck,
      ceilingCheck;
  // LowerFocus hands the camera back through this; while it is empty, the focus still moves but no
  // camera is switched.
  engine::Ref<camera::CameraFollow2D_new> cameraFollow;
  engine::Ref<engine::TrailRenderer> trail;

  // ---- movement state ----
  State state = State::idle;
  // Copies of maxSpeedX and jumpSpeedX taken in Start, 8 and 12 with the default tuning, so the
  // tuned values stay known after play has changed the originals.
  float startSpeedX = 0, startJumpSpeedX = 0;
  bool inAir = false;
  bool jump = false, doubleJump = false, hasJumped = false, mozeDaSkociOpet = false;
  bool jumpControlled = false, jumpHolding = false;
  float korakce = 0;
  double duzinaPritiskaZaSkok = 0;
  bool canGlide = false, disableGlide = false;
  float startY = 0, endY = 0;
  bool swoosh = false, powerfullImpact = false;
  // Refreshed in each Update by vertical probes from 2.5 above the monkey to 4.5 below it, one 0.8
  // to its right and one 0.8 to its left. The left one sees platforms only.
  bool triggerCheckDownTrigger = false, triggerCheckDownBehind = false;
  bool lijana = false, saZidaNaZid = false, activeShield = false, killed = false, stop = false;
  // The first is the lowered focus's present height, the second the height it eases toward. Both
  // need values before startSpustanje goes on, or the focus starts from an old height.
  float pocetniY_spustanje = 0, cameraTarget_down_y = 0;
  bool startSpustanje = false;
  float lookWeight = 0;
  bool usporavanje = false;  // easing down (easyStop) rather than up (easyGo)
  // A snapshot and not a live view: it has to be taken again before the state checks in
  // AnimatorHousekeeping can notice that the animator has moved on.
  engine::AnimatorStateInfo currentBaseState;

  // ---- fields of the older classes ----
  bool proveriTerenIspredY = false;
  // Two level probes toward the wall layer, from 0.8 to 3.5 to the right: the first at height 2.5,
  // the low one at the monkey's origin.
  bool CheckWallHitNear = false, CheckWallHitNear_low = false;
  // The shortest of the ground probes, from 0.1 above the origin to 0.65 below, so it is true only
  // with ground or a platform close underneath.
  bool downHit = false;
  bool triggerCheckDown = false;
  // True when ground or a platform lies under a point 2.3 to the right, within half the view's
  // height below the monkey.
  bool spustanjeRastojanje = false;
  // This flag and the next are requests: raised to ask for a ledge routine and lowered by
  // StartLedgeRequests as it starts one.
  bool grab = false;
  bool snappingToClimb = false;
  engine::Vector3 colliderForClimb;
  bool helper_disableMoveAfterGrab = false;
  float startVelY = 0;

  // References to the current controller's strings and not copies, so a state name changed there
  // holds here too.
  inline static const std::string &run_State = MonkeyController2D::run_State,
                                  &jump_State = MonkeyController2D::jump_State,
                                  &fall_State = MonkeyController2D::fall_State,
                                  &doublejump_State = MonkeyController2D::doublejump_State,
                                  &glide_start_State = MonkeyController2D::glide_start_State,
                                  &glide_loop_State = MonkeyController2D::glide_loop_State,
                                  &grab_State = MonkeyController2D::grab_State,
                                  &wall_stop_State = MonkeyController2D::wall_stop_State,
                                  &wall_stop_from_jump_State =
                                      MonkeyController2D::wall_stop_from_jump_State,
                                  &swoosh_State = MonkeyController2D::swoosh_State,
                                  &spikedeath_State = MonkeyController2D::spikedeath_State,
                                  &lijana_State = MonkeyController2D::lijana_State;

  // ---- operations ----
  void OtkaciMajmuna();
  void SpustiMajmunaSaLijaneBrzo();
  void majmunUtepan();
  void majmunUtepanULetu();
  // Does nothing, but is registered in DeclareMethods, so a CallShake message still finds a
  // receiver.
  void CallShake() {}
  void climb();
  void NotifyManagerForFinish();
  std::string RaycastFunction(engine::Vector3 screenPoint) const;
  const Variant& variant() const { return variant_; }

  // StartLedgeRequests starts this with its name as a string beside the call, so a rename has to
  // change both.
  engine::Routine snappingProcess();
  // StartLedgeRequests passes nullptr, so the body must not rely on the argument.
  engine::Routine ProceduraPenjanja(engine::GameObject* unused);
  engine::Routine MoveUp(float unused);
  engine::Routine ClimbLedge(engine::Transform* target, float time);
  engine::Routine shakeCamera();
  engine::Routine pratiLijanaTarget(engine::Transform* target);
  engine::Routine turnHead(float step);
  engine::Routine easyStop();
  engine::Routine easyGo();
  engine::Routine Bounce(float time);
  engine::Routine TutorialPlay(engine::GameObject* obj, std::string ime, int next);
  engine::Routine nestaniTrail(float time);
  engine::Routine slowDown();
  engine::Routine FallDownAfterSpikes();
  engine::Routine reappearItem(engine::GameObject* item);

  static void DeclareMethods(engine::MethodTable& t);
  // Awake has to come before Start, which already uses the animator and the focus points found
  // there.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  // Start and Update read it, so it has to be filled before the first of them runs. Left at its
  // defaults it means no pickups, no raised shadow probe and none of the bekapce steps.
  Variant variant_;  // filled in by each older class

 private:

  engine::Rigidbody2D* body() const;
  engine::Collider2D* collider() const;
  bool Press() const;
  bool PassesListA() const;
  bool PassesListB() const;
  float SwipeThreshold() const;
  void Play(const std::string& stateName);
  void SetBool(const char* name, bool value);
  void SendToManager(const char* method, std::any arg = {}) const;
  void Shadow();
  void StartLedgeRequests();
  void LowerFocus();
  void AnimatorHousekeeping();
  void Probes();
  void InputJumped();
  void InputRunning();
  void InputLijana();
  void InputPreNegoDaSeOdbije();
  void InputSaZidaNaZid();
  void EndGlidePress(bool keepDisable);
  void FadeTrail();
  void StepJumped();
  void RunForce();
  void StepWallJump();
  float HeldBoost(float vy) const;
  void LandOnFooter();
  void LandIntoRunning();
  void HitWall();
  void HitEnemy(engine::Collider2D* enemy);
  void RunOffEdge();
  void Finish(engine::Collider2D& line);
  void PlatformEnter(engine::Collider2D& platform);
  void PlatformExit(engine::Collider2D& platform);
  bool TakePickup(engine::GameObject* item);
  void GrabLiana(engine::Collider2D& liana);
  void LeaveLiana();
  void SwitchOffPause();
  void StopGroundFx();
};

}  // namespace game::runner::player
