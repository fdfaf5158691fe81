// One frame of a scene of 1,000 objects, each with an Update and a routine,
// and one load of such a scene.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class Busy : public engine::Behaviour<Busy> {
 public:
  void Start() override { StartRoutine(Tick()); }
  void Update() override { transform()->Translate({0.001f, 0, 0}); }
  engine::Routine Tick() {
    while (true) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
  long ticks = 0;
};

void BuildThousand(engine::Scene&) {
  for (int i = 0; i < 1000; ++i)
    engine::GameObject::Create("Obj" + std::to_string(i))->AddComponent<Busy>();
}

void BM_FrameOfThousandObjects(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  engine::SceneManager::Register("Bench", 0, BuildThousand);
  e.Launch();
  e.Step(1.0 / 60);
  for (auto _ : state) e.Step(1.0 / 60);
}
BENCHMARK(BM_FrameOfThousandObjects)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOfThousandObjects(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine e;
  engine::SceneManager::Register("Bench", 0, BuildThousand);
  engine::SceneManager::Register("Other", 1, BuildThousand);
  e.Launch();
  int next = 1;
  for (auto _ : state) {
    engine::SceneManager::LoadScene(next);
    e.Step(1.0 / 60);  // the load happens at the end of this frame
    next = 1 - next;
  }
}
BENCHMARK(BM_LoadSceneOfThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
