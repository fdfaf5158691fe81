// The main road's costs: a cold start to the hub (headless, consent already
// stored, the loopback back end answering), and one frame drawn offscreen of
// the hub, the first island's map and a counting lesson, each reached by
// taps as a child reaches it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/LaunchedGame.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/TempFolder.h"

namespace {

using game::testing::RoadPlayer;

void BM_ColdStartToHub(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers(folder.path());
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<LaunchedGame>(servers, folder / ("data" + std::to_string(run++)));
    state.ResumeTiming();
    const bool atHub = game->AtHub();
    state.PauseTiming();
    if (!atHub) {
      for (const auto& e : engine::Log::Recent()) std::fprintf(stderr, "LOG %s\n", e.text.c_str());
      state.SkipWithError("the hub never opened");
      break;
    }
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToHub)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame and its drawing at a screen `state.range(0)` pixels tall (16:9),
// on the screen the road reaches by `go`.
template <class Go>
void FrameOf(benchmark::State& state, Go go) {
  engine::Log::SetStderrEnabled(false);
  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers(folder.path());
  LaunchedGame game(servers, folder / "data");
  const int height = static_cast<int>(state.range(0));
  engine::Screen::SetResolution(height * 16 / 9, height);
  engine::SdlFrontEnd offscreen({.window = false, .softwareRenderer = true, .audio = false});
  if (!offscreen.Open()) return state.SkipWithError("no offscreen drawing here");
  if (!game.AtHub() || !go(*game.road)) return state.SkipWithError("the road did not get there");
  // The first frames decode the pictures and make their copies at the size
  // drawn: load work, not a frame's cost.
  for (int i = 0; i < 3; ++i) {
    game.h->Step();
    offscreen.Present();
  }
  for (auto _ : state) {
    game.h->Step();
    offscreen.Present();
  }
}

void BM_HubFrame(benchmark::State& state) {
  FrameOf(state, [](RoadPlayer& road) { return road.WaitForScene("MainScene"); });
}
void BM_IslandMapFrame(benchmark::State& state) {
  FrameOf(state, [](RoadPlayer& road) {
    return road.WaitForScene("MainScene") && road.OpenIslandsFromHub() && road.OpenIsland(0);
  });
}
void BM_LessonFrame(benchmark::State& state) {
  FrameOf(state, [](RoadPlayer& road) {
    return road.WaitForScene("MainScene") && road.OpenIslandsFromHub() && road.OpenIsland(0) &&
           road.PlayMapLevel(1) && road.PlaySubLevel(1);
  });
}
BENCHMARK(BM_HubFrame)->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IslandMapFrame)->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LessonFrame)->Arg(720)->Arg(1080)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
