// The runner's level builder over a long run: each crossing returns a piece,
// frees what stood on it, appends a piece and fills the next one. The cost
// per crossing must stay flat as the run grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/runner/level/testing/LevelPoolFixture.h"

namespace {

using game::runner::level::testing::LevelPoolFixture;
using game::runner::level::testing::Member;
using game::runner::level::testing::Piece;

// Twelve pieces with a few slots of each group, and pools a level scene
// would hold.
std::unique_ptr<LevelPoolFixture> LongRun() {
  engine::Log::SetStderrEnabled(false);
  auto f = std::make_unique<LevelPoolFixture>();
  for (int i = 0; i < 12; ++i)
    f->pieces.push_back(Piece("Piece" + std::to_string(i)).Enemies(3).Env(4).Coins(5).Specials(2));
  for (int i = 0; i < 30; ++i) {
    f->enemies.push_back(Member("Enemy" + std::to_string(i), 1 + i % 14));
    f->environment.push_back(Member("Bush" + std::to_string(i), 1));
    f->coins.push_back(Member("Coin" + std::to_string(i), 1));
    f->specials.push_back(Member("Fruit" + std::to_string(i), 1 + i % 3));
  }
  f->startPieces = 4;
  f->Build();
  f->CrossStart();
  f->h.RunFor(1.6);
  return f;
}

// One crossing and the 1.6 s of game time its work is spread over.
void Cross(LevelPoolFixture& f, int index) {
  f.CrossPiece(f.factory->prefaboviUIgri.at(index));
  f.h.RunFor(1.6);
}

// 200 crossings of one run; the time shown is per crossing.
void BM_LongRunPerCrossing(benchmark::State& state) {
  auto f = LongRun();
  int i = 0;
  for (auto _ : state) Cross(*f, i++);
  state.counters["pieces"] = static_cast<double>(f->factory->prefaboviUIgri.size());
}
BENCHMARK(BM_LongRunPerCrossing)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Ten crossings after the run already has `range(0)` behind it.
void BM_CrossingAfter(benchmark::State& state) {
  auto f = LongRun();
  int i = 0;
  for (; i < state.range(0); ++i) Cross(*f, i);
  for (auto _ : state) Cross(*f, i++);
}
BENCHMARK(BM_CrossingAfter)->Arg(10)->Arg(100)->Arg(190)->Iterations(10)->Unit(benchmark::kMicrosecond);

// The same 1.6 s of frames with no crossing: what the scene costs by itself.
void BM_FramesWithoutCrossing(benchmark::State& state) {
  auto f = LongRun();
  for (auto _ : state) f->h.RunFor(1.6);
}
BENCHMARK(BM_FramesWithoutCrossing)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
