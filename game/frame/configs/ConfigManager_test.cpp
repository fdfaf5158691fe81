// The configuration tables against fixture catalogues: the three places a
// table is found, the error text of each failing stage, broken files beside
// good ones, the lookups and their matching rule, reloads, and the game's own
// tables.
#include "game/frame/configs/ConfigManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/testing/Harness.h"
#include "game/frame/configs/EventLog.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/ListSample.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/MapSample.h"
#include "game/frame/configs/QuestionKidBoss.h"
#include "game/frame/configs/StoryBook.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/configs/TargetMap.h"
#include "game/frame/testing/FixtureCatalog.h"

using engine::LogLevel;
using game::frame::ConfigManager;
using game::frame::testing::FixtureCatalog;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// In the order of ConfigTypeMap, which ResolvesKeysFromTheTableCatalogue compares index by index.
// The first test also splits this list by position, so reordering it changes which table is found
// by which route.
const std::vector<std::string> kTables = {
    "MapSample", "ListSample", "AudioRes",  "ImageRes",      "LevelTask", "MapLevels", "MapAll",
    "PrefabRes", "StoryGuide", "StoryBook", "StoryBookPage", "TargetMap", "WordAudio", "EventLog"};

// The smallest file that gives one row. ListSample keeps its rows in an array, the others in an
// object keyed by id; the members left out are accepted by the reader.
std::string OneRow(const std::string& table) {
  return table == "ListSample" ? R"({"mDataList": [{"ListID": 1}]})"
                               : R"({"mDataMap": {"1": {"id": 1}}})";
}
std::string KeyOf(const std::string& table) { return "Assets/Configs/" + table + ".json"; }

