// What a finished lesson stores and reports: sub-level unlocks, the stars of
// the map level, old results kept, the next map level opened, the first
// finish time and the way back to the island's map.
#include "game/lessons/core/MathGameCompletion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/WallClock.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/frame/testing/KillAtCommit.h"
#include "game/frame/testing/StoreFixture.h"
#include "game/net/PlayerProgressManager.h"

namespace MathGame::Core {
namespace {

using engine::PlayerPrefs;
using game::frame::PlayerPrefsKeys;
using game::frame::StagesParser;

// The clock stands here at the start of each test, so stored times can be compared exactly.
constexpr std::int64_t kNow = 1767225600;

// Map 1: level 1 has three sub-levels, level 2 one, level 3 is not a math
// level, level 12 has three and level 20 one.
constexpr const char* kMapLevels = R"({"mDataMap": {
  "101": {"id": 101, "map_id": 1, "level": 1, "level_type": 1},
  "102": {"id": 102, "map_id": 1, "level": 2, "level_type": 1},
  "103": {"id": 103, "map_id": 1, "level": 3, "level_type": 2},
  "112": {"id": 112, "map_id": 1, "level": 12, "level_type": 1},
  "120": {"id": 120, "map_id": 1, "level": 20, "level_type": 1}}})";
// Map level 103 has no rows here, which together with its type 2 makes it the direct lesson of the
// tests below. For the others is_end marks the last sub-level.
constexpr const char* kLevelTask = R"({"mDataMap": {
  "1": {"id": 1, "map_levels_id": 101, "level": 1, "is_end": 0, "task_title": "a"},
  "2": {"id": 2, "map_levels_id": 101, "level": 2, "is_end": 0, "task_title": "b"},
  "3": {"id": 3, "map_levels_id": 101, "level": 3, "is_end": 1, "task_title": "c"},
  "4": {"id": 4, "map_levels_id": 102, "level": 1, "is_end": 1, "task_title": "d"},
  "5": {"id": 5, "map_levels_id": 112, "level": 1, "is_end": 0, "task_title": "e"},
  "6": {"id": 6, "map_levels_id": 112, "level": 2, "is_end": 0, "task_title": "f"},
  "7": {"id": 7, "map_levels_id": 112, "level": 3, "is_end": 1, "task_title": "g"},
  "8": {"id": 8, "map_levels_id": 120, "level": 1, "is_end": 1, "task_title": "h"}}})";
// Islands 1 to 4 have rows (a card world shares index 1, island 4 is a web
// page); islands 5 and 6 have none.
constexpr const char* kMapAll = R"({"mDataMap": {
  "7": {"id": 7, "world_type": 2, "world_index": 1, "scene_type": 2, "map_scene": "Card"},
  "1": {"id": 1, "world_type": 1, "world_index": 1, "scene_type": 1, "map_scene": "Isle A"},
  "2": {"id": 2, "world_type": 1, "world_index": 2, "scene_type": 1, "map_scene": "Isle B"},
  "3": {"id": 3, "world_type": 1, "world_index": 3, "scene_type": 1, "map_scene": "Isle C"},
  "4": {"id": 4, "world_type": 1, "world_index": 4, "scene_type": 2, "map_scene": "Isle D"}}})";

// Launches the engine with three small tables and a clock under the test's control, then places
// the game on island 0 of map 1. Choose stands in for the screen that hands over a lesson, Finish
// runs the completion, and Deltas and Unlock read back what was queued and stored.
class Completion : public game::frame::testing::StoreFixture {
 protected:
  void SetUp() override {
    // The source reads the member at each call, so a test moves time by changing `now`. It holds
    // this fixture's pointer, which is why TearDown has to reset the clock.
    engine::WallClock::SetSource([this] { return engine::WallClock::FromUnixSeconds(now); });
    catalog.Text("Assets/Configs/MapLevels.json", kMapLevels)
        .Text("Assets/Configs/LevelTask.json", kLevelTask)
        .Text("Assets/Configs/MapAll.json", kMapAll)
        .Install();
    Launch();
    int loaded = 0;
    auto& config = game::frame::ConfigManager::Instance();
    config.GetOrLoadConfigAsync<Configs::MapLevels>([&](auto) { ++loaded; });
    config.GetOrLoadConfigAsync<Configs::LevelTask>([&](auto) { ++loaded; });
    config.GetOrLoadConfigAsync<Configs::MapAll>([&](auto) { ++loaded; });
    // The tables arrive through callbacks, so the engine runs until all three are in. Without the
    // wait the completion would find no rows and take its fallback paths.
    ASSERT_TRUE(h_.RunUntil([&] { return loaded == 3; }, 2.0));
    StagesParser::currentMapId = 1;
    StagesParser::currSetIndex = 0;
  }
  void TearDown() override {
    engine::WallClock::Reset();
    // These fields are static and outlive the fixture, so a value left here would leak into the
    // next test.
    StagesParser::currentMapId = 0;
    StagesParser::currSetIndex = 0;
    StagesParser::currStageIndex = 0;
  }

