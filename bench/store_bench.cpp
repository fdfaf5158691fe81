// Player-data store costs with a full 120-level list: the load the store does
// when its object is created, recording one finished level, and saving an
// offline result after a short or a long offline play.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/runner/run/SetRandomStarsManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/net/PlayerProgressManager.h"
#include "game/runner/run/Manage.h"

namespace {

using game::frame::StagesParser;

struct StoreWorld {
  StoreWorld() {
    engine::Log::SetStderrEnabled(false);
    engine::Settings::Set("dataDir", dir.path().string());
    engine::Settings::Set(StagesParser::kProbeUrlSetting, "");
    std::string levels;
    for (int i = 0; i < StagesParser::kLevels; ++i)
      levels += (i ? "_" : "") + std::to_string(i + 1) + "#" + std::to_string(i % 4) + "#" +
                std::to_string(100 * i);
    engine::PlayerPrefs::SetString("AllLevels", levels);
    engine::PlayerPrefs::Save();
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    h.Launch();
    h.Step();
  }
  ~StoreWorld() {
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  engine::testing::TempFolder dir;
  engine::testing::Harness h;
};

void BM_StoreInitialLoad(benchmark::State& state) {
  StoreWorld world;
  for (auto _ : state) {
    engine::GameObject* store = engine::GameObject::Create("Store");
    store->AddComponent<StagesParser>();
    benchmark::DoNotOptimize(StagesParser::currentStarsNEW);
    state.PauseTiming();
    engine::Destroy(store);
    world.h.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreInitialLoad)->Unit(benchmark::kMicrosecond);

void BM_GoBackFullList(benchmark::State& state) {
  StoreWorld world;
  engine::GameObject::Create("Store")->AddComponent<StagesParser>();
  StagesParser::currSetIndex = 2;
  StagesParser::currStageIndex = 7;
  engine::GameObject* gm = engine::GameObject::Create("_GameManager");
  auto* manage = gm->AddComponent<game::runner::run::Manage>();
  auto* recorder = gm->AddComponent<game::runner::run::SetRandomStarsManager>();
  world.h.Step();
  manage->starsGained = 3;
  int points = 100'000;
  for (auto _ : state) {
    game::runner::run::Manage::points = ++points;  // always better: the list is rewritten
    recorder->GoBack();
    StagesParser::ClearSaved();
  }
}
BENCHMARK(BM_GoBackFullList)->Unit(benchmark::kMicrosecond);

// The child plays offline (no token: nothing is sent) over the twenty levels
// of a map; the measured save follows `state.range(0)` earlier results.
void BM_OfflineResultSave(benchmark::State& state) {
  StoreWorld world;
  auto& progress = game::net::PlayerProgressManager::Instance();
  std::uint32_t played = 0;
  auto record = [&] {
    progress.RecordLevelComplete(1, 1 + played % 20, played % 4, played, 30000, 1000 + played);
    ++played;
  };
  for (std::int64_t i = 0; i < state.range(0); ++i) record();
  for (auto _ : state) record();
  state.counters["queued"] = static_cast<double>(progress.pendingDeltas().size());
}
BENCHMARK(BM_OfflineResultSave)->Arg(5)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
