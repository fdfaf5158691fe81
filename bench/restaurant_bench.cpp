// One frame of a restaurant round with every seat taken: the round's clock
// and spawn checks, four customers draining patience and checking their
// range, headless; and the same frame drawn into a draw list at 1920x1080.
// The round runs at 50 frames per second, a budget of 20 ms a frame.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/frontend/SceneDrawer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/RestaurantScenes.h"

namespace {

struct FullRound {
  engine::testing::TempFolder data;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  FullRound() {
    engine::Log::SetStderrEnabled(false);
    engine::Settings::Set("dataDir", data.path().string());
    engine::PlayerPrefs::Open(data.path());
    h.RegisterScene("Game-dine", 0, [](engine::Scene&) { game::sidegames::restaurant::BuildGameDine(); });
    h.Launch();
    h.RunFor(8);  // every seat taken, every customer seated
  }
  // Customers keep their patience, so the seats stay taken through the run.
  static void KeepWaiting() {
    for (auto* obj : engine::GameObject::FindGameObjectsWithTag("customer"))
      if (auto* c = obj->GetComponent<game::sidegames::restaurant::CustomerController>()) c->currentCustomerPatience = 29;
  }
};

void BM_RoundFrame(benchmark::State& state) {
  FullRound round;
  long frames = 0;
  for (auto _ : state) {
    round.h.Step();
    if (++frames % 100 == 0) FullRound::KeepWaiting();
  }
  state.counters["customers"] = double(engine::GameObject::FindGameObjectsWithTag("customer").size());
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMicrosecond);

void BM_RoundFrameDrawn(benchmark::State& state) {
  FullRound round;
  long frames = 0;
  for (auto _ : state) {
    round.h.Step();
    benchmark::DoNotOptimize(engine::SceneDrawer::Build({1920, 1080}));
    if (++frames % 100 == 0) FullRound::KeepWaiting();
  }
  state.counters["customers"] = double(engine::GameObject::FindGameObjectsWithTag("customer").size());
}
BENCHMARK(BM_RoundFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