  // A lesson handed over for map level `id`, sub-level `sub`, level `stage` of island 0.
  static void Choose(int stage, int id, int sub, int unlock = 0) {
    StagesParser::currStageIndex = stage;
    PlayerPrefs::SetInt(std::string(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID), id);
    PlayerPrefs::SetInt(std::string(PlayerPrefsKeys::MATH_GAME_CURRENT_SUB_LEVEL), sub);
    // An unlock of 0 means "leave it": whatever is stored for this id stays, or the default of 1
    // applies.
    if (unlock) PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathSelUnlockKey(id), unlock);
  }
  // The whole flow as the lesson manager runs it, the last level started 7 s ago.
  void Finish() {
    // Calls the two steps directly, so neither the batch nor the popup's report of Complete takes
    // part. The 7 seconds come back as 7000 ms in the report.
    MathGameCompletion::SaveCompletionProgress(now - 7);
    MathGameCompletion::TryUnlockNextMapLevel();
  }
  static std::vector<api::progress_delta> Deltas() {
    // Copies the queue, so a list taken earlier doesn't change when later steps add reports.
    const auto& q = game::net::PlayerProgressManager::Instance().pendingDeltas();
    return {q.begin(), q.end()};
  }
  static int Unlock(int id) {
    return PlayerPrefs::GetInt(PlayerPrefsKeys::GetMathSelUnlockKey(id), 1);
  }

  std::int64_t now = kNow;
  game::frame::testing::FixtureCatalog catalog;
};

// Traces map level 101 with its three tasks. Sub-level 1 at unlock 1 moves it to 2, and at unlock
// 2 it is a replay that changes nothing. Sub-level 2 at unlock 1 lies past the stored frontier and
// moves it to 3. Sub-level 3 is the last and leaves 3.
TEST_F(Completion, ASubLevelUnlocksTheNextOnlyWhenItIsTheFrontierAndNotTheLast) {
  struct Case {
    int sub, unlockBefore, unlockAfter;
  } cases[] = {{1, 1, 2}, {1, 2, 2}, {2, 1, 3}, {3, 3, 3}};
  for (const auto& c : cases) {
    Choose(0, 101, c.sub, c.unlockBefore);
    MathGameCompletion::TryUnlockNextSubLevel();
    EXPECT_EQ(Unlock(101), c.unlockAfter) << "sub-level " << c.sub << " at " << c.unlockBefore;
  }
  EXPECT_TRUE(h_.LogContains("[MathGameManager] 解锁子关卡: MapLevels.id=101, 子关卡 2/3"));
}

TEST_F(Completion, StarsCountTheSubLevelJustFinished) {
  struct Case {
    int stage, id, sub, unlockBefore, stars;
    const char* logged;
  } cases[] = {
      {0, 101, 1, 1, 1, "子关卡进度=1/3 (33%), 星星数=1"},
      {0, 101, 2, 2, 2, "子关卡进度=2/3 (67%), 星星数=2"},
      {0, 101, 3, 3, 3, "子关卡进度=3/3 (100%), 星星数=3"},
      {1, 102, 1, 1, 3, "子关卡进度=1/1 (100%), 星星数=3"},
      {2, 103, 1, 1, 3, nullptr},  // not a math level
      {4, 0, 0, 0, 3, nullptr},    // no map level 5 on the map
  };
  for (const auto& c : cases) {
    Choose(c.stage, c.id, c.sub, c.unlockBefore);
    // Runs first, as in SaveCompletionProgress. Sub-level 2 raises the unlock to 3, so 3 - 1 = 2
    // count as finished. Sub-level 3 leaves the unlock at 3, and only the number just played lifts
    // the count from 2 to 3.
    MathGameCompletion::TryUnlockNextSubLevel();
    EXPECT_EQ(MathGameCompletion::CalculateStarsBySubLevelProgress(0, c.stage), c.stars)
        << c.id << "/" << c.sub;
    if (c.logged) EXPECT_TRUE(h_.LogContains(c.logged)) << c.logged;
  }
  // Stage index 4 asks for level 5, which the table lacks, so its three stars come with a warning.
  EXPECT_TRUE(h_.LogContains("[MathGameManager] 无法找到 map_id=1, level=5 的 MapLevels 配置",
                             engine::LogLevel::Warning));
}

