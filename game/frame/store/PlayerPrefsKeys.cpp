/*
 * Builds the numbered store keys by joining a fixed prefix with decimal numbers. Writers and
 * readers must arrive at the same text, so changing a prefix, separator or field name leaves
 * values already stored under the old key unfound.
 */
#include "game/frame/store/PlayerPrefsKeys.h"

namespace game::frame {
namespace {

// The underscore between the ids keeps pairs apart: map 1 level 12 gives "MathLevel_1_12_Stars"
// and map 11 level 2 gives "MathLevel_11_2_Stars", where bare digits would both read 112.
std::string MathLevelKey(std::uint32_t mapId, std::uint32_t levelId, std::string_view field) {
  return "MathLevel_" + std::to_string(mapId) + "_" + std::to_string(levelId) + "_" +
         std::string(field);
}

}  // namespace

std::string PlayerPrefsKeys::GetTrenutniNivoNaOstrvuKey(int islandIndex) {
  // The number is appended as it comes, with no range check: 0 gives "TrenutniNivoNaOstrvu0".
  return std::string(TRENUTNI_NIVO_NA_OSTRVU_PREFIX) + std::to_string(islandIndex);
}
std::string PlayerPrefsKeys::GetWatchVideoWorldKey(int worldIndex) {
  return std::string(WATCH_VIDEO_WORLD_PREFIX) + std::to_string(worldIndex);
}
std::string PlayerPrefsKeys::GetMathSelUnlockKey(int mapLevelsId) {
  return std::string(MATH_SEL_UNLOCK_PREFIX) + std::to_string(mapLevelsId);
}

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