// Counts the error lines among the recent log entries. An empty fragment is found in any text, so
// "" counts all errors.
int ErrorLinesContaining(std::string_view fragment) {
  int n = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// A fresh engine with a blank first scene, and a catalogue to fill.
struct World {
  World() {
    h.RegisterScene("Blank", 0, [](engine::Scene&) {});
    h.Launch();
  }
  // Looked up on each call and not stored, because the manager is made on first use and needs the
  // engine that the constructor launches.
  ConfigManager& config() { return ConfigManager::Instance(); }
  // Loads T and steps until its one callback has answered.
  template <class T>
  std::shared_ptr<const T> Load(std::string* error = nullptr) {
    std::shared_ptr<const T> table;
    // Both callbacks raise the same counter, so an answer through both of them shows up as 2.
    int calls = 0;
    config().GetOrLoadConfigAsync<T>(
        [&](std::shared_ptr<const T> t) {
          ++calls;
          table = t;
        },
        [&](const std::string& e) {
          ++calls;
          if (error) *error = e;
        });
    EXPECT_TRUE(h.RunUntil([&] { return calls > 0; }, 2.0));
    // The extra steps give a second, unwanted answer time to arrive before the count is checked.
    h.Step(3);
    EXPECT_EQ(calls, 1);
    return table;
  }
  // The callback keeps the pointer, so the counter must outlive the steps a test takes afterwards
  // to look for a second completion.
  bool Preload(int* completions) {
    config().PreloadAllConfigsAsync([completions] { ++*completions; });
    return h.RunUntil([&] { return *completions > 0; }, 3.0);
  }

  // Declared before the fixture, so it is built first and destroyed last.
  engine::testing::Harness h;
  FixtureCatalog fixture;
};

// Files five tables under each of the first two routes and the last four under the label: indexes
// 0 to 4 by asset key, 5 to 9 by short name, 10 to 13 by label. One preload must find them all.
TEST(ConfigManager, FindsEveryTableByAssetKeyByShortNameOrByLabel) {
  World w;
  for (std::size_t i = 0; i < kTables.size(); ++i) {
    const std::string& t = kTables[i];
    if (i < 5)
      w.fixture.Text(KeyOf(t), OneRow(t));
    else if (i < 10)
      w.fixture.Text(t, OneRow(t));  // filed under its short name only
    else
      w.fixture.Text("Tables/part" + std::to_string(i), OneRow(t), {"ConfigTable"}, t);
  }
  w.fixture.Install();

  int completions = 0;
  ASSERT_TRUE(w.Preload(&completions));
  w.h.Step(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ErrorLinesContaining("加载配置表"), 0);
  // MapSample and ListSample stand for the asset key and for both row layouts, MapAll (index 6)
  // for the short name and EventLog (index 13, filed as "Tables/part13") for the label.
  EXPECT_EQ(w.config().GetAllObjects<Configs::MapSample>().size(), 1u);
  EXPECT_EQ(w.config().GetAllObjects<Configs::ListSample>().size(), 1u);
  EXPECT_EQ(w.config().GetAllObjects<Configs::MapAll>().size(), 1u);
  EXPECT_EQ(w.config().GetAllObjects<Configs::EventLog>().size(), 1u);

  // Everything cached: the preload ends inside the call.
  int again = 0;
  w.config().PreloadAllConfigsAsync([&] { ++again; });
  EXPECT_EQ(again, 1);
}

// Each case arranges a catalogue in which the load ends at a different stage and compares the
// whole message. The texts are built in several nested callbacks, so a change to one wrapper shows
// here.
TEST(ConfigManager, EachFailingStageHasItsOwnText) {
  using Load = std::function<std::string(World&)>;
  auto loadMapAll = [](World& w) {
    std::string error;
    EXPECT_EQ(w.Load<Configs::MapAll>(&error), nullptr);
    // Get only looks in the cache, so null here proves that the failed load stored nothing.
    EXPECT_EQ(w.config().Get<Configs::MapAll>(), nullptr);  // nothing cached
    return error;
  };
  struct Case {
    const char* name;
    std::function<void(FixtureCatalog&)> files;
    Load load;
    std::string text;  // exact, or the start when `prefixOnly`
    bool prefixOnly = false;
  };
  // The common start of the messages once both keys have missed. The quoted reason belongs to the
  // short name, the second attempt; what follows it comes from the label stage.
  const std::string tried =
      "配置加载失败: MapAll. 尝试key=\"Assets/Configs/MapAll.json\"、回退key=\"MapAll\"及"
      "label=\"ConfigTable\"均未找到。原因: 加载Addressable资源失败: MapAll; LabelFallback: ";
  // The first two cases differ in what the label delivers: in the first some assets arrive but
  // none is named MapAll, in the second none arrive and the label load itself fails.
  const Case cases[] = {
      {"no file under any name",
       [](FixtureCatalog& f) { f.Text(KeyOf("StoryBook"), OneRow("StoryBook")); }, loadMapAll,
       tried + "在label=\"ConfigTable\"下未找到名称匹配的配置文件: MapAll"},
      {"nothing under the label", [](FixtureCatalog& f) { f.Text("Notes", "x", {"Misc"}); },
       loadMapAll,
       tried + "按label加载失败: 通过label批量加载Addressable资源失败: ConfigTable. No text asset "
               "found for \"ConfigTable\""},
      {"the label's file does not parse",
       [](FixtureCatalog& f) { f.Text("Tables/a", "[1]", {"ConfigTable"}, "MapAll"); }, loadMapAll,
       tried + "配置反序列化失败: MapAll, 错误: expected a JSON object, found array [1]"},
      {"the asset key's file does not parse",
       [](FixtureCatalog& f) { f.Text(KeyOf("MapAll"), "{oops"); }, loadMapAll,
       "配置反序列化失败: MapAll, 错误: [json.exception.parse_error.101]", true},
      {"a member of the wrong type",
       [](FixtureCatalog& f) {
         // Filed under the short name, so the first key misses and the second finds it. The
         // message has no list of tried keys, because a parse failure ends the load without going
         // on to the label.
         f.Text("MapAll", R"({"mDataMap": {"1": {"id": 1, "world_index": "1"}}})");
       },
       loadMapAll,
       "配置反序列化失败: MapAll, 错误: mDataMap[\"1\"].world_index: expected an integer, found "
       "string \"1\""},
      {"a table without catalogue entry",
       [](FixtureCatalog& f) { f.Text(KeyOf("MapAll"), OneRow("MapAll")); },
       [](World& w) {
         std::string error;
         // Its resolved key equals its short name, so the short name is not asked for twice and
         // the message lists a single key.
         EXPECT_EQ(w.Load<Configs::QuestionKidBoss>(&error), nullptr);
         return error;
       },
       "配置加载失败: QuestionKidBoss. key=\"QuestionKidBoss\" 未找到；LabelFallback: "
       "在label=\"ConfigTable\"下未找到名称匹配的配置文件: QuestionKidBoss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps the cache, the catalogue and the files of one case out of the
    // next.
    World w;
    c.files(w.fixture);
    w.fixture.Install();
    std::string error = c.load(w);
    // After the error code the message goes on in the JSON library's own wording, which the test
    // does not pin down.
    if (c.prefixOnly)
      EXPECT_THAT(error, StartsWith(c.text));
    else
      EXPECT_EQ(error, c.text);
    // A load through GetOrLoadConfigAsync also logs the text it hands to the error callback.
    EXPECT_TRUE(w.h.LogContains(error, LogLevel::Error));
  }
}

// Breaks three of the fourteen tables in different ways: MapAll is cut off in mid-object,
// MapLevels has an array where an integer belongs, and LevelTask's file is missing. The rest must
// load as usual.
TEST(ConfigManager, BrokenTablesLeaveTheOthersLoadedAndThePreloadEndsOnce) {
  World w;
  for (const std::string& t : kTables) {
    if (t == "MapAll")
      w.fixture.Text(KeyOf(t), R"({"mDataMap": {"1": )");
    else if (t == "MapLevels")
      w.fixture.Text(KeyOf(t), R"({"mDataMap": {"1": {"id": 1, "map_id": [7]}}})");
    else if (t == "LevelTask")
      w.fixture.Missing(KeyOf(t));
    else
      w.fixture.Text(KeyOf(t), OneRow(t));
  }
  w.fixture.Install();

  int completions = 0;
  ASSERT_TRUE(w.Preload(&completions));
  w.h.Step(10);
  EXPECT_EQ(completions, 1);
  // One line per broken table. The preload turns off Load's own logging, so a failure is not
  // reported twice.
  EXPECT_EQ(ErrorLinesContaining("加载配置表 "), 3);
  EXPECT_TRUE(
      w.h.LogContains("加载配置表 Assets/Configs/MapLevels.json 失败: 配置反序列化失败: "
                      "MapLevels, 错误: mDataMap[\"1\"].map_id: expected an integer",
                      LogLevel::Error));
  // A missing file passes through all the stages, so its text starts with the load failure and not
  // with a parse failure.
  EXPECT_TRUE(
      w.h.LogContains("加载配置表 Assets/Configs/LevelTask.json 失败: 配置加载失败: "
                      "LevelTask.",
                      LogLevel::Error));

  // On a table that is not cached these lookups return empty results; only GetList logs an error
  // as well.
  EXPECT_TRUE(w.config().GetAllObjects<Configs::MapAll>().empty());
  EXPECT_FALSE(w.config().GetFirstByField<Configs::MapLevels>("id", 1));
  EXPECT_TRUE(w.config().GetList<Configs::LevelTask>("map_levels_id", 1).empty());
  EXPECT_TRUE(w.h.LogContains("LevelTask 配置表未加载", LogLevel::Error));
  EXPECT_EQ(w.config().GetAllObjects<Configs::StoryBook>().size(), 1u);
  EXPECT_EQ(w.config().GetAllObjects<Configs::EventLog>().size(), 1u);

  // A later call tries the whole load again.
  w.fixture.Rewrite(KeyOf("MapAll"), OneRow("MapAll"));
  // A failure leaves nothing in the cache, so this request misses there and reads the rewritten
  // file.
  EXPECT_TRUE(w.Load<Configs::MapAll>());
}

// The MapLevels ids stand in the file as 1, 21, 5, 22, 23, so a lookup that sorted the rows by key
// would be noticed.
TEST(ConfigManager, LookupsFollowFileOrderAndMatchOnlyTheSameType) {
  World w;
  w.fixture
      .Text(KeyOf("MapLevels"), R"({"mDataMap": {
        "1": {"id": 1, "map_id": 3, "level": 1},
        "21": {"id": 21, "map_id": 7, "level": 3, "level_title": "三"},
        "5": {"id": 5, "map_id": 2, "level": 1},
        "22": {"id": 22, "map_id": 7, "level": 1, "level_title": "一"},
        "23": {"id": 23, "map_id": 7, "level": 2}}})")
      .Text(KeyOf("StoryBook"), R"({"mDataMap": {
        "1": {"id": 5, "title": "first"}, "5": {"id": 5, "title": "second"}}})")
      .Text(KeyOf("ListSample"), R"({"mDataList": [{"ListID": 2}, {"ListID": 1}, {"ListID": 2}]})")
      .Install();
  auto levels = w.Load<Configs::MapLevels>();
  ASSERT_TRUE(levels);
  ASSERT_TRUE(w.Load<Configs::StoryBook>());
  ASSERT_TRUE(w.Load<Configs::ListSample>());
  ConfigManager& config = w.config();

  // Packs position and id into one number: the match at position 1 with id 22 gives 1 * 100 + 22 =
  // 122. It works while the ids stay below 100.
  auto ids = [](const auto& rows) {
    std::vector<int> out;
    for (const auto& entry : rows) {
      const int position = entry.first;
      const auto& row = entry.second;
      // ListSample rows have ListID where the others have id; the requires test picks the member
      // at compile time.
      if constexpr (requires { row.id; })
        out.push_back(position * 100 + row.id);
      else
        out.push_back(position * 100 + row.ListID);
    }
    return out;
  };
  // Keys are positions among the matches, not row ids.
  EXPECT_THAT(ids(config.GetList<Configs::MapLevels>("map_id", 7)), ElementsAre(21, 122, 223));
  EXPECT_TRUE(config.GetList<Configs::MapLevels>("map_id", "7").empty());
  EXPECT_TRUE(config.GetList<Configs::MapLevels>("level_title", "三").size() == 1);
  // The matches are rows 0 and 2 of the file but get the keys 0 and 1, hence 2 and 102.
  EXPECT_THAT(ids(config.GetList<Configs::ListSample>("ListID", 2)), ElementsAre(2, 102));
  // Must come before the lookups below, which log errors on purpose. Up to here it shows that a
  // lookup without a match is not an error.
  EXPECT_FALSE(engine::Log::Contains("", LogLevel::Error));

  // An unknown field gives an empty result either way, but GetList reports it, under the row
  // type's name, while GetObjectsByField stays silent.
  EXPECT_TRUE(config.GetList<Configs::MapLevels>("map", 7).empty());
  EXPECT_TRUE(w.h.LogContains("MapLevelsData 类型不存在字段: map", LogLevel::Error));
  EXPECT_TRUE(config.GetObjectsByField<Configs::MapLevels>("map", 7).empty());

  // Both books carry id 5, the first of them filed under "1". The field lookup reads the id member
  // and takes the first in file order.
  auto book = config.GetFirstByField<Configs::StoryBook>("id", 5);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->title, "first");  // by the id member, not the member name
  EXPECT_EQ(config.GetObjectsByField<Configs::StoryBook>("id", 5).size(), 2u);
  EXPECT_FALSE(config.GetFirstByField<Configs::StoryBook>("id", "5"));

  EXPECT_EQ(levels->GetData(99), nullptr);
  // GetData goes by the key in the file, unlike the field lookups above.
  ASSERT_TRUE(levels->GetData(22));
  EXPECT_EQ(levels->GetData(22)->level_title, "一");
  EXPECT_EQ(config.GetAllObjects<Configs::MapLevels>().size(), 5u);

  // The data set is the table's own rows.
  auto rows = config.GetDataSet<Configs::MapLevels>();
  // Comparing addresses proves that no copy was made; the pointer shares the table's ownership.
  EXPECT_EQ(rows.get(), &levels->mDataMap.values());
  // Asking for another table's row type compiles, but yields null and an error in the log.
  EXPECT_EQ((config.GetDataSet<Configs::MapLevels, Configs::StoryBookData>()), nullptr);
  EXPECT_TRUE(w.h.LogContains("MapLevels 配置表结构不兼容（需要 mDataMap 或 mDataList 字段）",
                              LogLevel::Error));

  // Tables not loaded: lookups give nothing and never load.
  EXPECT_EQ(config.Get<Configs::TargetMap>(), nullptr);
  EXPECT_TRUE(w.h.LogContains("配置表未加载: TargetMap，请用GetOrLoadConfigAsync异步加载",
                              LogLevel::Warning));
  EXPECT_TRUE(config.GetAllObjects<Configs::TargetMap>().empty());
  EXPECT_TRUE(config.GetList<Configs::TargetMap>("pid", 0).empty());
  EXPECT_TRUE(w.h.LogContains("TargetMap 配置表未加载", LogLevel::Error));
}

