/*
 * Supplies the calendar time, from the system or from an injected source and offset. UtcNowSeconds
 * builds on Now, and LocalNow on UtcNowSeconds, so one injected source moves them all together.
 * The overrides live in one process-wide State and hold until they are replaced or Reset.
 */
#include "engine/util/WallClock.h"

#include <cstdio>

namespace engine {
namespace {

struct State {
  std::function<WallClock::TimePoint()> source;
  std::optional<std::chrono::seconds> offset;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  auto& state = TheState();
  return state.source ? state.source() : std::chrono::system_clock::now();
}

std::int64_t WallClock::UtcNowSeconds() {
  // The cast drops the fraction: 1.9 s gives 1.
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::tm WallClock::LocalNow() {
  std::int64_t seconds = UtcNowSeconds();
  std::tm out{};
  if (auto offset = TheState().offset) {
    // Shifting the instant and breaking it down as UTC gives the wall time at that offset without
    // the system zone: 22:13:20 plus 7200 s reads 00:13:20 on the next day.
    std::time_t shifted = static_cast<std::time_t>(seconds + offset->count());
    gmtime_r(&shifted, &out);
  } else {
    std::time_t t = static_cast<std::time_t>(seconds);
    localtime_r(&t, &out);
  }
  return out;
}

std::string WallClock::LocalTimeText() { return FormatTime(LocalNow()); }

std::string WallClock::FormatTime(const std::tm& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

void WallClock::SetSource(std::function<TimePoint()> source) {
  TheState().source = std::move(source);
}

void WallClock::SetUtcOffset(std::optional<std::chrono::seconds> offset) {
  TheState().offset = offset;
}

void WallClock::Reset() { TheState() = State{}; }

WallClock::TimePoint WallClock::FromUnixSeconds(std::int64_t seconds) {
  return TimePoint(std::chrono::seconds(seconds));
}

}  // namespace engine
