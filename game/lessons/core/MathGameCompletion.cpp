/*
 * Writes what a finished lesson changes in the player's progress. Complete runs the flow inside
 * one store batch: SaveCompletionProgress, then TryUnlockNextMapLevel, then the caller's show. The
 * chosen map level and sub-level come from PlayerPrefs, the position on the map from
 * StagesParser's static fields and the task and map rows from ConfigManager, so these must be in
 * place before a call. Results live in StagesParser::allLevels as "number#stars#points" texts,
 * changed in memory and then stored as a whole list. ReturnToLevelMap stands apart and only
 * chooses the scene to leave for.
 */
#include "game/lessons/core/LessonNavigation.h"
#include "game/lessons/core/MathGameCompletion.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/WallClock.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/net/PlayerProgressManager.h"

namespace MathGame::Core {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using game::frame::ConfigManager;
using game::frame::PlayerPrefsKeys;
using game::frame::StagesParser;

constexpr int kLevelsPerIsland = StagesParser::kLevelsPerWorld;

// Gives 0 when no map level was handed over; the callers treat 0 and below as none.
int SelectedMapLevelsId() {
  return PlayerPrefs::GetInt(std::string(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID), 0);
}
int CurrentSubLevel() {
  return PlayerPrefs::GetInt(std::string(PlayerPrefsKeys::MATH_GAME_CURRENT_SUB_LEVEL), 0);
}
// The highest open sub-level, counted from 1. Without a stored value it is 1, as the first one is
// open from the start.
int StoredUnlock(int mapLevelsId) {
  return PlayerPrefs::GetInt(PlayerPrefsKeys::GetMathSelUnlockKey(mapLevelsId), 1);
}

// The map level's sub-level tasks in table order; none when the table is not loaded.
std::vector<Configs::LevelTaskData> TasksOf(int mapLevelsId) {
  return ConfigManager::Instance().GetObjectsByField<Configs::LevelTask>("map_levels_id",
                                                                         mapLevelsId);
}

// A map level played straight from the island map, without sub-levels.
bool IsDirectLesson(int mapLevelsId) {
  // A missing row gives false, so a table that isn't loaded can't turn a lesson into a direct one.
  const auto row = ConfigManager::Instance().GetFirstByField<Configs::MapLevels>("id", mapLevelsId);
  return row && row->level_type != 1;
}

// One filled entry is enough for the list to count as present.
bool ListAbsent() {
  return std::all_of(StagesParser::allLevels.begin(), StagesParser::allLevels.end(),
                     [](const std::string& e) { return e.empty(); });
}

void StoreAllLevels() {
  PlayerPrefs::SetString(std::string(PlayerPrefsKeys::ALL_LEVELS), StagesParser::JoinAllLevels());
  PlayerPrefs::Save();
}

// Unreadable text counts as 0, so an entry like "1#0#x" can still be updated.
int ParseOr0(const std::string& text) {
  int value = 0;
  return engine::Strings::TryParseInt(text, value) ? value : 0;
}

std::string Bool(bool v) { return v ? "True" : "False"; }

}  // namespace

