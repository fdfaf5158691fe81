// Building a knight level from its tile map: the file read, the TMX walk and
// every tile placed. The largest built-in map, and that map made 2 and 4
// times as wide, to show the cost growing with the number of tiles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/ContentFolder.h"
#include "game/sidegames/platformer/level/LevelLoader.h"
#include "game/sidegames/platformer/level/TileTemplates.h"

namespace {

using game::sidegames::platformer::level::LevelLoader;

// The map `times` as wide: each CSV row of every layer repeated side by side,
// and the width of the map and of its layers with it.
std::string Widened(const std::string& tmx, int times) {
  std::istringstream in(tmx);
  std::string out, line;
  bool grid = false;
  int width = 0;
  while (std::getline(in, line)) {
    if (line.find("</data>") != std::string::npos) grid = false;
    if (grid) {
      bool last = line.back() != ',';
      std::string cells = last ? line : line.substr(0, line.size() - 1);
      line.clear();
      for (int t = 0; t < times; ++t) line += cells + (t + 1 < times || !last ? "," : "");
    } else if (line.find("<map ") != std::string::npos || line.find("<layer ") != std::string::npos) {
      std::size_t v = line.find(" width=\"") + 8;
      if (!width) width = std::stoi(line.substr(v));
      line.replace(v, line.find('"', v) - v, std::to_string(width * times));
    }
    if (line.find("<data encoding=\"csv\">") != std::string::npos) grid = true;
    out += line + "\n";
  }
  return out;
}

struct LoaderBench {
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  engine::testing::TempFolder folder;
  std::filesystem::path file;
  long tiles = 0;

  explicit LoaderBench(int times) {
    engine::Log::SetStderrEnabled(false);
    h.RegisterScene("Bench", 0, [](engine::Scene&) {});
    h.Launch();
    game::sidegames::platformer::level::RegisterTileTemplates();
    std::string largest = *engine::ContentFolder::ReadText(LevelLoader::GetFilePath("map24.tmx"));
    file = folder.Write("wide.tmx", times == 1 ? largest : Widened(largest, times));
  }

  // One build on a fresh level object; the last one's tiles are cleared untimed.
  void Build(benchmark::State& state) {
    state.PauseTiming();
    if (auto* old = engine::GameObject::Find("Level")) engine::Destroy(old);
    h.Step();
    auto* loader = engine::GameObject::Create("Level")->AddComponent<LevelLoader>();
    loader->LoadTile();
    state.ResumeTiming();
    std::string text = *engine::ContentFolder::ReadText(file);
    if (!loader->PlaceLevel(text, "wide.tmx")) state.SkipWithError("the map did not load");
    tiles = long(loader->placed());
  }
};

void BM_LoadLevel(benchmark::State& state) {
  LoaderBench b(int(state.range(0)));
  for (auto _ : state) b.Build(state);
  state.counters["tiles"] = double(b.tiles);
  state.counters["per_tile"] = benchmark::Counter(double(b.tiles) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate |
                                                      benchmark::Counter::kInvert);
}
// 1: map24.tmx as it is; 2 and 4: as wide again.
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