// Finishing the first of three sub-levels earns one star. An old 3 beats it and keeps its 40
// points, an old -1 loses to it, and the unreadable points "x" become 0.
TEST_F(Completion, TheBetterOfOldAndNewStarsAndTheOldPointsAreKeptAndReported) {
  struct Case {
    const char* before;
    const char* after;
    std::uint32_t stars, score;
  } cases[] = {{"1#3#40", "1#3#40", 3, 40}, {"1#-1#0", "1#1#0", 1, 0}, {"1#0#x", "1#1#0", 1, 0}};
  for (const auto& c : cases) {
    StagesParser::allLevels[0] = c.before;
    // The case before has raised the unlock to 2; without the key each case starts from 1 again.
    PlayerPrefs::DeleteKey(PlayerPrefsKeys::GetMathSelUnlockKey(101));
    // Unsent results for one level merge: each case reads its own report.
    if (auto* manager = engine::GameObject::Find("__PlayerProgressManager"))
      engine::DestroyImmediate(manager);
    // The queue is kept in the store too, so destroying the manager alone would leave the old
    // reports there.
    PlayerPrefs::DeleteKey(PlayerPrefsKeys::PLAYER_PROGRESS_PENDING_DELTAS);
    Choose(0, 101, 1);
    Finish();
    EXPECT_EQ(StagesParser::allLevels[0], c.after) << c.before;
    EXPECT_EQ(PlayerPrefs::GetString("AllLevels").substr(0, std::string(c.after).size()), c.after);
    const auto deltas = Deltas();
    // An assertion rather than an expectation, because back() on an empty list below would be
    // undefined behaviour.
    ASSERT_EQ(deltas.size(), 1u);
    const auto& done = deltas.back().level_completes(0);
    // The lesson's report carries the map level row in map_id and the sub-level in level_id.
    EXPECT_EQ(done.map_id(), 101u);
    EXPECT_EQ(done.level_id(), 1u);
    EXPECT_EQ(done.stars(), c.stars);
    EXPECT_EQ(done.score(), c.score);
    EXPECT_EQ(done.time_ms(), 7000u);
    EXPECT_EQ(done.played_at(), static_cast<std::uint64_t>(kNow));
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsKeys::GetTrenutniNivoNaOstrvuKey(0)), 1);
  EXPECT_TRUE(
      h_.LogContains("[MathGameManager] 已上报关卡进度到服务器: MapLevelsId=101, SubLevel=1, "
                     "Stars=3, Score=40, TimeS=7"));
}

// Without a chosen id the sub-level unlock and the report both return early. Level 1 still belongs
// to row 101, whose unlock defaults to 1, so 1 - 1 = 0 sub-levels count as finished and 0 stars
// replace the locked -1.
TEST_F(Completion, ALessonWithoutAChosenMapLevelWritesItsEntryAndReportsNothing) {
  StagesParser::allLevels[0] = "1#-1#0";
  Choose(0, 0, 0);
  Finish();
  EXPECT_EQ(StagesParser::allLevels[0], "1#0#0");  // nothing finished on the map level yet
  EXPECT_TRUE(Deltas().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefsKeys::GetMathSelUnlockKey(101)));
  // The end check gives false without an id, so the second level stays locked.
  EXPECT_EQ(StagesParser::allLevels[1].substr(0, 5), "2#-1#");
  EXPECT_TRUE(
      h_.LogContains("[MathGameManager] 无法获取 MapLevels.id，无法判断是否为最后一个子关卡",
                     engine::LogLevel::Warning));
}

