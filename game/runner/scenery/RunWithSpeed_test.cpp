// Scenery layers: tiling past the left edge of the view, moving with the
// running monkey, easing back after a wall hit, and the missing monkey.
#include "game/runner/scenery/RunWithSpeed.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/scenery/RunWithSpeed_jednakamera.h"

namespace game::runner::scenery {
namespace {

using engine::GameObject;
using State = player::MonkeyController2D::State;

struct SceneryScene {
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  player::MonkeyController2D* monkey = nullptr;

  explicit SceneryScene(bool withMonkey = true, bool withController = true) {
    engine::Screen::SetResolution(1600, 900);  // aspect 16:9
    h.RegisterScene("Scenery", 0, [](engine::Scene&) {});
    h.Launch();
    engine::Physics2D::SetGravity({0, 0});
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    auto* bg = GameObject::Create("BG Camera");
    bg->SetTag("bgCamera");
    bg->transform()->SetPosition({0, 50, -10});
    bg->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    if (!withMonkey) return;
    auto* m = GameObject::Create("Monkey");
    m->SetTag("Monkey");
    m->AddComponent<engine::Rigidbody2D>();
    if (withController) monkey = m->AddComponent<player::MonkeyController2D>();
    h.Step();
  }
  ~SceneryScene() { engine::Physics2D::SetGravity({0, -9.81f}); }

  // A running monkey moving right (the run force pushes it each step).
  void Run() { monkey->state = State::running; }
};

template <class Layer>
Layer* MakeLayer(float x, float borderLocalX) {
  auto* obj = GameObject::Create("Layer");
  obj->SetActive(false);
  obj->transform()->SetPosition({x, 0, 0});
  auto* border = GameObject::Create("DesnaGranica", obj->transform());
  border->transform()->SetLocalPosition({borderLocalX, 0, 0});
  auto* layer = obj->AddComponent<Layer>();
  layer->desnaGranica = border->transform();
  obj->SetActive(true);
  return layer;
}

TEST(SceneryLayers, ALayerWhoseBorderLeftTheViewJumpsAhead) {
  SceneryScene s;
  // The background camera sees x from -8.89 to 8.89.
  auto* far = MakeLayer<RunWithSpeed>(-20, 10);       // border at -10: out
  auto* near = MakeLayer<RunWithSpeed>(-15, 10);      // border at -5: still in
  // The one-camera layer looks at the main camera, here at x 50 (41.1 to 58.9).
  engine::Camera::main()->transform()->SetPosition({50, 0, -10});
  auto* one = MakeLayer<RunWithSpeed_jednakamera>(30, 5);  // border at 35: out
  s.h.Step();
  EXPECT_FLOAT_EQ(far->transform()->position().x, 0);  // border x + border local x
  EXPECT_FLOAT_EQ(near->transform()->position().x, -15);
  EXPECT_NEAR(one->transform()->position().x, 50 + 5 * 16.0f / 9, 1e-3);
}

TEST(SceneryLayers, LayersMoveOnlyWhileTheMonkeyRunsForward) {
  SceneryScene s;
  auto* right = MakeLayer<RunWithSpeed>(0, 100);
  auto* left = MakeLayer<RunWithSpeed_jednakamera>(0, 100);
  s.h.Step(10);
  EXPECT_FLOAT_EQ(right->transform()->position().x, 0);  // idle monkey
  s.Run();
  s.h.Step(3);  // up to speed
  float r = right->transform()->position().x, l = left->transform()->position().x;
  s.h.Step(10);
  EXPECT_NEAR(right->transform()->position().x - r, 5 * 0.2f, 1e-3);  // speed 5
  EXPECT_NEAR(left->transform()->position().x - l, -5 * 0.1f * 10, 1e-3);  // min(1, 5 dt) a frame
  s.monkey->wallHitGlide = true;  // the right-moving layer stops at a wall, the other does not
  r = right->transform()->position().x;
  l = left->transform()->position().x;
  s.h.Step(5);
  EXPECT_FLOAT_EQ(right->transform()->position().x, r);
  EXPECT_LT(left->transform()->position().x, l);
}

TEST(SceneryLayers, ASmoothLayerDriftsBackAfterAWallHitUntilTheMonkeyRunsAgain) {
  SceneryScene s;
  auto* layer = MakeLayer<RunWithSpeed>(0, 100);
  layer->smooth = true;
  s.Run();
  s.h.Step(5);
  float x = layer->transform()->position().x;
  s.monkey->state = State::wallhit;
  s.h.Step(50);
  float drifted = layer->transform()->position().x;
  EXPECT_LT(drifted, x - 0.5f);
  EXPECT_GT(drifted, x - 5);
  s.Run();
  s.h.Step(2);
  float again = layer->transform()->position().x;
  s.h.Step(5);
  EXPECT_NEAR(layer->transform()->position().x - again, 5 * 0.1f, 1e-3);  // only the run moves it
}

TEST(SceneryLayers, FollowsTheCameraHeightAndSwitchesOffFarBehindTheView) {
  SceneryScene s;
  auto* layer = MakeLayer<RunWithSpeed>(0, 100);
  layer->transform()->SetPosition({0, 3, 0});  // 3 above the camera when it starts
  layer->FollowCameraHeight = true;
  layer->IskljuciKadIzadjeIzKadra = true;
  s.h.Step();
  engine::Camera::main()->transform()->SetPosition({0, 10, -10});
  s.h.Step();
  EXPECT_FLOAT_EQ(layer->transform()->position().y, 13);
  engine::Camera::main()->transform()->SetPosition({40, 10, -10});  // left edge at 31.1
  s.h.Step();
  EXPECT_FALSE(layer->gameObject()->activeSelf());
}

TEST(SceneryLayers, WithoutAMonkeyTheLayerSaysSoAndStaysPut) {
  struct Case {
    bool monkey, controller;
    const char* error;
  } cases[] = {{false, false, "找不到标签为 Monkey 的对象！"},
               {true, false, "Monkey 对象上没有 MonkeyController2D -- RunWithSpeed 组件！"}};
  for (const Case& c : cases) {
    SceneryScene s(c.monkey, c.controller);
    auto* layer = MakeLayer<RunWithSpeed>(0, 100);
    s.h.Step(5);
    EXPECT_TRUE(s.h.LogContains(c.error, engine::LogLevel::Error)) << c.error;
    EXPECT_FLOAT_EQ(layer->transform()->position().x, 0);
  }
}

}  // namespace
}  // namespace game::runner::scenery