TEST(ConfigManager, CachedTablesArriveInsideTheCallAndOverlappingLoadsEachParse) {
  World w;
  w.fixture.Text(KeyOf("MapAll"), OneRow("MapAll")).Install();
  std::vector<std::shared_ptr<const Configs::MapAll>> got;
  auto keep = [&](std::shared_ptr<const Configs::MapAll> t) { got.push_back(t); };
  // Neither request finds a cached table, because no step runs between them, so each reads and
  // parses for itself.
  w.config().GetOrLoadConfigAsync<Configs::MapAll>(keep);
  w.config().GetOrLoadConfigAsync<Configs::MapAll>(keep);
  EXPECT_TRUE(got.empty());
  ASSERT_TRUE(w.h.RunUntil([&] { return got.size() == 2; }, 1.0));
  // Different addresses mean two separate tables, not one shared result.
  EXPECT_NE(got[0], got[1]);

  w.config().GetOrLoadConfigAsync<Configs::MapAll>(keep);
  ASSERT_EQ(got.size(), 3u);  // inside the call
  EXPECT_EQ(got[2], got[1]);  // the load that finished last stays
  // The table is cached, so this answers inside the call, where an empty callback must be skipped
  // and not invoked.
  w.config().GetOrLoadConfigAsync<Configs::MapAll>(nullptr, nullptr);  // absent callbacks

  w.config().ReleaseAll();
  EXPECT_EQ(w.config().Get<Configs::MapAll>(), nullptr);
}