// Each case writes the next level's entry itself and sets the stored unlock to the sub-level being
// finished. Stage index 19 is above 20 - 2 = 18, so entry 21, the first of the next island, stays
// locked although sub-level 1 is the last of its map level.
TEST_F(Completion, TheLastSubLevelOpensTheNextMapLevelOnceAndNothingPastTheIsland) {
  struct Case {
    int stage, id, sub;
    const char* nextBefore;
    const char* nextAfter;
    int unlockReports;
  } cases[] = {
      {11, 112, 3, "13#-1#0", "13#0#0", 1},   // opened and reported as level 13
      {11, 112, 3, "13#2#50", "13#2#50", 0},  // already open
      {11, 112, 2, "13#-1#0", "13#-1#0", 0},  // not the last sub-level
      {19, 120, 1, "21#-1#0", "21#-1#0", 0},  // the island's 20th level
  };
  for (const auto& c : cases) {
    const int next = c.stage + 1;
    StagesParser::allLevels[next] = c.nextBefore;
    // Reports of earlier cases stay in the queue, so only the ones past this length are searched
    // for unlocks.
    const std::size_t before = Deltas().size();
    Choose(c.stage, c.id, c.sub, c.sub);
    Finish();
    EXPECT_EQ(StagesParser::allLevels[next], c.nextAfter) << c.nextBefore;
    std::vector<std::uint32_t> unlocked;
    const auto deltas = Deltas();
    for (std::size_t i = before; i < deltas.size(); ++i)
      for (auto id : deltas[i].unlock_map_ids()) unlocked.push_back(id);
    EXPECT_EQ(static_cast<int>(unlocked.size()), c.unlockReports) << c.nextBefore;
    if (c.unlockReports) {
      EXPECT_EQ(unlocked[0], 13u);
      // Stage index 11 plus 2 gives 13, counted from 1. The stars array below counts from 0, so
      // the same level is index 12.
      EXPECT_EQ(StagesParser::zadnjiOtkljucanNivo, 13);
      EXPECT_EQ(StagesParser::StarsPoNivoima[12], 0);
      // The underscores separate entries in the stored list. Including them rules out a match
      // inside another entry, such as "113#0#0".
      EXPECT_NE(PlayerPrefs::GetString("AllLevels").find("_13#0#0_"), std::string::npos);
    }
  }
  EXPECT_TRUE(h_.LogContains("[MathGameManager] 下一关已解锁，跳过。"));
}

// Row 103 isn't of type 1 and has no tasks, so sub-level 1 is the end and earns three stars. That
// in turn opens level 4.
TEST_F(Completion, ADirectLessonWithoutTaskRowsIsItsMapLevelsEnd) {
  StagesParser::allLevels[3] = "4#-1#0";
  Choose(2, 103, 1);
  EXPECT_TRUE(MathGameCompletion::IsCurrentSubLevelEnd());
  Finish();
  EXPECT_EQ(StagesParser::allLevels[3], "4#0#0");
  EXPECT_EQ(StagesParser::allLevels[2], "3#3#0");
  // A math level's sub-level still needs its task row.
  Choose(1, 102, 2);
  // Row 102 has a task for sub-level 1 only, so the search for 2 finds nothing and the answer is
  // false.
  EXPECT_FALSE(MathGameCompletion::IsCurrentSubLevelEnd());
}

TEST_F(Completion, TheFirstFinishTimeIsWrittenOnce) {
  const std::string key = std::string(MathGameCompletion::kFinishTimePrefix) + "102";
  Choose(1, 102, 1);
  Finish();
  EXPECT_EQ(PlayerPrefs::GetString(key, ""), std::to_string(kNow));
  // Ten minutes pass on the test's clock, so an overwritten time would differ from the first one.
  now += 600;
  Finish();
  EXPECT_EQ(PlayerPrefs::GetString(key, ""), std::to_string(kNow));
  EXPECT_TRUE(h_.LogContains("[MathGameManager] 关卡完成时间已存在，跳过更新: MapLevelsId=102"));
  Choose(1, 101, 2);  // not a last sub-level: no time for 101
  Finish();
  EXPECT_FALSE(PlayerPrefs::HasKey(std::string(MathGameCompletion::kFinishTimePrefix) + "101"));
}

// Islands 0 to 2 take their scene from the table, and island 0 passes over the card world's row
// because of its world_type. Island 3 has scene type 2 and islands 4 and 5 have no row, so the
// fallback names theirs. Index 6 is out of range and gets the first map.
TEST_F(Completion, TheIslandMapSceneComesFromItsOwnRowElseFromTheIslandIndex) {
  const char* expected[] = {"Isle A",          "Isle B",      "Isle C",        "_Mapa 4 Temple",
                            "_Mapa 5 Volcano", "_Mapa 6 Ice", "_Mapa 1 Banana"};
  for (int island = 0; island < 7; ++island) {
    StagesParser::currSetIndex = island;
    std::string scene = MathGameCompletion::ResolveCurrentWorldMapScene();
    // The same step as in ReturnToLevelMap, done here without opening a scene.
    if (scene.empty()) scene = MathGameCompletion::FallbackMapScene(island);
    EXPECT_EQ(scene, expected[island]) << island;
  }
  EXPECT_TRUE(h_.LogContains("查询到配置但scene_type=2（外部URL），返回空字符串"));

  // A table not loaded yet: the fallback now, a load for the next press.
  auto& config = game::frame::ConfigManager::Instance();
  config.ReleaseConfig<Configs::MapAll>();
  StagesParser::currSetIndex = 1;
  EXPECT_EQ(MathGameCompletion::ResolveCurrentWorldMapScene(), "");
  // The look-up that returned empty has itself started the load; five rows mean that the table is
  // back.
  ASSERT_TRUE(
      h_.RunUntil([&] { return config.GetAllObjects<Configs::MapAll>().size() == 5; }, 2.0));
  EXPECT_EQ(MathGameCompletion::ResolveCurrentWorldMapScene(), "Isle B");
}

}  // namespace
}  // namespace MathGame::Core

