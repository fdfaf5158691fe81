// The soak: scripted scene changes and runner runs, drawn offscreen, for a
// given time (30 minutes unless told), sampling the resident size. A cache
// or a pool that grows without bound shows as a resident size that keeps
// climbing after the first rounds.
//
//   build/soak_bench                  # 30 minutes
//   build/soak_bench --seconds 120 --sample 10
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/runner/run/testing/RunnerGameWorld.h"
#include "game/testing/RoadPlayer.h"
#include "game/testing/RunnerPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::runner::run::testing::RunnerGameWorld;
using game::testing::RoadPlayer;
using game::testing::RunnerPlayer;

struct Options {
  double seconds = 30 * 60;
  double sample = 60;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const double v = std::atof(argv[i + 1]);
    if (a == "--seconds" && v > 0)
      o.seconds = v;
    else if (a == "--sample" && v > 0)
      o.sample = v;
    else {
      std::fprintf(stderr, "usage: soak_bench [--seconds S] [--sample S]\n");
      std::exit(2);
    }
  }
  return o;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Hands that draw every frame they step, as the game's loop does.
class DrawingHands : public game::testing::RunnerHands {
 public:
  DrawingHands(engine::testing::Harness& h, engine::SdlFrontEnd& fe)
      : inner_(h), road_(h), fe_(fe) {}
  void Tap(engine::Vector2 p) override { inner_.Tap(p); }
  void Press(engine::Vector2 p) override { inner_.Press(p); }
  void Release() override { inner_.Release(); }
  void Step() override {
    road_.Step();
    fe_.Present();
    ++frames;
  }
  long frames = 0;

 private:
  game::testing::HarnessRunnerHands inner_;
  game::testing::HarnessHands road_;  // its step lets requests in flight catch up
  engine::SdlFrontEnd& fe_;
};

struct Soak {
  RunnerGameWorld world;
  engine::SdlFrontEnd offscreen{{.window = false, .softwareRenderer = true, .audio = false}};
  std::optional<DrawingHands> hands;
  std::optional<RoadPlayer> road;
  std::optional<RunnerPlayer> run;
  long sceneChanges = 0, lessons = 0, runs = 0, failures = 0;

  bool Open() {
    engine::Screen::SetResolution(1280, 720);
    if (!offscreen.Open()) return false;
    hands.emplace(*world.h, offscreen);
    road.emplace(*hands);
    run.emplace(*hands);
    return true;
  }

  // The hub, the islands, the first island's map, a lesson played to its result.
  bool Lesson() {
    world.h->LoadScene("MainScene");
    const bool ok = road->WaitForScene("MainScene") && road->OpenIslandsFromHub() &&
                    road->OpenIsland(0) && road->PlayMapLevel(1) && road->PlaySubLevel(1) &&
                    road->PlayLesson("lesson");
    sceneChanges += 5;
    lessons += ok;
    return ok;
  }

  // A world level through its loading screen, played for some seconds or to its end.
  bool Runner(int round) {
    const int set = round % 6;
    RunnerGameWorld::ChooseLevel(set, round % 3);
    world.h->LoadScene(game::runner::run::kLoadingScene);
    const bool ok =
        run->ThroughLoadingScreen(game::runner::run::WorldLevelName(set)) && run->Start();
    if (ok) run->PlayUntil([] { return RunnerPlayer::Active() == "MathGame"; }, 20);
    hands->Release();  // a jump held when the run stops would block the hub's next tap
    sceneChanges += 2;
    runs += ok;
    return ok;
  }

  void Round(int round) {
    if (!Lesson()) Failed("lesson", round);
    if (!Runner(round)) Failed("runner run", round);
  }

  // Why, from the players' own log line; the next round starts from the hub.
  void Failed(const char* what, int round) {
    ++failures;
    std::string why = "?";
    for (const engine::LogEntry& e : engine::Log::Recent())
      if (e.text.rfind("[RoadPlayer]", 0) == 0 || e.text.rfind("[RunnerPlayer]", 0) == 0)
        why = e.text;
    std::fprintf(stderr, "round %d: the %s failed: %s\n", round, what, why.c_str());
    if (std::getenv("SOAK_LOG"))
      for (const engine::LogEntry& e : engine::Log::Recent())
        std::fprintf(stderr, "  %s\n", e.text.c_str());
    engine::Log::Clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  engine::Log::SetStderrEnabled(false);
  Soak soak;
  if (!soak.Open()) {
    std::fprintf(stderr, "soak_bench: no offscreen drawing here\n");
    return 1;
  }
  const Clock::time_point start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::printf("%8s %8s %8s %6s %6s %6s %9s\n", "seconds", "frames", "scenes", "lessons", "runs",
              "failed", "rss_MB");
  std::vector<double> samples;
  double nextSample = 0;
  for (int round = 0; elapsed() < o.seconds; ++round) {
    if (elapsed() >= nextSample) {
      samples.push_back(ResidentMb());
      std::printf("%8.0f %8ld %8ld %6ld %6ld %6ld %9.1f\n", elapsed(), soak.hands->frames,
                  soak.sceneChanges, soak.lessons, soak.runs, soak.failures, samples.back());
      std::fflush(stdout);
      nextSample += o.sample;
    }
    soak.Round(round);
  }
  samples.push_back(ResidentMb());
  std::printf("%8.0f %8ld %8ld %6ld %6ld %6ld %9.1f\n", elapsed(), soak.hands->frames,
              soak.sceneChanges, soak.lessons, soak.runs, soak.failures, samples.back());
  // The first sample is before any round; growth is read from the second on.
  const double settled = samples.size() > 1 ? samples[1] : samples[0];
  double peak = 0;
  for (double s : samples) peak = std::max(peak, s);
  std::printf(
      "resident: first round %.1f MB, peak %.1f MB, end %.1f MB (%+.1f MB after the first round)\n",
      settled, peak, samples.back(), samples.back() - settled);
  return soak.failures == 0 ? 0 : 1;
}
