#include "game/runner/testlevel/RunnerTestLevel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/frame/store/SetRandomStarsManager.h"
#include "game/runner/behaviours/FinishEvent.h"
#include "game/runner/behaviours/LianaAnimationEvent.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/RunHudBuilder.h"
#include "game/runner/scenery/RunWithSpeed_jednakamera.h"

namespace game::runner::testlevel {

using engine::GameObject;
using engine::Vector3;
using player::MonkeyController2D;

namespace {

constexpr const char* kArt = "Runner/TestLevel/";

engine::SpriteRenderer* Draw(GameObject* obj, const char* picture, int order) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(std::string(kArt) + picture);
  r->sortingOrder = order;
  return r;
}

GameObject* Node(const char* name, engine::Transform* parent, Vector3 local) {
  auto* obj = GameObject::Create(name, parent);
  obj->transform()->SetLocalPosition(local);
  return obj;
}

// A block from x0 to x1 and from y0 to y1, drawn with `picture`.
GameObject* Block(const char* name, float x0, float x1, float y0, float y1, const char* tag,
                  int layer, const char* picture) {
  auto* obj = GameObject::Create(name);
  obj->SetTag(tag);
  obj->SetLayer(layer);
  obj->transform()->SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  obj->transform()->SetLocalScale({x1 - x0, y1 - y0, 1});
  obj->AddComponent<engine::BoxCollider2D>();
  Draw(obj, picture, 0);
  return obj;
}

void BuildTerrain() {
  float top = Layout::groundTop;
  Block("Ground A", -30, Layout::gapStart, 0, top, "Footer", kGroundLayer, "ground");
  Block("Ground B", Layout::gapEnd, 95, 0, top, "Footer", kGroundLayer, "ground");
  Block("Ground C", 95, 160, 0, top, "Footer", kGroundLayer, "ground");
  auto* platform = Block("Platform", Layout::platformX - 3, Layout::platformX + 3,
                         Layout::platformTop - 0.6f, Layout::platformTop, "Footer",
                         kPlatformLayer, "platform");
  // Markers in world units: the block is scaled, so undo it.
  auto* up = Node("TriggerPositionUp", platform->transform(), {0, 0.5f, 0});
  auto* down = Node("TriggerPositionDown", platform->transform(), {0, -0.5f, 0});
  (void)up;
  (void)down;
  auto* wall = Block("BounceWall", Layout::wallX, Layout::wallX + 1, top, top + 5,
                     "ZidZaOdbijanje", kGroundLayer, "wall");
  (void)wall;
}

void BuildLiana() {
  auto* liana = GameObject::Create("Liana");
  liana->SetTag("Lijana");
  liana->transform()->SetPosition({Layout::lianaX, Layout::lianaBottom + 2, 0});
  auto* box = liana->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1.2f, 4});
  box->SetIsTrigger(true);
  auto* vine = Node("Vine", liana->transform(), {0, 4, 0});
  Draw(vine, "liana", 1);
  vine->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("Glide_liana", 1.2f);
  auto* grip = Node("Grip", liana->transform(), {0.6f, -1.2f, 0});
  liana->AddComponent<behaviours::LianaAnimationEvent>()->lijanaTarget = grip->transform();
}

void BuildFinish() {
  auto* line = GameObject::Create("FinishLine");
  line->transform()->SetPosition({Layout::finishX, Layout::groundTop + 2, 0});
  auto* box = line->AddComponent<engine::BoxCollider2D>();
  box->SetSize({1, 4});
  box->SetIsTrigger(true);
  line->AddComponent<behaviours::FinishEvent>();
  Draw(line, "finish", 1);
}

// Woken after the monkey, which the layers look up.
GameObject* BuildScenery(engine::Transform* camera) {
  auto* holder = GameObject::Create("Scenery");
  holder->SetActive(false);
  auto* sky = Node("Background", camera, {0, 0, 20});
  sky->transform()->SetLocalScale({40, 20, 1});
  Draw(sky, "sky", -20);
  // One tile over twice the view's width, its border marker at its middle:
  // from the jump to the right edge until the middle passes the left edge it
  // covers the whole view.
  auto* hills = GameObject::Create("Hills", holder->transform());
  hills->transform()->SetPosition({3, Layout::groundTop + 1.4f, 5});
  hills->transform()->SetLocalScale({7, 3, 1});
  Draw(hills, "hills", -10);
  Node("DesnaGranica", hills->transform(), {0, 0, 0});
  hills->AddComponent<scenery::RunWithSpeed_jednakamera>()->speed = 0.4f;
  for (int i = 0; i < 4; ++i) {
    // Far away: they keep to the view.
    auto* cloud = GameObject::Create("Cloud " + std::to_string(i), camera);
    cloud->transform()->SetLocalPosition({-10 + 7.0f * i, 5 - 1.5f * (i % 2), 16});
    Draw(cloud, "cloud", -15);
  }
  return holder;
}

GameObject* Effect(const char* name, engine::Transform* parent) {
  auto* fx = Node(name, parent, {0, -0.6f, 0});
  fx->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
  return fx;
}

engine::Animator* BuildModel(engine::Transform* monkey) {
  auto* model = Node("VaziduZivivaz", monkey, {0, 0.1f, 0});
  Draw(model, "monkey", 10);
  auto* a = model->AddComponent<engine::Animator>();
  for (const char* s : {"Running", "Idle", "Jump_Start", "Jump_Falling", "Landing",
                        "DoubleJump_Start", "Glide_Start", "Glide_Loop", "Grab", "WallStop",
                        "WallStop_From_Jump", "Swoosh_Down", "Spike_death", "Lijana",
                        "Lijana_mirror", "Klizanje", "DeathStart", "Dancing"})
    a->AddState(s, 0.5f, true);
  a->SetDefaultState("Idle");
  return a;
}

