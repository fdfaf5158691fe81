#pragma once
// Typed look-ups of a lesson's lesson-wide parameters; every absence gives
// the caller's default.
//
//   std::string sprite = LessonParamUtils::GetString(lesson, "buttonSprite", "");
//   float size = LessonParamUtils::GetNumber(lesson, "buttonTextSize", NAN);
#include <string>
#include <string_view>

#include "game/lessons/core/LessonConfig.h"

namespace MathGame::Core {

class LessonParamUtils {
 public:
  static std::string GetString(const LessonConfig* lesson, std::string_view key,
                               const std::string& defaultValue);
  static float GetNumber(const LessonConfig* lesson, std::string_view key, float defaultValue);
  static bool GetBool(const LessonConfig* lesson, std::string_view key, bool defaultValue);
};

}  // namespace MathGame::Core
