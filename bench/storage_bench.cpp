// Key-value store costs: one set followed by a save (the game saves after
// each bit of progress), and opening a store that holds 5,000 keys.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/TempFolder.h"

namespace {

void BM_SetAndSave(benchmark::State& state) {
  engine::testing::TempFolder dir;
  engine::KeyValueStore store(dir.path());
  std::int32_t i = 0;
  for (auto _ : state) {
    store.SetInt("key" + std::to_string(i % 100), i);
    if (!store.Save()) state.SkipWithError("save failed");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetAndSave)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

void BM_LoadStore(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  engine::testing::TempFolder dir;
  {
    engine::KeyValueStore store(dir.path());
    for (int k = 0; k < keys; ++k) {
      std::string key = "progress/lesson" + std::to_string(k);
      if (k % 3 == 0) store.SetInt(key, k);
      if (k % 3 == 1) store.SetFloat(key, k * 0.5f);
      if (k % 3 == 2) store.SetString(key, "completed at level " + std::to_string(k));
    }
    store.Save();
  }
  for (auto _ : state) {
    engine::KeyValueStore store(dir.path());
    if (store.GetInt("progress/lesson0", -1) != 0) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_LoadStore)->Arg(5'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
