#pragma once
// What a finished lesson does to the player's progress: the stars of the map
// level it was started from, its entry in the saved level list, the unlock of
// the next sub-level and map level, the first finish time, the reports to the
// server, and the way back to the island's level map. Every step reads the
// hand-over keys and the game state afresh; the result it hands back carries
// what the popup shows and the ids of every report.
//
//   MathGameCompletion::Complete(levelStartUnixSeconds, [](const auto& result) {
//     popup.ShowWin(result);  // lights result.stars, reports the finished map level
//   });
#include <cstdint>
#include <functional>
#include <string>

namespace Configs {
struct MapAllData;
}

namespace MathGame::Core {

class MathGameCompletion {
 public:
  static constexpr const char* kFinishTimePrefix = "MapLevel_FinishTime_";

  // What a completion kept for the played level, and the ids it is reported by.
  struct Result {
    int stars = 3;  // three when no lesson result was saved
    int points = 0;
    std::uint32_t timeMs = 0;
    int mapLevelsId = 0;  // the lesson's report: map level row and sub-level
    int subLevel = 0;
    int mapId = 0;  // the finished map level's report: map and level on it
    int levelNumber = 1;
  };
  // The ids of the current hand-over and game state, with three stars.
  static Result CurrentResult();

  // The whole completion in one store commit: the result (SaveCompletionProgress),
  // the next map level's unlock, their reports, and what `show` adds (the
  // popup's report). After a kill the device holds all of it or none.
  static Result Complete(std::int64_t levelStartTs,
                         const std::function<void(const Result&)>& show);
  // Whether the sub-level just played is the last one of its map level.
  static bool IsCurrentSubLevelEnd();
  // levelStartTs: Unix seconds at which the lesson's last level started.
  // Also queues the lesson's report. CurrentResult when nothing was saved.
  static Result SaveCompletionProgress(std::int64_t levelStartTs);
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
  // The result popup's report of the finished map level.
  static void ReportFinishedMapLevel(const Result& result);

 private:
  static void RecordFirstFinishTime(int mapLevelsId);
  static void ReportLevelComplete(const Result& result);
};

}  // namespace MathGame::Core
