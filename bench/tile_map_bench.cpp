// A knight level's tile map, side by side with the bare XML parse of the same
// file: reading alone, and the whole load (read and every tile placed) of the
// largest built-in map; then the largest map the reader accepts (every cell
// it allows a solid ground tile), which must load well within a second, and
// one tile more, which is refused before anything is placed. "tiles" counts
// what was placed, a chunk's cells one each.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/util/ContentFolder.h"
#include "game/sidegames/platformer/level/LevelLoader.h"
#include "game/sidegames/platformer/level/TileTemplates.h"
#include "game/sidegames/platformer/level/TmxReader.h"

namespace {

using game::sidegames::platformer::level::GidOf;
using game::sidegames::platformer::level::LevelLoader;
using game::sidegames::platformer::level::TileKind;
using game::sidegames::platformer::level::TmxReader;
using game::sidegames::platformer::level::TmxTile;

std::string Largest() {
  return *engine::ContentFolder::ReadText(LevelLoader::GetFilePath("map24.tmx"));
}

// `tiles` ground tiles in rows of 1024, and `objects` more as objects.
std::string Filled(long tiles, int objects = 0) {
  const int width = 1024;
  const std::string gid = std::to_string(GidOf(TileKind::GroundFill));
  std::string out = "<map width=\"1024\" height=\"1024\" tilewidth=\"32\" tileheight=\"32\">"
                    "<layer><data encoding=\"csv\">\n";
  for (long at = 0; at < tiles; at += width) {
    for (long j = at; j < at + width; ++j) out += j < tiles ? gid + "," : "0,";
    out += "\n";
  }
  out += "</data></layer><objectgroup>";
  for (int o = 0; o < objects; ++o) out += "<object gid=\"" + gid + "\" x=\"0\" y=\"0\"/>";
  return out + "</objectgroup></map>";
}

void BM_BarePugixmlParse(benchmark::State& state) {
  const std::string text = Largest();
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
  }
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMicrosecond);

void BM_ReadOnly(benchmark::State& state) {
  const std::string text = Largest();
  long tiles = 0;
  for (auto _ : state) {
    TmxReader reader(LevelLoader::kTileCount, [&](const TmxTile&, std::string&) { return ++tiles > 0; });
    if (!reader.Read(text)) state.SkipWithError("map24.tmx did not read");
  }
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMicrosecond);

struct Level {
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  Level() {
    engine::Log::SetStderrEnabled(false);
    h.RegisterScene("Bench", 0, [](engine::Scene&) {});
    h.Launch();
    game::sidegames::platformer::level::RegisterTileTemplates();
  }

  // One load on a fresh level object; the last one's tiles go untimed.
  bool Load(benchmark::State& state, const std::string& text, long& tiles) {
    state.PauseTiming();
    if (auto* old = engine::GameObject::Find("Level")) engine::Destroy(old);
    h.Step();
    auto* loader = engine::GameObject::Create("Level")->AddComponent<LevelLoader>();
    loader->LoadTile();
    state.ResumeTiming();
    const bool ok = loader->PlaceLevel(text, "bench.tmx");
    tiles = long(loader->placed());
    return ok;
  }
};

void Run(benchmark::State& state, const std::string& text, bool accepted) {
  Level level;
  long tiles = 0;
  for (auto _ : state)
    if (level.Load(state, text, tiles) != accepted)
      state.SkipWithError(accepted ? "the map was refused" : "the map was not refused");
  state.counters["tiles"] = double(tiles);
}

// Read and place, against BM_BarePugixmlParse.
void BM_WholeLoad(benchmark::State& state) { Run(state, Largest(), true); }
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMicrosecond);

void BM_LargestAcceptedMap(benchmark::State& state) {
  Run(state, Filled(TmxReader::kMaxTiles), true);
}
BENCHMARK(BM_LargestAcceptedMap)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OneTileTooMany(benchmark::State& state) {
  Run(state, Filled(TmxReader::kMaxTiles, 1), false);
}
BENCHMARK(BM_OneTileTooMany)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
