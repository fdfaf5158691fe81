// One fixed physics step of 500 dynamic boxes over 2,000 static tiles: through
// the engine (transform sync, write-back, contact bookkeeping and events) and
// as a bare Box2D step of the same bodies, to read the engine's overhead as
// the ratio of the two. In the busy scene perfectly bouncy surfaces keep every
// body awake, so each step does the same kind of work; each variant runs the
// same number of steps from the same start. In the resting scene every body
// has gone to sleep: it shows the engine's floor, a step with nothing marked
// as changed. Last, a level of N static tiles unloaded, a tile's share of it
// at each size.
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
constexpr int kBusyWarmUp = 50;
constexpr int kRestingWarmUp = 300;  // long enough for every body to fall asleep
constexpr int kSteps = 2000;
constexpr float kBodySize = 0.8f;

b2Vec2 TileAt(int i) { return {static_cast<float>(i), 0}; }
b2Vec2 BodyAt(int j, bool busy) {
  return {4.0f * j + 0.5f, busy ? 2.0f + 0.5f * (j % 7) : 0.5f + kBodySize / 2};
}
float Bounciness(bool busy) { return busy ? 1.0f : 0.0f; }
int WarmUp(bool busy) { return busy ? kBusyWarmUp : kRestingWarmUp; }

class Counter : public engine::Behaviour<Counter>, public engine::ContactReceiver2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++events; }
  void OnCollisionStay2D(const engine::Collision2D&) override { ++events; }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++events; }
  long events = 0;
};

void BuildScene(bool busy, bool receivers) {
  auto surface = std::make_shared<engine::PhysicsMaterial2D>(
      engine::PhysicsMaterial2D{0.4f, Bounciness(busy)});
  for (int i = 0; i < kStatics; ++i) {
    auto* tile = engine::GameObject::Create("Tile");
    tile->transform()->SetPosition({TileAt(i).x, TileAt(i).y});
    tile->AddComponent<engine::BoxCollider2D>()->SetSharedMaterial(surface);
  }
  for (int j = 0; j < kBodies; ++j) {
    auto* box = engine::GameObject::Create("Box");
    box->transform()->SetPosition({BodyAt(j, busy).x, BodyAt(j, busy).y});
    auto* shape = box->AddComponent<engine::BoxCollider2D>();
    shape->SetSize({kBodySize, kBodySize});
    shape->SetSharedMaterial(surface);
    box->AddComponent<engine::Rigidbody2D>();  // mass 1
    if (receivers) box->AddComponent<Counter>();
  }
}

long CountEvents() {
  long n = 0;
  for (auto* c : engine::FindObjectsOfType<Counter>()) n += c->events;
  return n;
}

void EngineStep(benchmark::State& state, bool busy, bool receivers) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  engine::SceneManager::Register("Bench", 0, [=](engine::Scene&) { BuildScene(busy, receivers); });
  e.Launch();
  auto& physics = engine::Physics2D::Instance();
  for (int i = 0; i < WarmUp(busy); ++i) physics.OnFixedStep(kStep);
  long before = CountEvents();
  for (auto _ : state) physics.OnFixedStep(kStep);
  state.counters["events/step"] = static_cast<double>(CountEvents() - before) / kSteps;
}

void BareStep(benchmark::State& state, bool busy) {
  b2World world({0, -9.81f});
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2FixtureDef fd;
  fd.friction = 0.4f;
  fd.restitution = Bounciness(busy);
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
    def.position = BodyAt(j, busy);
    def.angularDamping = 0.05f;
    world.CreateBody(&def)->CreateFixture(&fd);
  }
  for (int i = 0; i < WarmUp(busy); ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    awake += b->GetType() == b2_dynamicBody && b->IsAwake();
  state.counters["awake"] = awake;
}

void BM_EngineStep(benchmark::State& state) { EngineStep(state, true, false); }
void BM_EngineStepWithReceivers(benchmark::State& state) { EngineStep(state, true, true); }
void BM_BareBox2DStep(benchmark::State& state) { BareStep(state, true); }
void BM_EngineStepAtRest(benchmark::State& state) { EngineStep(state, false, true); }
void BM_BareBox2DStepAtRest(benchmark::State& state) { BareStep(state, false); }

// The scene of `state.range(0)` static tiles loaded (untimed), then left for
// an empty one: the unload destroys every tile's collider.
void BM_UnloadTiles(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const int tiles = static_cast<int>(state.range(0));
  engine::Engine e;
  engine::SceneManager::Register("Empty", 0, [](engine::Scene&) {});
  engine::SceneManager::Register("Level", 1, [tiles](engine::Scene&) {
    for (int i = 0; i < tiles; ++i) {
      auto* tile = engine::GameObject::Create("Tile");
      tile->transform()->SetPosition({float(i % 200), float(i / 200)});
      tile->AddComponent<engine::BoxCollider2D>();
    }
  });
  e.Launch();
  for (auto _ : state) {
    state.PauseTiming();
    engine::SceneManager::LoadScene(1);
    e.Step(kStep);
    e.Step(kStep);
    state.ResumeTiming();
    engine::SceneManager::LoadScene(0);
    e.Step(kStep);
  }
  state.counters["per_tile"] = benchmark::Counter(double(tiles) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadTiles)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EngineStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepWithReceivers)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepAtRest)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStepAtRest)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