TEST(ConfigManager, ReloadReadsTheFileAgainWhileHoldersKeepTheOldRows) {
  World w;
  w.fixture.Text(KeyOf("MapAll"), R"({"mDataMap": {"1": {"id": 1, "world_title": "旧"}}})")
      .Install();
  auto old = w.Load<Configs::MapAll>();
  ASSERT_TRUE(old);
  // Changes the file while its table is cached; nothing shows until a reload drops the cached
  // table.
  w.fixture.Rewrite(KeyOf("MapAll"), R"({"mDataMap": {"1": {"id": 1, "world_title": "新"}}})");

  std::shared_ptr<const Configs::MapAll> fresh;
  w.config().ReloadConfigAsync<Configs::MapAll>([&](auto t) { fresh = t; });
  EXPECT_EQ(w.config().Get<Configs::MapAll>(), nullptr);  // released at once
  ASSERT_TRUE(w.h.RunUntil([&] { return fresh != nullptr; }, 1.0));
  // The old table is owned by this pointer as well, so its rows survive both the release and the
  // new load.
  EXPECT_EQ(old->GetData(1)->world_title, "旧");
  EXPECT_EQ(fresh->GetData(1)->world_title, "新");
  EXPECT_EQ(w.config().GetFirstByField<Configs::MapAll>("id", 1)->world_title, "新");

  w.config().ReleaseConfig<Configs::MapAll>();
  EXPECT_EQ(w.config().Get<Configs::MapAll>(), nullptr);
  // Releasing the new table does not touch the old one, which is no longer in the cache.
  EXPECT_EQ(old->mDataMap.size(), 1u);
}

