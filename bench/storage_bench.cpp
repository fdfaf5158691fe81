// Key-value store costs: one set followed by a save (the game saves after
// each bit of progress), beside bare SQLite doing the same durable work, and
// opening a store that holds 5,000 keys. Compare the pair in one run:
//   build/storage_bench --benchmark_filter=SetAndSave --benchmark_repetitions=7
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/TempFolder.h"

namespace {

// One store stays open for the whole run, so opening it is not timed. The keys wrap at 100:
// iteration 100 writes key0 again, now with the value 100, so the store stays small while every
// save still carries a changed value.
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
// The fixed count gives both halves of the pair the same work, 100 writes to each of the 100 keys.
// Left to the library, the faster one could run more iterations over a longer history of writes.
BENCHMARK(BM_SetAndSave)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

// The store's statements by hand: the same pragmas and table, one prepared
// insert-or-replace inside BEGIN IMMEDIATE .. COMMIT for each save.
void BM_SetAndSaveBare(benchmark::State& state) {
  engine::testing::TempFolder dir;
  const std::string file = (dir.path() / "bare.sqlite").string();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
               " type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;
  // Prepared once before the loop, so parsing the SQL stays out of the measured time.
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                     &upsert, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  std::int32_t i = 0;
  for (auto _ : state) {
    const std::string key = "key" + std::to_string(i % 100);
    sqlite3_step(begin);
    sqlite3_reset(begin);
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so key must live until the
    // upsert has been stepped.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, i);
    bool ok = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
    // The commit stands first in the expression so that it runs even after a failed insert. With
    // ok on the left it would be skipped, and the next BEGIN would meet a transaction still open.
    ok = sqlite3_step(commit) == SQLITE_DONE && ok;
    sqlite3_reset(commit);
    if (!ok) state.SkipWithError("save failed");
    ++i;
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(upsert);
  sqlite3_finalize(commit);
  sqlite3_close_v2(db);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetAndSaveBare)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

// The inner scope destroys the filling store before timing starts. Each timed pass then opens and
// destroys its own store on the same folder.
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
    // Key 0 was stored as the integer 0, so the fallback of -1 tells a missing key from a loaded
    // one.
    if (store.GetInt("progress/lesson0", -1) != 0) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_LoadStore)->Arg(5'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