// The answer comes from the is_end flag of the task row whose level matches, not from the number
// of rows. Whatever can't be looked up gives false, so missing data doesn't open the next map
// level.
bool MathGameCompletion::IsCurrentSubLevelEnd() {
  const int id = SelectedMapLevelsId();
  if (id <= 0) {
    Log::Warning("[MathGameManager] 无法获取 MapLevels.id，无法判断是否为最后一个子关卡");
    return false;
  }
  const int sub = CurrentSubLevel();
  if (sub <= 0) {
    Log::Warning("[MathGameManager] 无法获取当前子关卡编号，无法判断是否为最后一个子关卡");
    return false;
  }
  const auto tasks = TasksOf(id);
  // A direct lesson has no task rows, and its single play is handed over as sub-level 1. This must
  // come before the check below, which answers false for an empty task list.
  if (tasks.empty() && sub == 1 && IsDirectLesson(id)) return true;
  if (tasks.empty()) {
    Log::Warning(fmt::format("[MathGameManager] 未找到 MapLevels.id={0} 的子关卡任务", id));
    return false;
  }
  auto task =
      std::find_if(tasks.begin(), tasks.end(), [sub](const auto& t) { return t.level == sub; });
  if (task == tasks.end()) {
    Log::Warning(fmt::format("[MathGameManager] 未找到子关卡 level={0} 对应的 LevelTask", sub));
    return false;
  }
  const bool end = task->is_end == 1;
  Log::Info(fmt::format(
      "[MathGameManager] 子关卡判断: MapLevels.id={0}, level={1}, task_id={2}, title={3}, "
      "is_end={4}, 是否为最后一个={5}",
      id, sub, task->id, task->task_title, task->is_end, Bool(end)));
  return end;
}

MathGameCompletion::Result MathGameCompletion::Complete(
    std::int64_t levelStartTs, const std::function<void(const Result&)>& show) {
  // The batch lives until the function returns, so the Save calls inside the steps and the writes
  // made by `show` all fall within it.
  engine::KeyValueStore::Batch oneCommit(PlayerPrefs::Store());
  const Result result = SaveCompletionProgress(levelStartTs);
  TryUnlockNextMapLevel();
  if (show) show(result);
  return result;
}

// Clamps a position that isn't set to usable ids: a stage index of -1 gives level number 1, and
// index 11 gives 12.
MathGameCompletion::Result MathGameCompletion::CurrentResult() {
  Result result;
  result.mapLevelsId = SelectedMapLevelsId();
  result.subLevel = CurrentSubLevel();
  result.mapId = std::max(0, StagesParser::currentMapId);
  result.levelNumber = std::max(1, StagesParser::currStageIndex + 1);
  return result;
}

// Returns the bare ids, with nothing written, when the position doesn't point into a loaded list.
// Otherwise it opens the next sub-level, merges the new stars into the level's entry, stores that
// entry and the island's current level, and notes the first finish. The report goes last, so it
// carries the values that were stored.
MathGameCompletion::Result MathGameCompletion::SaveCompletionProgress(std::int64_t levelStartTs) {
  Result result = CurrentResult();
  const int island = StagesParser::currSetIndex;
  const int level = StagesParser::currStageIndex;
  if (island < 0 || ListAbsent()) return result;
  if (level < 0 || level >= kLevelsPerIsland) return result;
  if (island >= StagesParser::totalSets) return result;
  // Index over all islands. With 20 levels per island, island 1 and level index 4 give 1 * 20 + 4
  // = 24, whose entry is numbered 25.
  const int flat = island * kLevelsPerIsland + level;
  if (flat < 0 || flat >= StagesParser::kLevels) return result;

  // Must run before the stars are calculated, because they are counted from the unlock value this
  // may raise.
  TryUnlockNextSubLevel();

  const std::vector<std::string> parts = engine::Strings::Split(StagesParser::allLevels[flat], '#');
  // Old values are taken only from an entry with at least three parts: "1#3#40" gives 3 and 40,
  // while "1#3" gives 0 and 0.
  const int oldStars = parts.size() >= 3 ? ParseOr0(parts[1]) : 0;
  const int oldPoints = parts.size() >= 3 ? ParseOr0(parts[2]) : 0;
  // A replay can't lower the stars, and the -1 of a locked level loses to a count of 0 or more.
  const int stars = std::max(oldStars, CalculateStarsBySubLevelProgress(island, level));
  // Points are carried over from the old entry; the lesson itself adds none.
  const int points = std::max(oldPoints, 0);
  StagesParser::allLevels[flat] =
      std::to_string(flat + 1) + "#" + std::to_string(stars) + "#" + std::to_string(points);
  StoreAllLevels();

  // Counted from 1, both in memory and under the island's key: level index 11 is kept as 12.
  StagesParser::trenutniNivoNaOstrvu[island] = level + 1;
  PlayerPrefs::SetInt(PlayerPrefsKeys::GetTrenutniNivoNaOstrvuKey(island), level + 1);
  PlayerPrefs::Save();
  StagesParser::RecountTotalStars();

  if (IsCurrentSubLevelEnd() && SelectedMapLevelsId() > 0)
    RecordFirstFinishTime(SelectedMapLevelsId());

  // A clock set back during the lesson would give a negative span, which is taken as 0.
  const std::int64_t seconds =
      std::max<std::int64_t>(0, engine::WallClock::UtcNowSeconds() - levelStartTs);
  result.stars = stars;
  result.points = points;
  // Seven seconds give 7000. The product is formed in 64 bits and capped before the cast, so a
  // very long span doesn't wrap round to a short one.
  result.timeMs = static_cast<std::uint32_t>(std::min<std::int64_t>(seconds * 1000, UINT32_MAX));
  ReportLevelComplete(result);
  return result;
}

