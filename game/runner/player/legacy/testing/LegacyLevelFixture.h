/*
 * Builds a small level in code and steps it under a test harness. The constructor registers Build
 * as the scene's loader, launches it, runs one frame and only then looks up the monkey and the
 * starter by name, since they do not exist earlier. Build keeps the camera rig and the monkey
 * inactive until their references are filled in, and then activates them. The controller's calls
 * by name end in one static list, which each new fixture empties, so a test reads only the calls
 * of its latest level.
 */
#pragma once
// A flat strip of ground with one of the older player controllers on it, the
// camera rig, a "_GameManager" that records the calls it gets by name, and a
// starter; one physics step per frame.
//
//   LegacyLevelFixture<MonkeyController2D_new> f;  f.Begin();
//   f.Box("Magnet", {2, 4}, {1, 1}, "Untagged", 0, true);  f.h.RunFor(1);
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/player/legacy/LegacyRunStarter.h"

namespace game::runner::player::testing {

// Stands in for the run manager: notes every call by name it answers.
class CallRecorder : public engine::Behaviour<CallRecorder> {
 public:
  // Static, so tests can read it without finding the object; it outlives a level and relies on the
  // fixture's constructor to clear it.
  inline static std::vector<std::string> calls;
  // The strings are the names callers use, so they must match to the letter, including the small s
  // of showFailedScreen.
  static void DeclareMethods(engine::MethodTable& t) {
    t.Add("ApplyPowerUp", &CallRecorder::ApplyPowerUp);
    t.Add("ShowWinScreen", &CallRecorder::ShowWinScreen);
    t.Add("showFailedScreen", &CallRecorder::showFailedScreen);
    t.Add("ShowKeepPlayingScreen", &CallRecorder::ShowKeepPlayingScreen);
  }
  // The code becomes part of the text, so tests can compare whole lists: -3 is noted as
  // "ApplyPowerUp -3".
  void ApplyPowerUp(int code) { calls.push_back("ApplyPowerUp " + std::to_string(code)); }
  void ShowWinScreen() { calls.push_back("ShowWinScreen"); }
  void showFailedScreen() { calls.push_back("showFailedScreen"); }
  void ShowKeepPlayingScreen() { calls.push_back("ShowKeepPlayingScreen"); }
};

inline constexpr float kGroundTop = 3;
// Resting on the ground: half the collider's height and the contact skins.
inline constexpr float kRestY = kGroundTop + 0.615f;

template <class Controller>
struct LegacyLevelFixture {
  using State = LegacyMonkeyController2D::State;

  engine::testing::Harness h;
  // Declared after the harness because it is built from it; members are initialised in this order.
  engine::testing::InputDriver input{h};
  Controller* monkey = nullptr;
  LegacyRunStarter* starter = nullptr;

  // Equal frame and physics steps of 0.02 s make timing exact: Step(5) is 0.1 s, and 50 frames are
  // one second.
  LegacyLevelFixture() : h({.frameDelta = 0.02, .fixedDelta = 0.02}) {
    CallRecorder::calls.clear();
    engine::Screen::SetResolution(1280, 720);
    h.RegisterScene("_Legacy Test Level", 0, [](engine::Scene&) { Build(); });
    h.Launch();
    h.Step();
    monkey = engine::GameObject::Find("Monkey")->GetComponent<Controller>();
    starter = engine::GameObject::Find("Starter")->GetComponent<LegacyRunStarter>();
  }

  // Starts the run without a press, so no input is left over that could count as a jump.
  void Begin() { starter->Begin(); }
  engine::Rigidbody2D* body() const { return monkey->template GetComponent<engine::Rigidbody2D>(); }
  engine::Vector3 pos() const { return monkey->transform()->position(); }
  // Holds the monkey still at (x, y), out of gravity's reach.
  void Pin(float x, float y) {
    // The body stays kinematic after this. Tests that need trigger contacts or forces must make it
    // dynamic again themselves.
    body()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body()->SetVelocity({0, 0});
    monkey->transform()->SetPosition({x, y, 0});
  }
  // Where a world point is on the screen now.
  engine::Vector2 ScreenOf(engine::Vector2 world) const {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  std::string CurrentState() const { return monkey->animator->GetCurrentAnimatorStateInfo(0).name; }

  static engine::GameObject* Box(const std::string& name, engine::Vector2 center,
                                 engine::Vector2 size, const char* tag, int layer, bool trigger) {
    auto* obj = engine::GameObject::Create(name);
    obj->SetTag(tag);
    obj->SetLayer(layer);
    obj->transform()->SetPosition({center.x, center.y, 0});
    auto* box = obj->template AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return obj;
  }

 private:
  static engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector3 at) {
    auto* obj = engine::GameObject::Create(name, parent);
    obj->transform()->SetLocalPosition(at);
    return obj;
  }
  static engine::Ref<engine::ParticleSystem> Fx(const char* name, engine::Transform* parent) {
    auto* fx = Node(name, parent, {});
    auto* ps = fx->template AddComponent<engine::ParticleSystem>();
    // Silent until the controller plays it, so isPlaying in a test proves that the controller did.
    ps->playOnAwake = false;
    return ps;
  }

