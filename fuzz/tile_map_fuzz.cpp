// A knight level's tile map, built in or fetched from remote content.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/sidegames/platformer/level/TmxReader.h"

using game::sidegames::platformer::level::TmxReader;
using game::sidegames::platformer::level::TmxTile;

// What one level may cost to place, within a frame (bench/tile_map_bench.cpp
// times the largest map the reader accepts).
constexpr long kTileBudget = 1L << 14;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  long handed = 0;
  TmxReader reader(165, [&](const TmxTile& t, std::string&) {
    if (++handed > kTileBudget || t.gid < 0 || t.gid > 165) std::abort();
    return t.gid != 13;  // a template that fails: the walk ends there
  });
  const bool ok = reader.Read(fuzz::Text(data, size));
  // A fault is always said; a map read whole says nothing.
  if (ok == !reader.error().empty()) std::abort();
  return 0;
}
