// One fixed physics step of 500 dynamic boxes bouncing on 2,000 static tiles:
// through the engine (transform sync, write-back, contact bookkeeping and
// events) and as a bare Box2D step of the same bodies, to read the engine's
// overhead as the ratio of the two. Sleeping is defeated by perfectly bouncy
// surfaces, so every step does the same kind of work; each variant runs the
// same number of steps from the same start.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kStatics = 2000;
constexpr int kBodies = 500;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;
constexpr int kSteps = 2000;
constexpr float kBodySize = 0.8f;

b2Vec2 TileAt(int i) { return {static_cast<float>(i), 0}; }
b2Vec2 BodyAt(int j) { return {4.0f * j + 0.5f, 2.0f + 0.5f * (j % 7)}; }

class Counter : public engine::Behaviour<Counter>, public engine::ContactReceiver2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++events; }
  void OnCollisionStay2D(const engine::Collision2D&) override { ++events; }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++events; }
  long events = 0;
};

void BuildScene(bool receivers) {
  auto bouncy = std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{0.4f, 1});
  for (int i = 0; i < kStatics; ++i) {
    auto* tile = engine::GameObject::Create("Tile");
    tile->transform()->SetPosition({TileAt(i).x, TileAt(i).y});
    tile->AddComponent<engine::BoxCollider2D>()->SetSharedMaterial(bouncy);
  }
  for (int j = 0; j < kBodies; ++j) {
    auto* box = engine::GameObject::Create("Box");
    box->transform()->SetPosition({BodyAt(j).x, BodyAt(j).y});
    auto* shape = box->AddComponent<engine::BoxCollider2D>();
    shape->SetSize({kBodySize, kBodySize});
    shape->SetSharedMaterial(bouncy);
    box->AddComponent<engine::Rigidbody2D>();  // mass 1
    if (receivers) box->AddComponent<Counter>();
  }
}

void EngineStep(benchmark::State& state, bool receivers) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  engine::SceneManager::Register("Bench", 0,
                                 [receivers](engine::Scene&) { BuildScene(receivers); });
  e.Launch();
  auto& physics = engine::Physics2D::Instance();
  for (int i = 0; i < kWarmUpSteps; ++i) physics.OnFixedStep(kStep);
  for (auto _ : state) physics.OnFixedStep(kStep);
  long events = 0;
  for (auto* c : engine::FindObjectsOfType<Counter>()) events += c->events;
  state.counters["events/step"] = static_cast<double>(events) / (kWarmUpSteps + kSteps);
}

void BM_EngineStep(benchmark::State& state) { EngineStep(state, false); }
BENCHMARK(BM_EngineStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_EngineStepWithReceivers(benchmark::State& state) { EngineStep(state, true); }
BENCHMARK(BM_EngineStepWithReceivers)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
  b2World world({0, -9.81f});
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2FixtureDef fd;
  fd.friction = 0.4f;
  fd.restitution = 1;
  for (int i = 0; i < kStatics; ++i) {
    b2PolygonShape tile;
    tile.SetAsBox(0.5f, 0.5f, TileAt(i), 0);
    fd.shape = &tile;
    ground->CreateFixture(&fd);
  }
  b2PolygonShape box;
  box.SetAsBox(kBodySize / 2, kBodySize / 2);
  fd.shape = &box;
  fd.density = 1 / (kBodySize * kBodySize);  // mass 1, as the engine's bodies
  for (int j = 0; j < kBodies; ++j) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = BodyAt(j);
    def.angularDamping = 0.05f;
    world.CreateBody(&def)->CreateFixture(&fd);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.counters["contacts"] = world.GetContactCount();
}
BENCHMARK(BM_BareBox2DStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
