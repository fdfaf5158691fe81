#include "game/runner/run/RunnerLevelBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/routing/Loading.h"
#include "game/runner/run/SetRandomStarsManager.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/collectables/CheckGroundUp.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/RunHudBuilder.h"

namespace game::runner::run {

using engine::GameObject;
using engine::Vector3;
using player::MonkeyController2D;

namespace {

// The monkey's pictures, shared by every level.
constexpr const char* kArt = "Runner/TestLevel/";

void Draw(GameObject* obj, const std::string& picture, int order) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(picture);
  r->sortingOrder = order;
}

GameObject* Node(const char* name, engine::Transform* parent, Vector3 local) {
  auto* obj = GameObject::Create(name, parent);
  obj->transform()->SetLocalPosition(local);
  return obj;
}

engine::ParticleSystem* Effect(const char* name, engine::Transform* parent) {
  auto* fx = Node(name, parent, {0, -0.6f, 0});
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  return ps;
}

void BuildModel(engine::Transform* monkey) {
  auto* model = Node("VaziduZivivaz", monkey, {0, 0.1f, 0});
  Draw(model, std::string(kArt) + "monkey", 10);
  auto* a = model->AddComponent<engine::Animator>();
  for (const char* s : {"Running", "Idle", "Jump_Start", "Jump_Falling", "Landing",
                        "DoubleJump_Start", "Glide_Start", "Glide_Loop", "Grab", "WallStop",
                        "WallStop_From_Jump", "Swoosh_Down", "Spike_death", "Lijana",
                        "Lijana_mirror", "Klizanje", "DeathStart", "Dancing"})
    a->AddState(s, 0.5f, true);
  a->SetDefaultState("Idle");
  // The wardrobe's hats on the head, by hat number, hidden until the worn one
  // is shown (the same pictures as the hub's, at this monkey's head size).
  engine::Transform* head = model->transform();
  for (const char* bone : {"ROOT", "Hip", "Spine", "Chest", "Neck"}) head = Node(bone, head, {})->transform();
  head = Node("Head", head, {0, 0.57f, 0})->transform();
  const char* hats[] = {"Hub/hat_cap", "Hub/hat_party", "Hub/hat_crown"};
  for (int i = 0; i < 3; ++i) {
    auto* hat = Node("Hat", Node(std::to_string(i).c_str(), head, {})->transform(), {});
    Draw(hat, hats[i], 11);
    hat->transform()->SetLocalScale({0.45f, 0.45f, 1});
    hat->SetActive(false);
  }
}

void BuildMonkeyParts(engine::Transform* t) {
  Node("GroundCheck", t, {0, -0.65f, 0});
  Node("CeilingCheck", t, {0, 0.65f, 0});
  Node("Trail", t, {-0.3f, 0, 0})->AddComponent<engine::TrailRenderer>()->time = 0;
  Node("PlayerFocus2D", t, {3, 0, 0});
  Node("PlayerFocus2D_down", t, {3, 0, 0});
  Node("LookAtPos", t, {2, 1, 0});
  Node("Impact", t, {0, -0.6f, 0})->SetActive(false);
  BuildModel(t);
}

void BuildEffects(MonkeyController2D* c, engine::Transform* t) {
  c->trava = Effect("Grass", t);
  c->oblak = Effect("Cloud", t);
  c->particleSkok = Effect("TakeOff", t);
  c->dupliSkokOblaci = Effect("DoubleJumpClouds", t);
  c->runParticle = Effect("RunDust", t);
  c->klizanje = Effect("WallSparks", t);
  c->izrazitiPad = Effect("HardLanding", t);
  c->collectItem = Effect("CollectItem", t);
  auto* particles = Node("Particles", t, {0, 0, 0});
  Effect("ShieldDestroyParticle", particles->transform());
  Effect("Sparks", particles->transform()->Find("ShieldDestroyParticle"));
  Effect("OblakKill", particles->transform());
  Node("HolderKillStars", particles->transform(), {0, 1.2f, 0})->SetActive(false);
  Node("CoinMagnet", t, {0, 0, 0})->SetActive(false);
  auto* shield = Node("Shield", t, {0, 0.1f, 0});
  Draw(shield, "Runner/Hud/bubble", 11);
  shield->transform()->SetLocalScale({1.8f, 1.8f, 1});
  auto* glow = Node("Glow", t, {0, 0, 0});
  glow->SetActive(false);
  c->zutiGlowSwooshVisoki = glow;
}

// Over the head and a little wider than the body, so it meets a platform
// before the body does: a platform met from below or from the side makes
// the monkey's collider a trigger until it is through.
void BuildPlatformSensor(engine::Transform* monkey) {
  auto* sensor = Node("CheckGroundUp", monkey, {0, 0.7f, 0});
  sensor->SetLayer(kPlatformSensorLayer);
  for (int layer = 0; layer < 32; ++layer)
    engine::Physics2D::IgnoreLayerCollision(kPlatformSensorLayer, layer, layer != kPlatformLayer);
  auto* box = sensor->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.1f, 1.0f});
  box->SetIsTrigger(true);
  sensor->AddComponent<collectables::CheckGroundUp>();
}