// Through the label every delivered text goes back to the catalogue, the
// matching one and the others, so a later load reads each file again.
TEST(ConfigManager, ReloadThroughTheLabelReadsTheFilesAgain) {
  World w;
  w.fixture
      .Text("Tables/a", R"({"mDataMap": {"1": {"id": 1, "world_title": "旧"}}})", {"ConfigTable"},
            "MapAll")
      .Text("Tables/b", R"({"mDataMap": {"1": {"id": 1, "title": "旧"}}})", {"ConfigTable"},
            "StoryBook")
      .Install();
  // Nothing is filed under the asset key or the short name, so the load reaches the label stage,
  // where the asset name "MapAll" decides and not the key "Tables/a".
  auto old = w.Load<Configs::MapAll>();
  ASSERT_TRUE(old);
  w.fixture.Rewrite("Tables/a", R"({"mDataMap": {"1": {"id": 1, "world_title": "新"}}})");
  w.fixture.Rewrite("Tables/b", R"({"mDataMap": {"1": {"id": 1, "title": "新"}}})");

  std::shared_ptr<const Configs::MapAll> fresh;
  w.config().ReloadConfigAsync<Configs::MapAll>([&](auto t) { fresh = t; });
  ASSERT_TRUE(w.h.RunUntil([&] { return fresh != nullptr; }, 2.0));
  EXPECT_EQ(old->GetData(1)->world_title, "旧");
  EXPECT_EQ(fresh->GetData(1)->world_title, "新");

  // StoryBook came along with the first load without matching it.
  auto book = w.Load<Configs::StoryBook>();
  ASSERT_TRUE(book);
  // The new text shows that the file that did not match was handed back too; a text still held
  // from the first load would give the old title.
  EXPECT_EQ(book->GetData(1)->title, "新");
}

