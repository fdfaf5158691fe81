#pragma once
// The first-match look-up shared by the lesson and level parameter readers.
//
//   std::string s = PairLookup::String(level.paramsString, "bgSprite", "");
//   float n = PairLookup::Number(lesson.lessonParamsNumber, "count", 5);
#include <string>
#include <string_view>
#include <vector>

#include "game/lessons/core/LessonConfig.h"

namespace MathGame::Core {

class PairLookup {
 public:
  static std::string String(const std::vector<StringPair>& list, std::string_view key,
                            const std::string& defaultValue) {
    for (const auto& p : list)
      if (p.key == key) return p.value ? *p.value : defaultValue;
    return defaultValue;
  }
  template <class Pair, class T>
  static T Value(const std::vector<Pair>& list, std::string_view key, T defaultValue) {
    for (const auto& p : list)
      if (p.key == key) return p.value;
    return defaultValue;
  }
};

}  // namespace MathGame::Core