  static void Build() {
    // Centre 85 and width 230 give ground from x -30 to 200, with its top at 3: room for a run of
    // several seconds and for a knock back from the start.
    Box("Ground", {85, kGroundTop / 2}, {230, kGroundTop}, "Footer", kGroundLayer, false);
    auto* rig = engine::GameObject::Create("CameraRig");
    // Inactive until the follower added below has its player and target, so it does not wake
    // without them.
    rig->SetActive(false);
    auto* cam = Node("Main Camera", rig->transform(), {0, 0, -10});
    cam->SetTag("MainCamera");
    cam->template AddComponent<engine::Camera>()->SetOrthographicSize(7.5f);
    cam->template AddComponent<engine::Animator>()->AddState("Still", 1, true).AddState(
        "CameraShakeTrasGround", 0.3f);
    rig->transform()->SetPosition({3, 8.5f, 0});
    engine::GameObject::Create("_GameManager")->template AddComponent<CallRecorder>();
    auto* monkey = BuildMonkey();
    auto* follow = rig->template AddComponent<camera::CameraFollow2D_new>();
    follow->player = monkey->gameObject();
    follow->cameraTarget = monkey->transform()->Find("PlayerFocus2D");
    rig->SetActive(true);
    monkey->gameObject()->SetActive(true);
    engine::GameObject::Create("Starter")->template AddComponent<LegacyRunStarter>()->monkey = monkey;
  }

  static Controller* BuildMonkey() {
    auto* monkey = engine::GameObject::Create("Monkey");
    // Kept inactive while it is put together; Build activates it once the controller's fields are
    // set and the camera follows it.
    monkey->SetActive(false);
    monkey->SetTag("Monkey");
    monkey->transform()->SetPosition({0, kRestY, 0});
    auto* rb = monkey->template AddComponent<engine::Rigidbody2D>();
    rb->SetMass(5);
    rb->SetGravityScale(5);
    rb->SetFreezeRotation(true);
    monkey->template AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 1.2f});  // short enough for the probe right below to reach the ground
    auto* t = monkey->transform();
    // The collider reaches 0.6 below the middle, so this point lies 0.05 beneath its lower edge.
    Node("GroundCheck", t, {0, -0.65f, 0});
    Node("CeilingCheck", t, {0, 0.65f, 0});
    Node("Trail", t, {-0.3f, 0, 0})->template AddComponent<engine::TrailRenderer>()->time = 0;
    Node("PlayerFocus2D", t, {3, 0, 0});
    Node("PlayerFocus2D_down", t, {3, 0, 0});
    Node("LookAtPos", t, {2, 1, 0});
    // Two holders with the same name, one under Particles and one directly under the monkey,
    // because each class looks for its stars along a different path.
    Node("HolderKillStars", Node("Particles", t, {})->transform(), {})->SetActive(false);
    Node("HolderKillStars", t, {})->SetActive(false);
    auto* holder = Node("ModelHolder", t, {});
    holder->template AddComponent<engine::Animator>()
        ->AddState("Still", 1, true)
        .AddState("DoubleJumpRotate", 0.4f)
        .AddState("FallDown", 0.5f);
    auto* model = Node("VaziduZivivaz", holder->transform(), {0, 0.1f, 0});
    auto* a = model->template AddComponent<engine::Animator>();
    for (const char* s : {"Idle", "Running", "Jump_Start", "Jump_Falling", "Landing",
                          "DoubleJump_Start", "Glide_Start", "Glide_Loop", "WallStop",
                          "WallStop_From_Jump", "Swoosh_Down", "Spike_death", "Lijana", "Klizanje",
                          "Death1"})
      a->AddState(s, 0.5f, true);
    // Added apart from the looping states, without their third argument: the ledge tests wait for
    // this one to end.
    a->AddState("Grab", 0.5f);
    a->SetDefaultState("Idle");
    auto* c = monkey->template AddComponent<Controller>();
    c->whatIsGround = kGroundAndPlatform;
    // The optional moves are on by default; a test that wants a plain jump switches
    // KontrolisaniSkok off.
    c->KontrolisaniSkok = c->DupliSkok = c->SlideNaDole = true;
    c->trava = Fx("Grass", t);
    c->oblak = Fx("Cloud", t);
    c->particleSkok = Fx("TakeOff", t);
    c->dupliSkokOblaci = Fx("DoubleJumpClouds", t);
    c->runParticle = Fx("RunDust", t);
    c->klizanje = Fx("WallSparks", t);
    c->izrazitiPad = Fx("HardLanding", t);
    return c;
  }
};

}  // namespace game::runner::player::testing
