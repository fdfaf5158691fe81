// The log console over the hub: 200 kept lines, one frame with its drawing
// offscreen at 1920x1080, with the lines unchanged and with a new line
// logged each frame; the hub alone beside them as the yardstick. Headless
// (no drawing) too, where only the console's own work and layout count.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/LaunchedGame.h"
#include "engine/console/LogConsole.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/TempFolder.h"

namespace {

enum Console { kNone, kUnchanged, kNewLine };

// A log line as the game writes them, numbered.
std::string LineNumber(long n) {
  return "[MainScene] 检查层级 " + std::to_string(n) +
         ": MonkeyHolder/VaziduZivivaz/ZozedorIdediva_LP collider enabled=True";
}

void ConsoleFrame(benchmark::State& state, bool drawn) {
  engine::Log::SetStderrEnabled(false);
  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers(folder.path());
  LaunchedGame game(servers, folder / "data");
  engine::Screen::SetResolution(1920, 1080);
  engine::SdlFrontEnd offscreen({.window = false, .softwareRenderer = true, .audio = false});
  if (drawn && !offscreen.Open()) return state.SkipWithError("no offscreen drawing here");
  if (!game.AtHub() || !game.road->WaitForScene("MainScene"))
    return state.SkipWithError("the hub never opened");
  const auto mode = static_cast<Console>(state.range(0));
  long n = 0;
  if (mode != kNone) {
    engine::LogConsole::Install();
    for (; n < long(engine::LogConsole::kCapacity); ++n) engine::Log::Info(LineNumber(n));
  }
  auto frame = [&] {
    game.h->Step();
    if (drawn) offscreen.Present();
  };
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) {
    if (mode == kNewLine) engine::Log::Info(LineNumber(n++));
    frame();
  }
}

void BM_ConsoleOverHubDrawn(benchmark::State& state) { ConsoleFrame(state, true); }
void BM_ConsoleOverHubHeadless(benchmark::State& state) { ConsoleFrame(state, false); }
// 0: the hub alone; 1: 200 lines unchanged; 2: a new line each frame.
BENCHMARK(BM_ConsoleOverHubDrawn)->Arg(kNone)->Arg(kUnchanged)->Arg(kNewLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleOverHubHeadless)->Arg(kNone)->Arg(kUnchanged)->Arg(kNewLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