void MathGameCompletion::RecordFirstFinishTime(int id) {
  const std::string key = kFinishTimePrefix + std::to_string(id);
  // An absent key and an empty text both mean no finish yet. A later finish leaves the first time
  // as it is.
  if (PlayerPrefs::GetString(key, "").empty()) {
    const std::string now = std::to_string(engine::WallClock::UtcNowSeconds());
    PlayerPrefs::SetString(key, now);
    PlayerPrefs::Save();
    Log::Info(fmt::format("[MathGameManager] 记录关卡完成时间(首次): MapLevelsId={0}, Time={1}", id,
                          now));
  } else {
    Log::Info(fmt::format("[MathGameManager] 关卡完成时间已存在，跳过更新: MapLevelsId={0}", id));
  }
}

void MathGameCompletion::ReportLevelComplete(const Result& result) {
  const int id = result.mapLevelsId;
  const int sub = result.subLevel;
  // Checked before the casts below, where a negative id would turn into a huge unsigned number.
  if (id <= 0 || sub <= 0) return;
  try {
    const std::int64_t now = engine::WallClock::UtcNowSeconds();
    game::net::PlayerProgressManager::Instance().RecordLevelComplete(
        static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(sub),
        static_cast<std::uint32_t>(std::max(0, result.stars)),
        static_cast<std::uint32_t>(result.points), result.timeMs,
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, now)));
    Log::Info(fmt::format(
        "[MathGameManager] 已上报关卡进度到服务器: MapLevelsId={0}, SubLevel={1}, Stars={2}, "
        "Score={3}, TimeS={4}",
        id, sub, result.stars, result.points, result.timeMs / 1000));
  } catch (const std::exception& e) {
    // The exception ends here, so the remaining steps of the completion still run when the report
    // fails.
    Log::Warning(std::string("[MathGameManager] 上报关卡进度到服务器失败（不影响本地存档）: ") +
                 e.what());
  }
}

// Identifies the level by map id and level number, where ReportLevelComplete uses the map level
// row and the sub-level. It also passes 0 as the last argument in place of the current time.
void MathGameCompletion::ReportFinishedMapLevel(const Result& result) {
  game::net::PlayerProgressManager::Instance().RecordLevelComplete(
      static_cast<std::uint32_t>(std::max(0, result.mapId)),
      static_cast<std::uint32_t>(std::max(1, result.levelNumber)),
      static_cast<std::uint32_t>(std::max(0, result.stars)),
      static_cast<std::uint32_t>(std::max(0, result.points)), result.timeMs, 0);
}

