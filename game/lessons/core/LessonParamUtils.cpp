/*
 * Reads lesson-wide parameters by key, as a thin layer over PairLookup that adds the null check.
 * Each getter searches the list of its own type, so a key used for a text doesn't answer a number
 * look-up. A null lesson gives the default without a search.
 */
#include "game/lessons/core/LessonParamUtils.h"

#include "game/lessons/core/PairLookup.h"

namespace MathGame::Core {

std::string LessonParamUtils::GetString(const LessonConfig* lesson, std::string_view key,
                                        const std::string& defaultValue) {
  return lesson ? PairLookup::String(lesson->lessonParamsString, key, defaultValue) : defaultValue;
}

float LessonParamUtils::GetNumber(const LessonConfig* lesson, std::string_view key,
                                  float defaultValue) {
  return lesson ? PairLookup::Value(lesson->lessonParamsNumber, key, defaultValue) : defaultValue;
}

bool LessonParamUtils::GetBool(const LessonConfig* lesson, std::string_view key,
                               bool defaultValue) {
  return lesson ? PairLookup::Value(lesson->lessonParamsBool, key, defaultValue) : defaultValue;
}

}  // namespace MathGame::Core
