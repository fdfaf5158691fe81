// The soak: scripted scene changes and runner runs, drawn offscreen, for a
// given time (30 minutes unless told), sampling the resident size. A cache
// or a pool that grows without bound shows as a resident size that keeps
// climbing once the first minutes have decoded what the game shows.
//
//   build/soak_bench                  # 30 minutes, both kinds in turn
//   build/soak_bench --only scenes    # the hub, the maps, lessons, a book, the side games
//   build/soak_bench --only runs      # runner levels of every world
//   build/soak_bench --seconds 120 --sample 10 --height 720
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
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

enum class Kind { Mixed, Scenes, Runs };

struct Options {
  double seconds = 30 * 60;
  double sample = 60;
  // Growth is read from the first sample at or after this time: the first
  // minutes decode pictures and sounds and fill the pools once.
  double settle = 120;
  int height = 1080;  // 16:9, the game's drawing budget size
  Kind kind = Kind::Mixed;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: soak_bench [--seconds S] [--sample S] [--settle S] [--height H]\n"
               "                  [--only scenes|runs]\n");
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) Usage();
    const std::string a = argv[i], value = argv[i + 1];
    const double v = std::atof(value.c_str());
    if (a == "--only" && value == "scenes")
      o.kind = Kind::Scenes;
    else if (a == "--only" && value == "runs")
      o.kind = Kind::Runs;
    else if (a == "--seconds" && v > 0)
      o.seconds = v;
    else if (a == "--sample" && v > 0)
      o.sample = v;
    else if (a == "--settle" && v >= 0)
      o.settle = v;
    else if (a == "--height" && v >= 90)
      o.height = static_cast<int>(v);
    else
      Usage();
  }
  return o;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the heap holds in use: resident growth without it is the allocator
// keeping freed pages, not something the game keeps.
double HeapMb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Hands that draw every frame they step, as the game's loop does, and count
// the scene changes they see.
class DrawingHands : public game::testing::RunnerHands {
 public:
  DrawingHands(engine::testing::Harness& h, engine::SdlFrontEnd& fe)
      : inner_(h), road_(h), fe_(fe) {}
  void Tap(engine::Vector2 p) override { inner_.Tap(p); }
  void Press(engine::Vector2 p) override { inner_.Press(p); }
  void Release() override { inner_.Release(); }
  bool Drag(engine::Vector2 from, engine::Vector2 to, int frames) override {
    return inner_.Drag(from, to, frames);
  }
  void Step() override {
    road_.Step();
    fe_.Present();
    ++frames;
    if (const std::string now = RoadPlayer::Active(); now != scene_) {
      scene_ = now;
      ++sceneChanges;
    }
  }
  long frames = 0, sceneChanges = 0;

 private:
  game::testing::HarnessRunnerHands inner_;
  game::testing::HarnessHands road_;  // its step lets requests in flight catch up
  engine::SdlFrontEnd& fe_;
  std::string scene_;
};

struct Soak {
  static constexpr const char* kIslandMap = "_Mapa 1 Banana";
  static constexpr int kLevels = 5;  // the first island's first levels, in turn

  RunnerGameWorld world;
  engine::SdlFrontEnd offscreen{{.window = false, .softwareRenderer = true, .audio = false}};
  std::optional<DrawingHands> hands;
  std::optional<RoadPlayer> road;
  std::optional<RunnerPlayer> run;
  long lessons = 0, runs = 0;
  std::vector<int> failedRounds;
  int level = 1, subLevel = 1;  // the lesson the next scene round plays
  long lessonCycles = 0;        // times every one of those levels was played
  int round_ = 0;
  std::vector<double> heapAtHub;  // MB, at the same point of each round

  bool Open(int height) {
    engine::Screen::SetResolution(height * 16 / 9, height);
    if (!offscreen.Open()) return false;
    hands.emplace(*world.h, offscreen);
    road.emplace(*hands);
    run.emplace(*hands);
    return true;
  }

