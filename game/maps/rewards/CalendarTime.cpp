/*
 * Converts a calendar time between its fields, its fixed text form and plain counts of days and
 * seconds. Parse checks the shape, then the digits, then IsValid, so what it returns is a real
 * date. Arithmetic goes through one number: PlusSeconds turns the fields into seconds, adds, and
 * splits the sum again, which carries over days, months and years. No time zone enters the sums.
 */
#include "game/maps/rewards/CalendarTime.h"

#include <cstdio>

#include "engine/util/WallClock.h"

namespace game::maps {
namespace {

// Days from 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count to the year before, so years start in March and a leap day comes
  // last.
  y -= m <= 2;
  // Shifted for negative years so that the division rounds down, which keeps yoe within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Makes 1970-01-01 day 0: there era is 4 and doe 135080, and 4 * 146097 + 135080 = 719468.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March start: January and February belong to the next calendar year.
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Doesn't check the length, so the caller must make sure that at + count lies within s. Signs and
// spaces are refused.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

CalendarTime CalendarTime::Now() {
  // std::tm counts years from 1900 and months from zero.
  const std::tm t = engine::WallClock::LocalNow();
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::optional<CalendarTime> CalendarTime::Parse(std::string_view s) {
  // The length is tested first, which makes the fixed positions here and in Digits valid.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
      s[16] != ':')
    return std::nullopt;
  CalendarTime t;
  if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day) ||
      !Digits(s, 11, 2, t.hour) || !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second))
    return std::nullopt;
  // Catches well-formed text that names no real date, such as 2026-02-30.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

std::string CalendarTime::ToText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                minute, second);
  return text;
}

std::int64_t CalendarTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::int64_t CalendarTime::SecondNumber() const {
  return DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
}

CalendarTime CalendarTime::FromSecondNumber(std::int64_t seconds) {
  // Rounds down for times before 1970 so that rest stays within 0 to 86399: -1 gives day -1 and
  // rest 86399, which is 1969-12-31T23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  std::int64_t rest = seconds - days * 86400;
  CalendarTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

CalendarTime CalendarTime::PlusSeconds(std::int64_t seconds) const {
  return FromSecondNumber(SecondNumber() + seconds);
}

bool CalendarTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int CalendarTime::DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Guards the array index; with 0 days in the month, no day can pass as valid.
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool CalendarTime::IsValid() const {
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace game::maps
