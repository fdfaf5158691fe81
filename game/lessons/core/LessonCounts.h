#pragma once
// Counts read from level parameters: rounded half to even, then clamped to
// the game's range. A value that the range had to change (or one that is not
// a number) is logged as a warning, since the level would otherwise have no
// right answer or an unbounded number of objects.
//
//   int count = LessonCounts::RoundClamped(LevelParamUtils::GetNumber(cfg, "count", 5), 0, 10,
//                                          5, "[CountWithin10] count");
#include <string_view>

namespace MathGame::Core {

class LessonCounts {
 public:
  // Half to even: 2.5 gives 2, 3.5 gives 4.
  static int RoundHalfEven(float value);
  static int RoundClamped(float value, int min, int max, int whenNotANumber, std::string_view what);
};

}  // namespace MathGame::Core
