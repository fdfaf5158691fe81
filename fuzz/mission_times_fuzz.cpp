// The mission popup's stored first-finish time of a level, with the wait
// its map row asks for: the first line is the wait, the rest the stored text.
#include "engine/core/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "game/runner/missions/MissionTimerUpdater.h"

using game::runner::missions::MissionTimerUpdater;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string_view text = fuzz::Text(data, size);
  const std::size_t newline = text.find('\n');
  int wait = 0;
  if (newline != std::string_view::npos) {
    (void)engine::Strings::TryParseInt(text.substr(0, newline), wait);
    text.remove_prefix(newline + 1);
  }
  constexpr std::int64_t kNow = 1'800'000'000;
  if (auto unlockAt = MissionTimerUpdater::UnlockAt(text, wait))
    if (*unlockAt > kNow) (void)MissionTimerUpdater::Format(*unlockAt - kNow);
  return 0;
}