namespace MathGame::Core {
namespace {

// What a restart would find of one completion: the keys it writes, and the
// reports queued for the server.
std::string OnDevice(const std::filesystem::path& data) {
  // A second store opened on the same folder reads what was written there, not what PlayerPrefs
  // holds in memory.
  engine::KeyValueStore stored(data);
  // With exceptions switched off, broken text gives a value that is not an array, and this is
  // counted as 0 reports below.
  auto queued = nlohmann::json::parse(
      stored.GetString(PlayerPrefsKeys::PLAYER_PROGRESS_PENDING_DELTAS, "[]"), nullptr, false);
  // The defaults -1 and "never" are not values a completion writes, so an absent key can't be
  // taken for a stored one.
  return stored.GetString("AllLevels") + " | island " +
         std::to_string(stored.GetInt("TrenutniNivoNaOstrvu0", -1)) + " | finished " +
         stored.GetString("MapLevel_FinishTime_112", "never") + " | sub-level " +
         std::to_string(stored.GetInt("MathSel_Unlock_112", 1)) + " | reports " +
         std::to_string(queued.is_array() ? queued.size() : 0);
}

// The last sub-level of level 12, killed at each commit boundary of its
// completion: the device holds the whole result (stars, level 13 open, the
// finish time and the three reports) or none of it, and the child plays again.
TEST_F(Completion, AKillAtAnyCommitOfACompletionLeavesAllOfItOrNone) {
  using game::frame::testing::KillAtCommit;
  // Puts memory and store back to the moment before the last sub-level is finished and returns
  // that state as text. The manager goes first, so its queue doesn't carry reports into the next
  // run.
  auto reset = [] {
    engine::GameObject* manager = engine::GameObject::Find("__PlayerProgressManager");
    if (manager) engine::DestroyImmediate(manager);
    StagesParser::allLevels[11] = "12#1#0";
    StagesParser::allLevels[12] = "13#-1#0";
    // The list is set in both places because the completion works on the one in memory, while
    // OnDevice reads the stored one.
    PlayerPrefs::SetString("AllLevels", StagesParser::JoinAllLevels());
    PlayerPrefs::DeleteKey("MapLevel_FinishTime_112");
    PlayerPrefs::DeleteKey("TrenutniNivoNaOstrvu0");
    PlayerPrefs::DeleteKey(PlayerPrefsKeys::PLAYER_PROGRESS_PENDING_DELTAS);
    // The unlock is already 3 of 3, so the completion leaves it alone and the text shows sub-level
    // 3 before and after.
    Choose(11, 112, 3, 3);
    PlayerPrefs::Save();
    return OnDevice(engine::SystemInfo::persistentDataPath());
  };
  auto complete = [this] {
    MathGameCompletion::Complete(now - 7, [](const auto& result) {
      MathGameCompletion::ReportFinishedMapLevel(result);  // as the popup does
    });
  };
  const std::string none = reset();
  // With 0 the completion runs to its end, and the returned number of commits sets the range of
  // the loop below.
  const int commits = KillAtCommit::Run(0, complete);
  const std::string all = OnDevice(engine::SystemInfo::persistentDataPath());
  EXPECT_NE(all.find("_12#3#0_13#0#0_"), std::string::npos) << all;
  EXPECT_NE(all.find("finished 1767225600"), std::string::npos) << all;
  // The three are the lesson's own report, the unlock of level 13 and the finished map level
  // reported through `show`.
  EXPECT_NE(all.find("reports 3"), std::string::npos) << all;
  // The steps call Save several times, so a count of 1 shows that Complete's batch gathers them.
  EXPECT_EQ(commits, 1);
  for (int k = 1; k <= commits; ++k) {
    SCOPED_TRACE("killed at commit " + std::to_string(k));
    EXPECT_EQ(reset(), none);
    KillAtCommit::Run(k, complete);
    const std::string found = OnDevice(engine::SystemInfo::persistentDataPath());
    // Both states are accepted, since a kill at the commit may fall before or after it takes hold;
    // a mixture of the two fails.
    EXPECT_TRUE(found == none || found == all) << found;
  }
}

}  // namespace
}  // namespace MathGame::Core
