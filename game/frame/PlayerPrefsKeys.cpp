/*
 * Builds the per-level key names through one shared formatter, so the public builders differ in
 * nothing but the field word they pass.
 */
#include "game/frame/PlayerPrefsKeys.h"

namespace game::frame {
namespace {

// The ids are plain decimals without padding, and the underscores keep pairs apart: (1, 23) gives
// "MathLevel_1_23_Stars" and (12, 3) gives "MathLevel_12_3_Stars". Values are stored under these
// names, so changing the pattern or a field word would leave existing values unreachable.
std::string MathLevelKey(std::uint32_t mapId, std::uint32_t levelId, std::string_view field) {
  return "MathLevel_" + std::to_string(mapId) + "_" + std::to_string(levelId) + "_" +
         std::string(field);
}

}  // namespace

std::string PlayerPrefsKeys::GetMathLevelCompletedKey(std::uint32_t mapId, std::uint32_t levelId) {
  return MathLevelKey(mapId, levelId, "Completed");
}
std::string PlayerPrefsKeys::GetMathLevelStarsKey(std::uint32_t mapId, std::uint32_t levelId) {
  return MathLevelKey(mapId, levelId, "Stars");
}
std::string PlayerPrefsKeys::GetMathLevelScoreKey(std::uint32_t mapId, std::uint32_t levelId) {
  return MathLevelKey(mapId, levelId, "Score");
}
std::string PlayerPrefsKeys::GetMathLevelBestTimeMsKey(std::uint32_t mapId, std::uint32_t levelId) {
  return MathLevelKey(mapId, levelId, "BestTimeMs");
}
std::string PlayerPrefsKeys::GetMathLevelAttemptsKey(std::uint32_t mapId, std::uint32_t levelId) {
  return MathLevelKey(mapId, levelId, "Attempts");
}
std::string PlayerPrefsKeys::GetMathLevelLastPlayedAtKey(std::uint32_t mapId,
                                                         std::uint32_t levelId) {
  return MathLevelKey(mapId, levelId, "LastPlayedAt");
}

}  // namespace game::frame
