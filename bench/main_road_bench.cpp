// The main road's costs: a cold start to the hub (headless, consent already
// stored, the loopback back end answering), and one frame drawn offscreen of
// the hub, the first island's map and a counting lesson, each reached by
// taps as a child reaches it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/testing/RoadPlayer.h"
#include "tests/support/LaunchServers.h"

namespace {

using engine::Settings;
using game::testing::RoadPlayer;

// A data folder with consent given, and the settings pointing at `servers`.
void Prepare(const game::testing::LaunchServers& servers, const std::filesystem::path& data) {
  Settings::Reset();
  servers.ApplySettings();
  Settings::Set("dataDir", data.string());
  Settings::Set("deviceId", "RAW-ANDROID-ID-bench");
  Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
  engine::Application::Reset();
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Close();
}

// The game, launched headless up to its hub.
struct Launched {
  Launched(const game::testing::LaunchServers& servers, const std::filesystem::path& data) {
    Prepare(servers, data);
    h.emplace();
    game::RegisterAll();
    h->Launch();
    hands.emplace(*h);
    road.emplace(*hands);
  }
  ~Launched() {
    road.reset();
    hands.reset();
    h.reset();
    engine::PlayerPrefs::Close();
    Settings::Reset();
    // What the next start, a new process in the app, begins without.
    Game::Routing::RouterManager::s_hasEnteredMain = false;
  }
  bool AtHub() {
    return road->RunUntil([] { return RoadPlayer::Active() == "MainScene"; });
  }

  std::optional<engine::testing::Harness> h;
  std::optional<game::testing::HarnessHands> hands;
  std::optional<RoadPlayer> road;
};

void BM_ColdStartToHub(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::testing::TempFolder folder;
  game::testing::LaunchServers servers(folder.path());
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Launched>(servers, folder / ("data" + std::to_string(run++)));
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
  Launched game(servers, folder / "data");
  const int height = static_cast<int>(state.range(0));
  engine::Screen::SetResolution(height * 16 / 9, height);
  engine::SdlFrontEnd offscreen({.window = false, .softwareRenderer = true, .audio = false});
  if (!offscreen.Open()) return state.SkipWithError("no offscreen drawing here");
  if (!game.AtHub() || !go(*game.road)) return state.SkipWithError("the road did not get there");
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
