#pragma once
// The runner test level launched in a harness at one physics step per frame,
// with the monkey, the run manager and the pointer at hand.
//
//   RunnerLevelFixture f;  f.Begin();  f.h.RunFor(1);
//   f.input.Press({900, 300});  f.h.Step(10);  f.input.Release();
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/MonkeyEnemyController2D.h"
#include "game/runner/run/Manage.h"
#include "game/runner/testlevel/RunnerTestLevel.h"

namespace game::runner::testlevel {

struct RunnerLevelFixture {
  using State = player::MonkeyController2D::State;

  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  player::MonkeyController2D* monkey = nullptr;
  run::Manage* manage = nullptr;
  camera::CameraFollow2D_new* rig = nullptr;

  // One physics step per frame unless the frame is given.
  explicit RunnerLevelFixture(double frameDelta = 0.02, int width = 1280, int height = 720)
      : h({.frameDelta = frameDelta, .fixedDelta = 0.02}) {
    // A run of its own: the store's level and flags as a fresh process has
    // them, and none of the missions the test level leaves out complete.
    frame::StagesParser::ResetStatics();
    missions::MissionManager::missionsComplete = false;
    player::MonkeyController2D::canRespawnThings = true;
    player::MonkeyEnemyController2D::canRespawnThings = true;
    engine::Screen::SetResolution(width, height);
    h.RegisterScene(kRunnerTestLevel, 0, [](engine::Scene&) { BuildRunnerTestLevel(); });
    h.Launch();
    h.Step();
    monkey = player::MonkeyController2D::Instance();
    manage = run::Manage::Instance();
    rig = engine::GameObject::Find("CameraRig")->GetComponent<camera::CameraFollow2D_new>();
  }

  void Begin() { manage->BeginRun(); }
  engine::Rigidbody2D* body() const { return monkey->GetComponent<engine::Rigidbody2D>(); }
  engine::Vector3 pos() const { return monkey->transform()->position(); }
  // Puts the monkey at (x, y) with the given velocity.
  void Teleport(float x, float y, engine::Vector2 velocity = {}) {
    monkey->transform()->SetPosition({x, y, 0});
    body()->SetVelocity(velocity);
  }
  // A press on the right of the screen, held for `frames`, then released.
  void Hold(int frames, engine::Vector2 at = {900, 360}) {
    input.Press(at);
    h.Step(frames);
    input.Release();
  }
  bool RunUntilState(State s, double seconds) {
    return h.RunUntil([&] { return monkey->state == s; }, seconds);
  }
};

}  // namespace game::runner::testlevel