  // The back key on the current screen, until `expected` is there.
  bool BackTo(const std::string& expected) {
    world.input->BackKey();
    return road->WaitForScene(expected);
  }

  // From the hub by taps: the islands, the first island's map, the next of
  // its lessons played to its result and on, back to the hub by the back key.
  bool Lesson() {
    if (RoadPlayer::Active() != "MainScene") world.h->LoadScene("MainScene");
    if (!road->WaitForScene("MainScene") || !road->OpenIslandsFromHub() || !road->OpenIsland(0) ||
        !road->PlayMapLevel(level) || !road->PlaySubLevel(subLevel) ||
        !road->PlayLesson("lesson") || !road->NextFromPopup())
      return false;
    if (!road->RunUntil([] {
          return RoadPlayer::Active() == "LevelSelection" || RoadPlayer::Active() == kIslandMap;
        }))
      return false;
    ++lessons;
    const bool levelDone = RoadPlayer::Active() == kIslandMap;
    subLevel = levelDone ? 1 : subLevel + 1;
    if (levelDone) level = level % kLevels + 1;
    if (levelDone && level == 1) ++lessonCycles;
    return (levelDone || BackTo(kIslandMap)) && BackTo("All Maps") && BackTo("MainScene");
  }

  // The books' card map, a picture book and its close button; the card map
  // of the safe; each left for the hub.
  bool BookAndCards() {
    return road->Tap("ButtonFacebook") && road->WaitForScene("All Maps Common") &&
           road->Tap("LevelCard_12") && road->WaitForScene("PicStory") &&
           road->Tap("Canvas/CloseButton") && road->WaitForScene("All Maps Common") &&
           BackTo("MainScene") && road->Tap("SafeBtn") && road->WaitForScene("All Maps Common") &&
           BackTo("MainScene");
  }

  // The castle from the hub: its menu, the first level played for some
  // seconds with the knight walking right, then the hub.
  bool Castle() {
    if (!road->Tap("KNIGHT HOLDER") || !road->WaitForScene("KnightMenu") ||
        !road->Tap("Menu/MainPanel/Play"))
      return false;
    road->RunFor(0.2);
    if (!road->Tap("Menu/LevelSelector/Level1") || !road->WaitForScene("KnightGame")) return false;
    if (!road->Tap("HUD/TouchControls/RightButton")) return false;
    road->RunFor(6);
    hands->Release();
    world.h->LoadScene("MainScene");
    return road->WaitForScene("MainScene");
  }

  // A free round of the restaurant, its customers coming for some seconds,
  // then the hub.
  bool Restaurant() {
    world.h->LoadScene("DineEntry");
    if (!road->WaitForScene("Menu-dine") || !road->Tap("Button-01") ||
        !road->WaitForScene("Game-dine"))
      return false;
    road->RunFor(10);
    world.h->LoadScene("MainScene");
    return road->WaitForScene("MainScene");
  }

  // The hub's shop: the wardrobe with a hat tried on, the power-ups, the
  // coins tab, then closed.
  bool Shop() {
    const std::string hats = "Shop/3 Customize/Customize Tabovi/1Hats/Hats ";
    if (!road->Tap("Custumization")) return false;
    road->RunFor(1);
    if (!road->Tap(hats + std::to_string(round_ % 3 + 1))) return false;
    road->RunFor(1.6);
    if (!road->Tap("Shop/ButtonPowerUps")) return false;
    road->RunFor(1.6);
    if (!road->Tap("FreeCoins")) return false;
    road->RunFor(1);
    if (!road->Tap("Shop/ButtonBackShop")) return false;
    road->RunFor(1);
    return RoadPlayer::Active() == "MainScene";
  }

  // Every world at each of its first stages, in turn.
  static constexpr int kWorlds = 6, kStages = 3;

