/*
 * Turns a float parameter into a bounded integer: NaN takes a separate fallback, anything else is
 * rounded first and clamped second.
 */
#include "game/lessons/core/LessonCounts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace MathGame::Core {

int LessonCounts::RoundHalfEven(float value) {
  // The default rounding mode rounds ties to even.
  const double r = std::nearbyint(static_cast<double>(value));
  // Tested before the cast, because converting a double outside the int range is undefined;
  // infinities end here too.
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

int LessonCounts::RoundClamped(float value, int min, int max, int whenNotANumber,
                               std::string_view what) {
  if (std::isnan(value)) {
    engine::Log::Warning(std::string(what) + " 不是数字，使用 " + std::to_string(whenNotANumber));
    return whenNotANumber;
  }
  const int rounded = RoundHalfEven(value);
  // `std::clamp` needs min <= max. With 0..10, 10.5 rounds to 10 and passes silently, while 11.2
  // becomes 10 with a warning.
  const int clamped = std::clamp(rounded, min, max);
  if (clamped != rounded)
    engine::Log::Warning(std::string(what) + " = " + engine::Strings::FormatNumber(value) +
                         " 超出范围 " + std::to_string(min) + ".." + std::to_string(max) +
                         "，已限制为 " + std::to_string(clamped));
  return clamped;
}

}  // namespace MathGame::Core
