// One frame of the 3D trigger pass and one sphere overlap over 100, 1,000 and
// 10,000 volumes: the pass costs (triggers x volumes), the overlap one test
// per volume.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"

namespace {

// Volume count for the next scene build. BuildVolumes receives only the scene, so each benchmark
// sets this from its argument before launching the engine.
int volumes = 0;

void BuildVolumes(engine::Scene&) {
  for (int i = 0; i < volumes; ++i) {
    auto* obj = engine::GameObject::Create("Ball" + std::to_string(i));
    // Fills a flat grid 100 balls wide, row by row upwards: ball 250 sits at x 50, y 2.
    obj->transform()->SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
    obj->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    if (i % 10 == 0) obj->AddComponent<engine::Rigidbody>()->isKinematic = true;
  }
  // Four zones come on top of the counted volumes. Each reaches up to y 2.5, so balls from y 3 on,
  // whose bottoms are at 2.7, stay outside.
  for (int z = 0; z < 4; ++z) {
    auto* zone = engine::GameObject::Create("Zone" + std::to_string(z));
    zone->transform()->SetPosition({25.0f * static_cast<float>(z), 0, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {5, 5, 5};
    box->isTrigger = true;
  }
}

void BM_TriggerPass(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  volumes = static_cast<int>(state.range(0));
  engine::Engine e;
  engine::SceneManager::Register("Bench", 0, BuildVolumes);
  e.Launch();
  e.Step(0.02);
  for (auto _ : state) engine::Physics::Instance().OnFixedStep(0.02);
}
BENCHMARK(BM_TriggerPass)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  volumes = static_cast<int>(state.range(0));
  engine::Engine e;
  engine::SceneManager::Register("Bench", 0, BuildVolumes);
  e.Launch();
  e.Step(0.02);
  // With 1,000 or more balls the query touches five, the one at (50, 5) and its four direct
  // neighbours, since distance 1 is within 0.75 + 0.3. With 100, only row y 0 exists and nothing
  // is hit.
  std::array<engine::Collider*, 16> buffer{};
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics::OverlapSphereNonAlloc({50, 5, 0}, 0.75f, buffer));
}
BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