MonkeyController2D* BuildMonkey() {
  auto* monkey = GameObject::Create("Monkey");
  monkey->SetActive(false);  // wakes with its parts in place
  monkey->SetTag("Monkey");
  monkey->transform()->SetPosition({0, Layout::groundTop + 0.665f, 0});  // at rest
  auto* rb = monkey->AddComponent<engine::Rigidbody2D>();
  rb->SetMass(5);
  rb->SetGravityScale(5);
  rb->SetFreezeRotation(true);
  monkey->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 1.3f});
  auto* t = monkey->transform();
  Node("GroundCheck", t, {0, -0.65f, 0});
  Node("CeilingCheck", t, {0, 0.65f, 0});
  Node("Trail", t, {-0.3f, 0, 0})->AddComponent<engine::TrailRenderer>()->time = 0;
  Node("PlayerFocus2D", t, {3, 0, 0});
  Node("PlayerFocus2D_down", t, {3, 0, 0});
  Node("LookAtPos", t, {2, 1, 0});
  Node("Impact", t, {0, -0.6f, 0})->SetActive(false);
  BuildModel(t);
  auto* c = monkey->AddComponent<MonkeyController2D>();
  c->whatIsGround = kGroundAndPlatform;
  c->doubleJumpForce = 2000;
  c->KontrolisaniSkok = c->DupliSkok = c->Glide = c->SlideNaDole = true;
  c->trava = Effect("Grass", t)->GetComponent<engine::ParticleSystem>();
  c->oblak = Effect("Cloud", t)->GetComponent<engine::ParticleSystem>();
  c->particleSkok = Effect("TakeOff", t)->GetComponent<engine::ParticleSystem>();
  c->dupliSkokOblaci = Effect("DoubleJumpClouds", t)->GetComponent<engine::ParticleSystem>();
  c->runParticle = Effect("RunDust", t)->GetComponent<engine::ParticleSystem>();
  c->klizanje = Effect("WallSparks", t)->GetComponent<engine::ParticleSystem>();
  c->izrazitiPad = Effect("HardLanding", t)->GetComponent<engine::ParticleSystem>();
  c->collectItem = Effect("CollectItem", t)->GetComponent<engine::ParticleSystem>();
  auto* particles = Node("Particles", t, {0, 0, 0});
  Effect("ShieldDestroyParticle", particles->transform());
  Effect("Sparks", particles->transform()->Find("ShieldDestroyParticle"));
  Effect("OblakKill", particles->transform());
  Node("HolderKillStars", particles->transform(), {0, 1.2f, 0})->SetActive(false);
  Node("CoinMagnet", t, {0, 0, 0})->SetActive(false);
  auto* shield = Node("Shield", t, {0, 0.1f, 0});
  auto* bubble = shield->AddComponent<engine::SpriteRenderer>();
  bubble->sprite = engine::Sprite::Load("Runner/Hud/bubble");
  bubble->sortingOrder = 11;
  shield->transform()->SetLocalScale({1.8f, 1.8f, 1});
  auto* glow = Node("Glow", t, {0, 0, 0});
  glow->SetActive(false);
  c->zutiGlowSwooshVisoki = glow;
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
  run::BuildRunHud(gm);
  gm->AddComponent<frame::SetRandomStarsManager>();
}

GameObject* BuildCameraRig() {
  auto* rig = GameObject::Create("CameraRig");
  rig->SetActive(false);
  auto* camera = GameObject::Create("Main Camera", rig->transform());
  camera->SetTag("MainCamera");
  camera->transform()->SetLocalPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->SetOrthographicSize(7.5f);
  camera->AddComponent<engine::Animator>()->AddState("Still", 1, true).AddState(
      "CameraShakeTrasGround", 0.3f);
  rig->transform()->SetPosition({3, 8.5f, 0});
  return rig;
}

}  // namespace

void BuildRunnerTestLevel() {
  GameObject* rig = BuildCameraRig();
  GameObject* scenery = BuildScenery(rig->transform()->Find("Main Camera"));
  BuildTerrain();
  BuildLiana();
  BuildFinish();
  BuildInterface();
  MonkeyController2D* monkey = BuildMonkey();
  // Under the monkey; the monkey sets its height and tilt on the ground below.
  auto* shadow = GameObject::Create("shadowMonkey", monkey->transform());
  shadow->transform()->SetLocalPosition({0.8f, -0.7f, 0});
  Draw(shadow, "shadow", 5);
  auto* follow = rig->AddComponent<camera::CameraFollow2D_new>();
  follow->player = monkey->gameObject();
  follow->playerController = monkey;
  follow->cameraTarget = monkey->transform()->Find("PlayerFocus2D");
  rig->SetActive(true);
  if (!missions::MissionManager::Instance())
    GameObject::Create("MissionManager")->AddComponent<missions::MissionManager>();
  monkey->gameObject()->SetActive(true);
  // After the monkey and the HUD are in place: the manager looks them up.
  auto* manage = GameObject::Find("_GameManager")->AddComponent<run::Manage>();
  manage->sizeCameraByAspect = false;  // this level is drawn for a closer view than the full ones
  monkey->manage = manage;
  scenery->SetActive(true);
}

void Register() {
  engine::SceneManager::Register(kRunnerTestLevel, kRunnerTestLevelIndex,
                                 [](engine::Scene&) { BuildRunnerTestLevel(); });
}

}  // namespace game::runner::testlevel
