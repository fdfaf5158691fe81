#pragma once
// What a finished lesson does to the player's progress: the stars of the map
// level it was started from, its entry in the saved level list, the unlock of
// the next sub-level and map level, the first finish time, the reports to the
// server, and the way back to the island's level map. Every step reads the
// hand-over keys and the game state afresh.
//
//   MathGameCompletion::SaveCompletionProgress(levelStartUnixSeconds);
//   MathGameCompletion::TryUnlockNextMapLevel();
//   if (auto kept = MathGameCompletion::LastResult()) LightStars(kept->stars);
#include <cstdint>
#include <optional>
#include <string>

namespace Configs {
struct MapAllData;
}

namespace MathGame::Core {

class MathGameCompletion {
 public:
  static constexpr const char* kFinishTimePrefix = "MapLevel_FinishTime_";

  // What the last save kept for the played level, for the result popup.
  struct Result {
    int stars = 0;
    int points = 0;
    std::uint32_t timeMs = 0;
  };

  // Whether the sub-level just played is the last one of its map level.
  static bool IsCurrentSubLevelEnd();
  // levelStartTs: Unix seconds at which the lesson's last level started.
  static void SaveCompletionProgress(std::int64_t levelStartTs);
  static void TryUnlockNextSubLevel();
  // Only the level index is used; the island is the current map's.
  static int CalculateStarsBySubLevelProgress(int setIndex, int stageIndex);
  static void TryUnlockNextMapLevel();
  static void ReturnToLevelMap();
  // The island's level map scene from the MapAll table; empty when the table
  // is not loaded yet (a load is started), has no row or names a web page.
  static std::string ResolveCurrentWorldMapScene(const std::string& logTag = "[MathGameManager] ");
  // The level map of an island index, for when the table gives none.
  static std::string FallbackMapScene(int islandIndex);
  static int GetSceneType(const Configs::MapAllData* config);

  static std::optional<Result> LastResult() { return lastResult; }
  static void ClearLastResult() { lastResult.reset(); }
  // Installs saving and unlocking into the lesson manager's completion seam
  // (its default way back to the map is ReturnToLevelMap).
  static void Install();

 private:
  static void RecordFirstFinishTime(int mapLevelsId);
  static void ReportLevelComplete(int stars, int points, std::uint32_t timeMs);
  inline static std::optional<Result> lastResult;
};

}  // namespace MathGame::Core
