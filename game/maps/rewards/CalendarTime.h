#pragma once
// A local calendar date and time to the second, with the one stored text
// form the rewards use ("2026-12-27T18:05:09", ISO 8601 without a zone), so a
// stored time reads back the same whatever the device's language.
//
//   CalendarTime now = CalendarTime::Now();          // engine::WallClock, local
//   PlayerPrefs::SetString("VremeQuit", now.ToText());
//   if (auto q = CalendarTime::Parse(stored)) days = now.DayNumber() - q->DayNumber();
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::maps {

struct CalendarTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  static CalendarTime Now();
  // None unless the text is exactly "YYYY-MM-DDTHH:MM:SS" of a real date.
  static std::optional<CalendarTime> Parse(std::string_view text);
  std::string ToText() const;

  // Days since 1970-01-01 of the date (proleptic Gregorian calendar).
  std::int64_t DayNumber() const;
  // Seconds since 1970-01-01T00:00:00 on the same calendar (no zone).
  std::int64_t SecondNumber() const;
  static CalendarTime FromSecondNumber(std::int64_t seconds);
  CalendarTime PlusSeconds(std::int64_t seconds) const;

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  // A real date with hour, minute and second in range.
  bool IsValid() const;

  bool operator==(const CalendarTime&) const = default;
};

}  // namespace game::maps
