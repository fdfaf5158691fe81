#pragma once
// Calendar time for timestamps and clocks shown to the player. Tests inject
// the instant and the time-zone offset; the frame clock is engine::Time.
//
//   std::int64_t now = engine::WallClock::UtcNowSeconds();
//   std::string shown = engine::WallClock::LocalTimeText();   // "14:05:09"
//   engine::WallClock::SetSource([] { return engine::WallClock::FromUnixSeconds(0); });
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  static std::int64_t UtcNowSeconds();  // Unix seconds
  // Broken-down local time (the system zone, or the injected offset).
  static std::tm LocalNow();
  static std::string LocalTimeText();  // "HH:mm:ss", 24-hour
  static std::string FormatTime(const std::tm& time);

  // Test hooks: an empty source or offset restores the system's.
  static void SetSource(std::function<TimePoint()> source);
  static void SetUtcOffset(std::optional<std::chrono::seconds> offset);
  static void Reset();

  static TimePoint FromUnixSeconds(std::int64_t seconds);
};

}  // namespace engine