TEST(ConfigManager, ResolvesKeysFromTheTableCatalogue) {
  const auto& map = ConfigManager::ConfigTypeMap();
  // Asserted first, because the loop below indexes kTables by the catalogue's size.
  ASSERT_EQ(map.size(), kTables.size());
  for (std::size_t i = 0; i < map.size(); ++i) {
    EXPECT_EQ(map[i].table->name, kTables[i]);  // the preload order
    EXPECT_EQ(map[i].assetKey, KeyOf(kTables[i]));
  }
  EXPECT_EQ(ConfigManager::ResolveAddressableKeyForType<Configs::MapAll>(),
            "Assets/Configs/MapAll.json");
  // Without a catalogue entry the short name serves as the key.
  EXPECT_EQ(ConfigManager::ResolveAddressableKeyForType<Configs::QuestionKidBoss>(),
            "QuestionKidBoss");
}

// The game's own tables: all load, and they agree with each other the way
// the maps and lessons read them.
TEST(ConfigManager, TheBuiltInTablesLoadAndAgree) {
  World w;
  engine::AssetCatalog::Current()->SetCatalogFile({});  // content/catalog.json
  int completions = 0;
  ASSERT_TRUE(w.Preload(&completions));
  // The empty fragment counts all error lines, so the built-in tables must load without a single
  // one.
  EXPECT_EQ(ErrorLinesContaining(""), 0);
  ConfigManager& config = w.config();

  std::vector<std::string> islands;
  for (const auto& [position, world] : config.GetList<Configs::MapAll>("world_type", 1)) {
    // Positions start at 0 and world_index at 1, so the six islands must stand in the file in
    // playing order, 1 to 6.
    EXPECT_EQ(world.world_index, position + 1);
    EXPECT_EQ(world.level_count, 20);
    islands.push_back(world.map_scene);
  }
  EXPECT_THAT(islands, ElementsAre("_Mapa 1 Banana", "_Mapa 2 Savanna", "_Mapa 3 Jungle",
                                   "_Mapa 4 Temple", "_Mapa 5 Volcano", "_Mapa 6 Ice"));
  for (const auto& world : config.GetAllObjects<Configs::MapAll>())
    if (world.scene_type == 2) {
      // A missing url becomes an empty text, which fails the check instead of reading an empty
      // optional.
      EXPECT_THAT(world.url.value_or(""), StartsWith("/h5/"));  // a page on the configured site
    }

  auto maps = config.Get<Configs::MapAll>();
  auto levels = config.Get<Configs::MapLevels>();
  auto tasks = config.Get<Configs::LevelTask>();
  auto guides = config.Get<Configs::StoryGuide>();
  ASSERT_TRUE(maps && levels && tasks && guides);
  for (const auto& [id, level] : levels->mDataMap) {
    SCOPED_TRACE(id);
    // GetData searches by the decimal text of the id, so the references followed below only work
    // if key and id agree.
    EXPECT_EQ(id, std::to_string(level.id));
    EXPECT_TRUE(maps->GetData(level.map_id));
    // Zero stands for no neighbour and is skipped; other values must name an existing level. The
    // story ids below follow the same rule.
    for (int neighbour : {level.next_id, level.pre_id})
      if (neighbour != 0) {
        EXPECT_TRUE(levels->GetData(neighbour));
      }
    for (int story : {level.story_id_before, level.story_id_after})
      if (story != 0) {
        EXPECT_TRUE(guides->GetData(story));
      }
    // The tasks that point back at this level. The checks below compare them with the level's own
    // comma-separated list, so the two directions must agree.
    auto own = config.GetList<Configs::LevelTask>("map_levels_id", level.id);
    ASSERT_FALSE(own.empty());
    std::set<std::string> listed;
    for (const std::string& part : engine::Strings::Split(level.task_ids, ',')) listed.insert(part);
    int ends = 0;
    for (const auto& [position, task] : own) {
      EXPECT_TRUE(listed.contains(std::to_string(task.id)));
      // The tasks stand in the file in the order of their level numbers: three tasks must carry 1,
      // 2 and 3.
      EXPECT_EQ(task.level, position + 1);
      EXPECT_THAT(task.content, ::testing::EndsWith(".json"));
      // Sums the end marks. Together with the checks below, exactly one task may be marked, and it
      // must be the last: of three tasks, the one with level 3.
      ends += task.is_end;
      if (task.is_end == 1) {
        EXPECT_EQ(task.level, static_cast<int>(own.size()));
      }
    }
    EXPECT_EQ(ends, 1);
    // Each task was found in the list above; equal sizes then rule out listed ids that have no
    // task.
    EXPECT_EQ(listed.size(), own.size());
  }
  EXPECT_EQ(config.GetObjectsByField<Configs::LevelTask>("content", "lesson_02_count.json").size(),
            1u);

  std::set<std::string> events;
  for (const auto& row : config.GetAllObjects<Configs::EventLog>())
    EXPECT_TRUE(events.insert(row.event_name).second);
  EXPECT_TRUE(events.contains("app_start"));
}

}  // namespace