MonkeyController2D* BuildMonkey(Vector3 at) {
  auto* monkey = GameObject::Create("Monkey");
  monkey->SetActive(false);  // wakes with its parts in place
  monkey->SetTag("Monkey");
  monkey->transform()->SetPosition(at);
  auto* rb = monkey->AddComponent<engine::Rigidbody2D>();
  rb->SetMass(5);
  rb->SetGravityScale(5);
  rb->SetFreezeRotation(true);
  // Feet with their corners cut: a square corner catches on the seam where
  // two pieces' grounds meet and stops the run.
  monkey->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-0.45f, 0.65f},
                                                                {-0.45f, -0.45f},
                                                                {-0.25f, -0.65f},
                                                                {0.25f, -0.65f},
                                                                {0.45f, -0.45f},
                                                                {0.45f, 0.65f}});
  auto* t = monkey->transform();
  BuildMonkeyParts(t);
  auto* c = monkey->AddComponent<MonkeyController2D>();
  c->whatIsGround = kGroundAndPlatform;
  c->doubleJumpForce = 2000;
  c->KontrolisaniSkok = c->DupliSkok = c->Glide = c->SlideNaDole = true;
  BuildEffects(c, t);
  BuildPlatformSensor(t);
  // The monkey sets its shadow's height and tilt on the ground below.
  auto* shadow = Node("shadowMonkey", t, {0.8f, -0.7f, 0});
  Draw(shadow, std::string(kArt) + "shadow", 5);
  return c;
}

// The interface camera with the run HUD in front of it.
void BuildInterface() {
  auto* gui = GameObject::Create("GUICamera");
  gui->transform()->SetPosition({0, 200, -10});
  auto* cam = gui->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(7.5f);
  cam->SetDepth(1);
  cam->SetClearFlags(engine::CameraClearFlags::Depth);
  auto* gm = GameObject::Create("_GameManager");
  gm->transform()->SetPosition({0, 200, 0});
  BuildRunHud(gm);
  gm->AddComponent<SetRandomStarsManager>();  // the win records the result through it
  // Under a loading cover the first tap waits until the cover has left: the
  // cover opens the start screen as it goes.
  if (frame::Loading::Instance())
    if (auto* go = gm->transform()->Find("GO screen"))
      if (auto* gate = go->gameObject()->GetComponent<engine::Collider2D>()) gate->SetEnabled(false);
}

}  // namespace

RunnerLevelFrame BuildRunnerLevelFrame(const RunnerLevelLook& look) {
  RunnerLevelFrame frame{.look = look};
  // Active from the start, so that the level's parts find the camera by its
  // tag; nothing wakes before the scene is built.
  frame.rig = GameObject::Create("CameraRig");
  auto* camera = GameObject::Create("Main Camera", frame.rig->transform());
  camera->SetTag("MainCamera");
  camera->transform()->SetLocalPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->SetOrthographicSize(look.viewSize);
  camera->AddComponent<engine::Animator>()->AddState("Still", 1, true).AddState(
      "CameraShakeTrasGround", 0.3f);
  frame.rig->transform()->SetPosition(look.rigAt);
  frame.camera = camera->transform();
  BuildInterface();
  return frame;
}

Manage* FinishRunnerLevel(const RunnerLevelFrame& frame) {
  MonkeyController2D* monkey = BuildMonkey(frame.look.monkeyAt);
  auto* follow = frame.rig->AddComponent<camera::CameraFollow2D_new>();
  follow->player = monkey->gameObject();
  follow->playerController = monkey;
  follow->cameraTarget = monkey->transform()->Find("PlayerFocus2D");
  if (!missions::MissionManager::Instance())
    GameObject::Create("MissionManager")->AddComponent<missions::MissionManager>();
  monkey->gameObject()->SetActive(true);
  // After the monkey and the HUD are in place: the manager looks them up.
  auto* gm = GameObject::Find("_GameManager");
  auto* manage = gm->AddComponent<Manage>();
  manage->sizeCameraByAspect = frame.look.sizeCameraByAspect;
  monkey->manage = manage;
  return manage;
}

}  // namespace game::runner::run
