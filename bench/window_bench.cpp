// One frame of the hub, the first island's map, a counting lesson and a
// world level, stepped and drawn in a real window with SDL's accelerated
// (OpenGL) renderer, the screen 1920x1080. Needs a display:
//
//   xvfb-run -a -s "-screen 0 2560x1440x24" build/window_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "bench/LaunchedGame.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/TempFolder.h"
#include "game/runner/run/testing/RunnerGameWorld.h"
#include "game/testing/RunnerPlayer.h"

namespace {

using game::runner::run::testing::RunnerGameWorld;
using game::testing::RoadPlayer;
using game::testing::RunnerPlayer;

const engine::SdlFrontEndOptions kWindow{
    .window = true, .vsync = false, .softwareRenderer = false, .audio = false};

// Opens the window with the renderer the game picks (argument 0; on a CPU
// rasteriser that is SDL's software renderer) or with OpenGL whatever draws
// it (1), and names the renderer in the results; false: skipped.
bool OpenWindow(benchmark::State& state, engine::SdlFrontEnd& window) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, state.range(0) == 1 ? "opengl" : "");
  const bool opened = window.Open();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  if (!opened) {
    state.SkipWithError("no window here");
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(SDL_GetRenderer(window.window()), &info) == 0) state.SetLabel(info.name);
  return true;
}

void Frames(benchmark::State& state, engine::testing::Harness& h, engine::SdlFrontEnd& window,
            const std::function<void()>& beforeStep = {}) {
  auto frame = [&] {
    if (beforeStep) beforeStep();
    h.Step();
    window.PumpEvents();
    window.Present();
  };
  // The first frames decode the pictures and make their copies at the size
  // drawn: load work, not a frame's cost.
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) frame();
}

template <class Go>
void RoadFrame(benchmark::State& state, Go go) {
  engine::Log::SetStderrEnabled(false);
  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers(folder.path());
  LaunchedGame game(servers, folder / "data");
  engine::Screen::SetResolution(1920, 1080);
  engine::SdlFrontEnd window(kWindow);
  if (!OpenWindow(state, window)) return;
  if (!game.AtHub() || !go(*game.road)) return state.SkipWithError("the road did not get there");
  Frames(state, *game.h, window);
}

void BM_WindowHubFrame(benchmark::State& state) {
  RoadFrame(state, [](RoadPlayer& road) { return road.WaitForScene("MainScene"); });
}
void BM_WindowIslandMapFrame(benchmark::State& state) {
  RoadFrame(state, [](RoadPlayer& road) {
    return road.WaitForScene("MainScene") && road.OpenIslandsFromHub() && road.OpenIsland(0);
  });
}
void BM_WindowLessonFrame(benchmark::State& state) {
  RoadFrame(state, [](RoadPlayer& road) {
    return road.WaitForScene("MainScene") && road.OpenIslandsFromHub() && road.OpenIsland(0) &&
           road.PlayMapLevel(1) && road.PlaySubLevel(1);
  });
}

void BM_WindowWorldLevelFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  RunnerGameWorld world;
  RunnerGameWorld::ChooseLevel(0, 2);
  engine::Screen::SetResolution(1920, 1080);
  engine::SdlFrontEnd window(kWindow);
  if (!OpenWindow(state, window)) return;
  game::testing::HarnessRunnerHands hands(*world.h);
  RunnerPlayer run(hands);
  world.h->LoadScene(game::runner::run::kLoadingScene);
  if (!run.ThroughLoadingScreen(game::runner::run::WorldLevelName(0)) || !run.Start())
    return state.SkipWithError("the level did not start");
  auto* monkey = RunnerPlayer::Monkey::Instance();
  monkey->invincible = true;  // the baboons would end the run mid-measure
  world.PlayUnderTaps(8);     // pieces chained ahead, collectables and enemies pooled
  int held = 0;
  Frames(state, *world.h, window, [&] {
    // A held jump wherever the ground ends ahead, so the run goes on.
    if (held > 0 && --held == 0) world.input->Release();
    if (held == 0 && monkey->state == RunnerPlayer::State::running &&
        !RunnerPlayer::GroundAhead(*monkey)) {
      world.input->Press({900, 360});
      held = 20;
    }
  });
  if (monkey->state == RunnerPlayer::State::wasted) state.SkipWithError("the run ended");
}

BENCHMARK(BM_WindowHubFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WindowIslandMapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WindowLessonFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WindowWorldLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
