// A knight level's tile map, built in or fetched from remote content.
#include "fuzz/FuzzSupport.h"
#include "game/sidegames/platformer/level/TmxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  long sum = 0;
  game::sidegames::platformer::level::TmxReader reader(
      165, [&](const game::sidegames::platformer::level::TmxTile& t, std::string&) {
        sum += t.gid + long(t.x) + long(t.y) + long(t.name.size());
        return true;
      });
  (void)reader.Read(fuzz::Text(data, size));
  (void)reader.error();
  return sum == -1;
}