void MathGameCompletion::TryUnlockNextSubLevel() {
  const int id = SelectedMapLevelsId();
  const int sub = CurrentSubLevel();
  if (id <= 0 || sub <= 0) return;
  // The row count serves as the number of the last sub-level, which relies on sub-levels being
  // numbered 1 to n without gaps.
  const int n = static_cast<int>(TasksOf(id).size());
  if (n == 0) return;
  // The last sub-level unlocks nothing; a replay of an earlier one neither.
  if (sub >= n || sub < StoredUnlock(id)) return;
  // With three tasks and an unlock of 1, finishing sub-level 1 stores 2. Finishing it again finds
  // 2 stored and returns above.
  PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathSelUnlockKey(id), sub + 1);
  PlayerPrefs::Save();
  Log::Info(fmt::format("[MathGameManager] 解锁子关卡: MapLevels.id={0}, 子关卡 {1}/{2}", id,
                        sub + 1, n));
}

// Finds the map level by the current map and stageIndex + 1, then turns the finished share of its
// sub-levels into stars. Three stars are given when its rows can't be found, when it isn't of type
// 1, and when an exception is caught.
int MathGameCompletion::CalculateStarsBySubLevelProgress(int /*setIndex*/, int stageIndex) {
  try {
    const int mapId = StagesParser::currentMapId;
    const auto rows =
        ConfigManager::Instance().GetObjectsByField<Configs::MapLevels>("map_id", mapId);
    if (rows.empty()) {
      Log::Warning(fmt::format("[MathGameManager] 无法找到 map_id={0} 的 MapLevels 配置", mapId));
      return 3;
    }
    auto row = std::find_if(rows.begin(), rows.end(),
                            [stageIndex](const auto& r) { return r.level == stageIndex + 1; });
    if (row == rows.end()) {
      Log::Warning(fmt::format("[MathGameManager] 无法找到 map_id={0}, level={1} 的 MapLevels 配置",
                               mapId, stageIndex + 1));
      return 3;
    }
    if (row->level_type != 1) return 3;
    const int n = static_cast<int>(TasksOf(row->id).size());
    if (n == 0) {
      Log::Warning(
          fmt::format("[MathGameManager] MapLevels.id={0} 没有子关卡配置，默认3星", row->id));
      return 3;
    }
    // Finished: the unlocked ones before the frontier, and the one just
    // played when the lesson counts for this map level.
    int finished = std::max(StoredUnlock(row->id) - 1, 0);
    if (SelectedMapLevelsId() == row->id) finished = std::max(finished, CurrentSubLevel());
    // The handed-over sub-level number may exceed the row count, and the share must not pass 100%.
    finished = std::min(finished, n);
    // All finished gives 3 stars, at least half gives 2, at least one gives 1. Of three
    // sub-levels, one gives 1 * 2 < 3 and so 1 star, and two give 2 * 2 >= 3 and so 2 stars.
    // Doubling keeps the comparison in whole numbers.
    const int stars = finished >= n ? 3 : finished * 2 >= n ? 2 : finished >= 1 ? 1 : 0;
    Log::Info(fmt::format(
        "[MathGameManager] 星星计算: MapLevels.id={0}, 子关卡进度={1}/{2} ({3}%), 星星数={4}",
        row->id, finished, n, static_cast<int>(100.0 * finished / n + 0.5), stars));
    return stars;
  } catch (const std::exception& e) {
    Log::Error(std::string("[MathGameManager] 计算星星数失败: ") + e.what());
    return 3;
  }
}