  // A world level through its loading screen, played for some seconds or to its end.
  bool Runner(int round) {
    const int set = round % kWorlds;
    RunnerGameWorld::ChooseLevel(set, round / kWorlds % kStages);
    world.h->LoadScene(game::runner::run::kLoadingScene);
    const bool ok =
        run->ThroughLoadingScreen(game::runner::run::WorldLevelName(set)) && run->Start();
    if (ok) run->PlayUntil([] { return RunnerPlayer::Active() == "MathGame"; }, 20);
    hands->Release();  // a jump held when the run stops would block the hub's next tap
    runs += ok;
    return ok;
  }

  // Every lesson and world level in play has been shown once: what is
  // decoded and pooled from then on is what was already seen.
  bool AllSeen(Kind kind) const {
    return (kind == Kind::Runs || lessonCycles > 0) &&
           (kind == Kind::Scenes || runs >= kWorlds * kStages);
  }

  void Round(Kind kind, int round) {
    bool ok = true;
    if (kind != Kind::Runs) {
      if (!Lesson()) ok = Failed("lesson", round);
      round_ = round;
      if (ok && !BookAndCards()) ok = Failed("book and card map", round);
      if (ok && !Shop()) ok = Failed("shop", round);
      if (ok && !Castle()) ok = Failed("castle", round);
      if (ok && !Restaurant()) ok = Failed("restaurant", round);
      if (ok) heapAtHub.push_back(HeapMb());
    }
    if (kind != Kind::Scenes && !Runner(round)) ok = Failed("runner run", round);
    if (ok && kind == Kind::Runs) heapAtHub.push_back(HeapMb());
    if (!ok) failedRounds.push_back(round);
  }

  // Why, from the players' own log line; the next round starts from the hub.
  bool Failed(const char* what, int round) {
    std::string why = "?";
    for (const engine::LogEntry& e : engine::Log::Recent())
      if (e.text.rfind("[RoadPlayer]", 0) == 0 || e.text.rfind("[RunnerPlayer]", 0) == 0)
        why = e.text;
    std::fprintf(stderr, "round %d: the %s failed: %s\n", round, what, why.c_str());
    if (std::getenv("SOAK_LOG"))
      for (const engine::LogEntry& e : engine::Log::Recent())
        std::fprintf(stderr, "  %s\n", e.text.c_str());
    engine::Log::Clear();
    subLevel = 1;  // a lesson the map may not offer next
    return false;
  }
};

const char* Name(Kind kind) {
  return kind == Kind::Scenes ? "scenes" : kind == Kind::Runs ? "runs" : "mixed";
}

struct Sample {
  double seconds, mb, heapMb;
  bool allSeen;
};

// The heap in use at the hub after each round's scenes (after its run with
// runs alone), from the first round once every lesson and level in play was
// shown: its growth a round, in KB (least squares), and the rounds read.
struct RoundGrowth {
  double kbPerRound = 0;
  int rounds = 0;
};

RoundGrowth HeapGrowthPerRound(const std::vector<double>& heapAtHub, std::size_t firstSeen) {
  RoundGrowth g;
  if (firstSeen + 2 > heapAtHub.size()) return g;
  const double n = double(heapAtHub.size() - firstSeen);
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = firstSeen; i < heapAtHub.size(); ++i) {
    const double x = double(i - firstSeen), y = heapAtHub[i];
    sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  g.kbPerRound = (n * sxy - sx * sy) / (n * sxx - sx * sx) * 1024.0;
  g.rounds = int(n);
  return g;
}

