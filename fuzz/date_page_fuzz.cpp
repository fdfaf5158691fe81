// The date page's reply body ("d/m/y/h/min"), then the second count over it.
#include "fuzz/FuzzSupport.h"
#include "game/maps/rewards/TimeManager.h"

using game::maps::CalendarTime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  if (auto date = game::maps::TimeManager::ParseDatePage(fuzz::Text(data, size))) {
    const std::int64_t seconds = date->SecondNumber();
    (void)CalendarTime::FromSecondNumber(seconds + 1).ToText();
  }
  return 0;
}
