#pragma once
// Typed look-ups of one level's parameters, with list and vector forms of
// text parameters. Numbers in texts are read in the C locale ("1.5" is one
// and a half on every device).
//
//   int count = LevelParamUtils::GetNumber(level, "count", 5);
//   auto sprites = LevelParamUtils::GetStringArray(level, "itemSprites");   // "a;b,c"
//   engine::Vector3 offset = LevelParamUtils::GetVector3(level, "offset", {0, 0, 0});  // "1 2 3"
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/lessons/core/LessonConfig.h"

namespace MathGame::Core {

class LevelParamUtils {
 public:
  static std::string GetString(const LevelConfig* config, std::string_view key,
                               const std::string& defaultValue);
  static float GetNumber(const LevelConfig* config, std::string_view key, float defaultValue);
  static bool GetBool(const LevelConfig* config, std::string_view key, bool defaultValue);
  // Split at ";" and ",", empty pieces dropped, then each piece trimmed
  // (so a piece of blanks becomes an empty text).
  static std::vector<std::string> GetStringArray(const LevelConfig* config, std::string_view key);
  static std::vector<std::string> GetStringArray(const LevelConfig* config, std::string_view key,
                                                 std::string_view /*ignored*/) {
    return GetStringArray(config, key);
  }
  // Pieces split at ",", ";" and " " give x, y, z; a missing or unreadable
  // piece is 0. An empty or absent text gives `defaultValue`.
  static engine::Vector3 GetVector3(const LevelConfig* config, std::string_view key,
                                    engine::Vector3 defaultValue);
};

// Splits at any of `separators`, dropping empty pieces.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators);

}  // namespace MathGame::Core