void Report(const Options& o, const Soak& soak, int rounds, const std::vector<Sample>& samples,
            const RoundGrowth& perRound) {
  // The first sample once settled; a run too short to settle reads from
  // its second sample (the first is before any round).
  auto settled = std::find_if(samples.begin(), samples.end(),
                              [&](const Sample& s) { return s.seconds >= o.settle; });
  if (settled == samples.end() || settled == samples.end() - 1)
    settled = samples.begin() + (samples.size() > 1 ? 1 : 0);
  auto seen =
      std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.allSeen; });
  double peak = 0;
  for (const Sample& s : samples) peak = std::max(peak, s.mb);
  const Sample& end = samples.back();
  std::printf(
      "soak %s at %dx%d: %d rounds (%ld lessons, %ld runner runs, %ld scene changes), %zu "
      "failed\n",
      Name(o.kind), o.height * 16 / 9, o.height, rounds, soak.lessons, soak.runs,
      soak.hands->sceneChanges, soak.failedRounds.size());
  if (!soak.failedRounds.empty()) {
    std::printf("failed rounds:");
    for (int r : soak.failedRounds) std::printf(" %d", r);
    std::printf("\n");
  }
  std::printf(
      "resident: %.1f MB at %.0f s, %.1f MB at the end (%.0f s), growth %+.1f MB, peak %.1f MB\n",
      settled->mb, settled->seconds, end.mb, end.seconds, end.mb - settled->mb, peak);
  std::printf("heap in use: %.1f MB at %.0f s, %.1f MB at the end, growth %+.1f MB\n",
              settled->heapMb, settled->seconds, end.heapMb, end.heapMb - settled->heapMb);
  if (perRound.rounds > 0)
    std::printf(
        "heap in use at the same point of each round once every lesson and level was shown: "
        "%+.0f KB a round over %d rounds\n",
        perRound.kbPerRound, perRound.rounds);
  if (seen != samples.end())
    std::printf(
        "once every lesson and level in play was shown: resident %.1f MB and heap in use %.1f MB "
        "at %.0f s, growth %+.1f MB and %+.1f MB from there\n",
        seen->mb, seen->heapMb, seen->seconds, end.mb - seen->mb, end.heapMb - seen->heapMb);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  engine::Log::SetStderrEnabled(false);
  Soak soak;
  if (!soak.Open(o.height)) {
    std::fprintf(stderr, "soak_bench: no offscreen drawing here\n");
    return 1;
  }
  const Clock::time_point start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::printf("%8s %8s %8s %7s %6s %6s %9s %8s %9s %9s %8s %7s %9s %6s %6s\n", "seconds", "frames",
              "scenes", "lessons", "runs", "failed", "rss_MB", "heap_MB", "files_MP", "released",
              "decodes", "copies", "copies_MP", "texts", "faces");
  std::vector<Sample> samples;
  auto sample = [&] {
    samples.push_back({elapsed(), ResidentMb(), HeapMb(), soak.AllSeen(o.kind)});
    // The painter's decoded picture files (those of them the scenes released,
    // and the decodes so far), its copies at on-screen size, its rendered
    // text pieces and its open font faces: all are capped.
    const engine::SdlPainter& painter = *soak.offscreen.painter();
    std::printf(
        "%8.0f %8ld %8ld %7ld %6ld %6zu %9.1f %8.1f %9.1f %9.1f %8ld %7zu %9.1f %6zu %6zu\n",
        samples.back().seconds, soak.hands->frames, soak.hands->sceneChanges, soak.lessons,
        soak.runs, soak.failedRounds.size(), samples.back().mb, samples.back().heapMb,
        double(painter.filePixels()) / 1e6, double(painter.releasedPixels()) / 1e6,
        painter.fileDecodes(), painter.sized().count(), double(painter.sized().pixels()) / 1e6,
        painter.texts(), painter.fonts().faces());
    std::fflush(stdout);
  };
  double nextSample = 0;
  int round = 0;
  std::optional<std::size_t> firstSeen;  // in soak.heapAtHub
  for (; elapsed() < o.seconds; ++round) {
    if (!firstSeen && soak.AllSeen(o.kind)) firstSeen = soak.heapAtHub.size();
    if (elapsed() >= nextSample) {
      sample();
      nextSample += o.sample;
    }
    soak.Round(o.kind, round);
  }
  sample();
  Report(o, soak, round, samples,
         firstSeen ? HeapGrowthPerRound(soak.heapAtHub, *firstSeen) : RoundGrowth{});
  return soak.failedRounds.empty() ? 0 : 1;
}
