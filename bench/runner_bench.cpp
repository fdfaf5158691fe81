// The runner's cost: one frame of a world level, reached through the loading
// screen and run for a while so its pieces are chained ahead and its pools are
// full, stepped and drawn offscreen with SDL's software renderer; the screen
// 720 or 1080 pixels tall (16:9).
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/runner/run/testing/RunnerGameWorld.h"

namespace {

using game::runner::player::MonkeyController2D;
using game::runner::run::testing::RunnerGameWorld;

// Presses while the ground ends ahead, as the player's taps do, so the run goes on.
struct Jumper {
  int held = 0;
  void Frame(RunnerGameWorld& g) {
    if (held > 0 && --held == 0) g.input->Release();
    auto* m = MonkeyController2D::Instance();
    if (held == 0 && m && m->state == MonkeyController2D::State::running &&
        !game::testing::RunnerPlayer::GroundAhead(*m)) {
      g.input->Press({900, 360});
      held = 20;
    }
  }
};

void BM_WorldLevelFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const int world = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  RunnerGameWorld g;
  RunnerGameWorld::ChooseLevel(world, 2);
  engine::Screen::SetResolution(height * 16 / 9, height);
  engine::SdlFrontEnd offscreen({.window = false, .softwareRenderer = true, .audio = false});
  if (!offscreen.Open()) return state.SkipWithError("no offscreen drawing here");
  if (!g.ThroughLoadingScreen(game::runner::run::WorldLevelName(world)) ||
      !g.h->RunUntil([] { return game::testing::RunnerPlayer::GateOpen(); }, 3))
    return state.SkipWithError("the level did not open");
  g.input->Tap({640, 360});  // "GO screen"
  auto* monkey = MonkeyController2D::Instance();
  if (!monkey) return state.SkipWithError("no monkey");
  monkey->invincible = true;  // the baboons would end the run mid-measure
  g.PlayUnderTaps(8);         // pieces chained ahead, collectables and enemies pooled
  Jumper jumper;
  // The first frames decode the pictures and make their copies at the size
  // drawn: load work, not a frame's cost.
  for (int i = 0; i < 3; ++i) {
    jumper.Frame(g);
    g.h->Step();
    offscreen.Present();
  }
  for (auto _ : state) {
    jumper.Frame(g);
    g.h->Step();
    offscreen.Present();
  }
  if (monkey->state == MonkeyController2D::State::wasted) state.SkipWithError("the run ended");
}
BENCHMARK(BM_WorldLevelFrame)
    ->Args({0, 720})
    ->Args({5, 720})
    ->Args({0, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