// Opens the following entry only when its stars part is exactly "-1", the mark of a locked level,
// so an open level keeps its result on a replay.
void MathGameCompletion::TryUnlockNextMapLevel() {
  if (!IsCurrentSubLevelEnd()) return;
  const int island = StagesParser::currSetIndex;
  const int level = StagesParser::currStageIndex;
  Log::Info(fmt::format(
      "[MathGameManager] 尝试解锁地图下一关: setIndex={0}, stageIndex={1}, totalSets={2}", island,
      level, StagesParser::totalSets));
  // The 20th level of an island opens nothing here.
  if (island < 0 || island >= StagesParser::totalSets || level < 0 || level > kLevelsPerIsland - 2)
    return;
  const int next = island * kLevelsPerIsland + level + 1;
  Log::Info(fmt::format("[MathGameManager] 目标下一关索引: nextFlatIndex={0}, AllLevels长度={1}",
                        next, ListAbsent() ? 0 : StagesParser::kLevels));
  if (ListAbsent() || next >= StagesParser::kLevels) return;
  // This refers into the list itself, so the old state has to be logged and split before the
  // assignment below replaces it.
  const std::string& entry = StagesParser::allLevels[next];
  Log::Info("[MathGameManager] 下一关当前状态: " + entry);
  const std::vector<std::string> parts = engine::Strings::Split(entry, '#');
  if (parts.size() < 2 || parts[1] != "-1") {
    Log::Info("[MathGameManager] 下一关已解锁，跳过。");
    return;
  }
  // Entries are numbered from 1 while `next` counts from 0: finishing index 11 of island 0 gives
  // next = 12 and the text "13#0#0".
  StagesParser::allLevels[next] = std::to_string(next + 1) + "#0#0";
  // Also counted from 1, but within the island: `level` is the finished index, so the level after
  // it has the number level + 2.
  StagesParser::zadnjiOtkljucanNivo = level + 2;
  StagesParser::StarsPoNivoima[next] = 0;
  StoreAllLevels();
  Log::Info(fmt::format(
      "[MathGameManager] 解锁地图中的下一关成功: setIndex={0}, stageIndex={1}, nextFlatIndex={2}",
      island, level, next));
  // The unlock is already written locally at this point, so a failed report doesn't undo it.
  try {
    // The server keys the unlock by the level's number in the saved list.
    game::net::PlayerProgressManager::Instance().RecordUnlockMap(
        static_cast<std::uint32_t>(next + 1));
    Log::Info(fmt::format("[MathGameManager] 已上报地图解锁到服务器: MapId={0}", next + 1));
  } catch (const std::exception& e) {
    Log::Warning(std::string("[MathGameManager] 上报地图解锁到服务器失败（不影响本地存档）: ") +
                 e.what());
  }
}

std::string MathGameCompletion::FallbackMapScene(int islandIndex) {
  static const char* const kScenes[] = {"_Mapa 1 Banana", "_Mapa 2 Savanna", "_Mapa 3 Jungle",
                                        "_Mapa 4 Temple", "_Mapa 5 Volcano", "_Mapa 6 Ice"};
  // Indexes count from 0, and one outside 0 to 5 gets the first island's map.
  if (islandIndex < 0 || islandIndex >= 6) return kScenes[0];
  return kScenes[islandIndex];
}

void MathGameCompletion::ReturnToLevelMap() {
  std::string scene = ResolveCurrentWorldMapScene();
  if (scene.empty()) scene = FallbackMapScene(StagesParser::currSetIndex);
  LessonNavigation::Open(scene);
}

std::string MathGameCompletion::ResolveCurrentWorldMapScene(const std::string& logTag) {
  auto& config = ConfigManager::Instance();
  if (!config.Get<Configs::MapAll>()) {
    config.GetOrLoadConfigAsync<Configs::MapAll>({});  // for a later press
    return "";
  }
  // The island's own row: the first of its world index among the islands.
  const auto rows = config.GetList<Configs::MapAll>("world_index", StagesParser::currSetIndex + 1);
  const Configs::MapAllData* island = nullptr;
  for (const auto& [position, row] : rows)
    if (row.world_type == 1) {
      // Points into `rows`, which stays alive until the function returns its copy of the scene
      // name.
      island = &row;
      break;
    }
  if (!island || island->map_scene.empty()) return "";
  if (Configs::GetSceneType(island) == 2) {
    Log::Info(logTag + "查询到配置但scene_type=2（外部URL），返回空字符串");
    return "";
  }
  return island->map_scene;
}

}  // namespace MathGame::Core
