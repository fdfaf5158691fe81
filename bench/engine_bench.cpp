// The engine's costs as the scene grows: one frame, and one scene load +
// unload round trip, of 100, 1,000 and 10,000 objects each with an Update and
// a routine; and one headless frame of the game's first scene.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"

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

int objectCount = 0;  // read by the builder; set before each load

void BuildBusy(engine::Scene&) {
  for (int i = 0; i < objectCount; ++i)
    engine::GameObject::Create("Obj" + std::to_string(i))->AddComponent<Busy>();
}

void BuildEmpty(engine::Scene&) { engine::GameObject::Create("Empty"); }

void BM_Frame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  objectCount = static_cast<int>(state.range(0));
  engine::Engine e;
  engine::SceneManager::Register("Busy", 0, BuildBusy);
  e.Launch();
  e.Step(1.0 / 60);
  for (auto _ : state) e.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// Loads the scene of N objects (their Awake, OnEnable, Start and first
// routine step run in that frame) and then an empty one, which unloads them.
void BM_LoadUnload(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  objectCount = static_cast<int>(state.range(0));
  engine::Engine e;
  engine::SceneManager::Register("Empty", 0, BuildEmpty);
  engine::SceneManager::Register("Busy", 1, BuildBusy);
  e.Launch();
  for (auto _ : state) {
    engine::SceneManager::LoadScene(1);
    e.Step(1.0 / 60);  // the load happens at the end of this frame
    e.Step(1.0 / 60);  // the first Update and routine steps
    engine::SceneManager::LoadScene(0);
    e.Step(1.0 / 60);
  }
}
BENCHMARK(BM_LoadUnload)->Arg(100)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The game as the app launches it, headless with a fresh data folder; every
// address points at a closed loopback port so nothing leaves the machine.
void BM_FirstSceneFrame(benchmark::State& state) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", (data / "data").string());
  for (const char* key : {"apiRoot", "eventLogBase", "webBase", "remoteContentBase"})
    engine::Settings::Set(key, "https://127.0.0.1:9");
  engine::Settings::Set("probeUrl", "https://127.0.0.1:9/probe");
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    h.Step(120);  // past the start-up's first frames, to the steady consent screen
    for (auto _ : state) h.Step();
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}
BENCHMARK(BM_FirstSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
