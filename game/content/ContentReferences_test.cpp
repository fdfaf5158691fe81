// The built-in content read by the game's own loaders: every name a table or
// a lesson gives (scenes, rows, lesson files, pictures, sounds) must resolve,
// or the child meets a dead level, a blank card or a silent button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "game/GameRegistration.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/lessons/core/LessonParamUtils.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameTypes.h"
#include "game/lessons/core/MathLessonConfigResolver.h"
#include "game/lessons/games/CompareHeightLengthGameController.h"
#include "game/media/WebAddressPolicy.h"

namespace {

using game::frame::ConfigManager;
using game::frame::LanguageManager;
using game::frame::StagesParser;
using MathGame::Core::LessonConfig;
using MathGame::Core::LevelConfig;
using MathGame::Core::MathLessonConfigResolver;

// Changing this also needs StarRequirements to return an array of the new length, since the stages
// test stores it in std::array<int, kIslands>.
constexpr int kIslands = 6;
constexpr int kLevelsPerIsland = 20;
const char* const kCatalog = MathLessonConfigResolver::DefaultCatalogPath;

// Splits at any character in separators, trims each piece and drops blank ones. One separator is
// appended to the text so that the last piece is flushed inside the loop as well. For example, "a;
// b;;" split at ";" gives "a" and "b". separators must hold at least one character, because its
// first one is read unconditionally.
std::vector<std::string> Pieces(const std::string& text, std::string_view separators) {
  std::vector<std::string> out;
  std::string piece;
  for (char c : text + separators[0]) {
    if (separators.find(c) == std::string_view::npos) {
      piece += c;
    } else if (!engine::Strings::Trim(piece).empty()) {
      out.push_back(std::string(engine::Strings::Trim(piece)));
      piece.clear();
    } else {
      piece.clear();
    }
  }
  return out;
}

// The real tables, through the configuration service, as the maps read them.
class ContentReferences : public ::testing::Test {
 protected:
  // The game's own registrations come first, then the blank scene, then the launch; the tables are
  // loaded only once the harness is running, because Load waits on it.
  void SetUp() override {
    game::RegisterAll();
    h.RegisterScene("Blank", 0, [](engine::Scene&) {});  // in place of the start-up
    h.Launch();
    mapAll = Load<Configs::MapAll>();
    mapLevels = Load<Configs::MapLevels>();
    levelTask = Load<Configs::LevelTask>();
    storyGuide = Load<Configs::StoryGuide>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference the
    // four tables without checking them again.
    ASSERT_TRUE(mapAll && mapLevels && levelTask && storyGuide);
  }

  // Turns the callback-style load into a plain return value: the harness runs until one of the two
  // callbacks sets done, for at most 3 seconds. The error callback sets it too, so a failed load
  // ends the wait at once. A failure or a timeout is recorded here and a null table returned,
  // which SetUp's assertion then stops on.
  template <class T>
  std::shared_ptr<const T> Load() {
    std::shared_ptr<const T> table;
    std::string error;
    bool done = false;
    ConfigManager::Instance().GetOrLoadConfigAsync<T>(
        [&](std::shared_ptr<const T> t) { table = t, done = true; },
        [&](const std::string& e) { error = e, done = true; });
    EXPECT_TRUE(h.RunUntil([&] { return done; }, 3.0));
    EXPECT_EQ(error, "") << T::Name;
    return table;
  }

  // The islands' rows, in table order.
  std::vector<const Configs::MapAllData*> Islands() const {
    // The pointers refer to rows inside mapAll, so they hold only while the fixture keeps that
    // table.
    std::vector<const Configs::MapAllData*> out;
    for (const auto& [id, row] : mapAll->mDataMap)
      if (row.world_type == 1) out.push_back(&row);
    return out;
  }

  // Takes either a task's content or a bare catalogue id: "lesson_02_count.json" and
  // "lesson_02_count" both look up "lesson_02_count". The resolver's return value is not used; an
  // empty optional is the sign of failure, and callers assert on it before reading the lesson.
  std::optional<LessonConfig> Lesson(const std::string& content) const {
    std::string id = content;
    if (id.ends_with(".json")) id.resize(id.size() - 5);
    std::optional<LessonConfig> lesson;
    MathLessonConfigResolver::TryLoadLessonConfig(id, lesson, kCatalog);
    return lesson;
  }

  // Declared ahead of the tables, so it is destroyed after them.
  engine::testing::Harness h;
  std::shared_ptr<const Configs::MapAll> mapAll;
  std::shared_ptr<const Configs::MapLevels> mapLevels;
  std::shared_ptr<const Configs::LevelTask> levelTask;
  std::shared_ptr<const Configs::StoryGuide> storyGuide;
};

// Rows of world type 1 are islands and are compared by position; the remaining rows are cards,
// checked one by one for picture, page and scene. The sets gathered on the way are compared at the
// end, so a kind of card or a book that vanished from the table is noticed too.
TEST_F(ContentReferences, SixIslandsInOrderOpenRegisteredScenesAndCardsOpenWhatTheyName) {
  const std::vector<const Configs::MapAllData*> islands = Islands();
  ASSERT_EQ(islands.size(), static_cast<std::size_t>(kIslands));
  const char* const scenes[] = {"_Mapa 1 Banana", "_Mapa 2 Savanna", "_Mapa 3 Jungle",
                                "_Mapa 4 Temple", "_Mapa 5 Volcano", "_Mapa 6 Ice"};
  for (int i = 0; i < kIslands; ++i) {
    SCOPED_TRACE(islands[i]->id);
    // World indexes count from 1, while the vector counts from 0: the first island must carry 1
    // and the last 6.
    EXPECT_EQ(islands[i]->world_index, i + 1);
    EXPECT_EQ(islands[i]->map_scene, scenes[i]);
    EXPECT_TRUE(engine::SceneManager::IsRegistered(islands[i]->map_scene));
    EXPECT_EQ(islands[i]->level_count, kLevelsPerIsland);
    EXPECT_FALSE(islands[i]->world_title.empty());
  }
  // The island maps look a world index up as its first row: the islands lead the table.
  EXPECT_EQ((*mapAll->mDataMap.begin()).second.world_type, 1);

  const nlohmann::json catalog = engine::Resources::LoadJson("catalog").value_or(nullptr);
  // Holds only keys whose file both resolves and exists on disk, so the single lookup per card
  // below covers the catalogue entry and the picture file together.
  std::set<std::string> keys;
  for (const auto& entry : catalog.value("entries", nlohmann::json::array()))
    if (engine::Resources::FileFor(entry.value("file", ""), "") &&
        std::filesystem::exists(*engine::Resources::FileFor(entry.value("file", ""), "")))
      keys.insert(entry.value("key", ""));
  std::set<int> cardTypes;
  std::set<std::string> books;
  for (const auto& [id, row] : mapAll->mDataMap) {
    if (row.world_type == 1) continue;
    SCOPED_TRACE(id);
    cardTypes.insert(row.world_type);
    EXPECT_GE(row.world_type, 2);
    EXPECT_LE(row.world_type, 4);
    EXPECT_TRUE(keys.contains(row.level_pic_path)) << row.level_pic_path;
    // A card's page is a path on the configured site: none is shipped, and
    // with one every page a card opens is allowed.
    const bool webPage = row.scene_type == 2 || row.map_scene == "WebView";
    // The two conditions overlap but differ: a row of scene type 2 is exempt from the scene check
    // below, while a "WebView" row of another type must pass the page checks and also name a
    // registered scene.
    if (webPage) {
      // A row without a url becomes an empty string, which fails the prefix check instead of being
      // passed over.
      const std::string url = row.url.value_or("");
      EXPECT_TRUE(url.starts_with("/h5/")) << url;
      EXPECT_EQ(game::media::WebAddressPolicy::Resolve(url), "") << "no site is shipped";
      engine::Settings::Set("webBase", "https://pages.example.org/");
      EXPECT_TRUE(game::media::WebAddressPolicy::IsAllowed(
          game::media::WebAddressPolicy::Resolve(url), "[test]"))
          << url;
      // Put back inside the loop, because the next web row again expects Resolve to give an empty
      // address.
      engine::Settings::Set("webBase", "");
    }
    if (row.scene_type != 2) {
      EXPECT_TRUE(engine::SceneManager::IsRegistered(row.map_scene)) << row.map_scene;
      if (row.map_scene.starts_with("PicStory")) books.insert(row.map_scene);
    }
  }
  // Exact sets rather than a range check: each of the three card types must occur at least once,
  // and each of the three books must have a card that opens it.
  EXPECT_EQ(cardTypes, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(books, (std::set<std::string>{"PicStory", "PicStory2", "PicStory3"}));
}

// Walks island, level number and sub-level task downwards, checking at each step that the child
// points back at its parent. The last loop goes the other way, from the task table to the levels,
// so neither side can hold entries the other does not know.
TEST_F(ContentReferences, EveryIslandHasTwentyChainedLevelsWhoseTasksPointBack) {
  std::map<int, std::vector<const Configs::MapLevelsData*>> byIsland;
  std::set<int> islandIds;
  for (const auto* island : Islands()) islandIds.insert(island->id);
  for (const auto& [id, row] : mapLevels->mDataMap) {
    ASSERT_TRUE(islandIds.contains(row.map_id)) << id;
    byIsland[row.map_id].push_back(&row);
  }
  // The keys were just shown to be island ids, so equal sizes mean that no island is without
  // levels.
  ASSERT_EQ(byIsland.size(), islandIds.size());

  // Shared by all islands, so a task listed by two levels fails even when the levels are on
  // different islands.
  std::set<std::string> listedTasks;
  for (const auto& [mapId, rows] : byIsland) {
    // Exactly twenty rows, together with finding each number from 1 to 20 below, means that no
    // level number occurs twice on an island.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLevelsPerIsland)) << mapId;
    for (int n = 1; n <= kLevelsPerIsland; ++n) {
      // The first row of a level number is the one the island map hands over.
      auto it = std::find_if(rows.begin(), rows.end(), [n](auto* r) { return r->level == n; });
      ASSERT_NE(it, rows.end()) << "map " << mapId << " level " << n;
      const Configs::MapLevelsData& row = **it;
      SCOPED_TRACE(row.id);
      EXPECT_TRUE(row.level_type == 1 || row.level_type == 2);
      // A lesson handed straight from the map carries no sub-level, so its end
      // opens no next level: only an island's last level may be one.
      if (row.level_type != 1) EXPECT_EQ(n, kLevelsPerIsland);
      EXPECT_FALSE(row.level_title.empty());

      // Neighbours: the chain runs 1..20 on its own island.
      EXPECT_EQ(row.pre_id == 0, n == 1);
      EXPECT_EQ(row.next_id == 0, n == kLevelsPerIsland);
      // The lookup also runs for a next_id of 0, but its result is read only when the id is not 0.
      // For level 5 the row found must be level 6 of the same island, and its pre_id must be level
      // 5's id.
      if (const auto* next = mapLevels->GetData(row.next_id); row.next_id != 0) {
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->map_id, mapId);
        EXPECT_EQ(next->level, n + 1);
        EXPECT_EQ(next->pre_id, row.id);
      }
      // Zero or a negative id means no story. The guide table is keyed by text, hence the
      // conversion.
      for (int story : {row.story_id_before, row.story_id_after})
        if (story > 0) EXPECT_TRUE(storyGuide->mDataMap.Contains(std::to_string(story))) << story;

      // Sub-levels 1..N in order, the last one marked; a math level has several,
      // since its stars count the finished ones.
      const std::vector<std::string> ids = Pieces(row.task_ids, ",; \t\r\n");
      ASSERT_FALSE(ids.empty());
      if (row.level_type == 1) EXPECT_GE(ids.size(), 2u);
      // k counts from 0 and sub-levels from 1. Three listed ids must therefore have levels 1, 2, 3
      // and is_end values 0, 0, 1.
      for (std::size_t k = 0; k < ids.size(); ++k) {
        const Configs::LevelTaskData* task = levelTask->mDataMap.Find(ids[k]);
        // Fatal on purpose: the lines after it dereference the task.
        ASSERT_NE(task, nullptr) << ids[k];
        EXPECT_TRUE(listedTasks.insert(ids[k]).second) << ids[k] << " listed twice";
        EXPECT_EQ(task->map_levels_id, row.id) << ids[k];
        EXPECT_EQ(task->level, static_cast<int>(k) + 1) << ids[k];
        EXPECT_EQ(task->is_end, k + 1 == ids.size() ? 1 : 0) << ids[k];
        EXPECT_EQ(task->task_type, 1) << ids[k];
        EXPECT_FALSE(task->task_title.empty()) << ids[k];
      }
    }
  }
  // Catches a task row left behind when its id is taken out of a level's list.
  for (const auto& [id, task] : levelTask->mDataMap)
    EXPECT_TRUE(listedTasks.contains(id)) << "task " << id << " belongs to no level";
}

// What a lesson names in its parameters, checked by the kind of key.
void ExpectResources(const std::string& key, const std::string& value, const std::string& where) {
  // An empty parameter names nothing, so it passes whatever its key.
  if (value.empty()) return;
  // The match is case-sensitive and goes by the key's ending or beginning, so "gridSprite" is
  // taken as a picture. A key that fits none of the kinds, such as "compareTarget", is accepted
  // without a check; a new kind of resource key needs a branch of its own here.
  const bool sprite =
      key.ends_with("Sprite") || key.ends_with("Sprites") || key.starts_with("sprite");
  if (sprite) {
    // A picture value may be a list, split at semicolons or commas; a sound value is taken whole
    // as one path.
    for (const std::string& path : Pieces(value, ";,"))
      EXPECT_TRUE(engine::Resources::LoadSprite(path)) << where << " " << key << ": " << path;
  } else if (key.ends_with("Audio") || key == "backgroundMusic") {
    EXPECT_TRUE(engine::Resources::LoadAudioClip(value)) << where << " " << key << ": " << value;
  } else {
    EXPECT_FALSE(key.starts_with("prefab")) << where << ": no templates are shipped for " << key;
  }
}

// Counts the games would clamp (and log) rather than show as written.
struct Range {
  // A range applies where both the lesson's game type and the parameter's key match, and both ends
  // are allowed.
  const char* game;
  const char* key;
  float min, max;
};
const Range kRanges[] = {
    {"CountWithin10", "count", 0, 10},       {"CountWithin10", "optionSpan", 3, 6},
    {"Recognize1to5", "count", 1, 5},        {"RecognizeZero", "count", 0, 3},
    {"CompareSizeQuantity", "plates", 2, 5}, {"DotClickCount", "targetCount", 1, 10},
    {"DotClickCount", "totalItems", 1, 16},  {"Classify", "itemCount", 1, 12},
    {"DuckPuzzle", "minCount", 1, 10},       {"DecomposeCompose", "num", 1, 10},
};

// A child plays the first island straight through its first levels; the
// later locks are a short pause, never an evening's wait.
TEST_F(ContentReferences, TheFirstIslandLocksNoLevelBeforeTheTenthAndOnlyBrieflyAfter) {
  const int firstIsland = Islands().front()->id;
  // Counts the levels with a wait, so that the limit above it is known to have been tried on at
  // least one of them.
  int locked = 0;
  for (const auto& [id, row] : mapLevels->mDataMap) {
    if (row.map_id != firstIsland) continue;
    SCOPED_TRACE(id);
    // Levels 1 to 9 must have no wait; level 10 is the first that may have one, of up to 300.
    if (row.level < 10) EXPECT_EQ(row.unlock_time, 0);
    EXPECT_LE(row.unlock_time, 5 * 60);
    locked += row.unlock_time > 0;
  }
  EXPECT_GT(locked, 0);
}

// Follows each task to its lesson file and checks the lesson's own resources, then each level's
// parameters, then the rules particular to some games. The game types met on the way are compared
// with the built ones at the end.
TEST_F(ContentReferences, EveryTaskOpensALessonWhosePicturesAndSoundsLoad) {
  std::set<std::string> gameTypes;
  for (const auto& [id, task] : levelTask->mDataMap) {
    SCOPED_TRACE("task " + id + " " + task.content);
    ASSERT_TRUE(task.content.ends_with(".json"));
    std::optional<LessonConfig> lesson = Lesson(task.content);
    ASSERT_TRUE(lesson);
    // The id inside the file must match the name it was found by, so a copied lesson that kept its
    // old id fails.
    EXPECT_EQ(lesson->id + ".json", task.content);
    ASSERT_FALSE(lesson->levels.empty());
    gameTypes.insert(lesson->gameType);

    // The first letter picks the field: b, s, and anything else for failAudio. Another name added
    // to this list needs its own case, or it would read one of these three.
    for (const char* file : {"backgroundMusic", "successAudio", "failAudio"}) {
      const std::string& v = file[0] == 'b'   ? lesson->backgroundMusic
                             : file[0] == 's' ? lesson->successAudio
                                              : lesson->failAudio;
      ExpectResources(file, v, lesson->id);
    }
    ExpectResources("gridSprite", lesson->gridSprite, lesson->id);
    // A parameter with no value is passed on as an empty string, which ExpectResources skips.
    for (const auto& pair : lesson->lessonParamsString)
      ExpectResources(pair.key, pair.value.value_or(""), lesson->id);
    for (const LevelConfig& level : lesson->levels) {
      const std::string where = lesson->id + "/" + level.levelId;
      for (const auto& pair : level.paramsString)
        ExpectResources(pair.key, pair.value.value_or(""), where);
      // Only parameters written in the level are compared; one left out is not checked here, as
      // the game then uses its own default.
      for (const Range& r : kRanges)
        if (lesson->gameType == r.game)
          for (const auto& pair : level.paramsNumber)
            if (pair.key == r.key) {
              EXPECT_GE(pair.value, r.min) << where << " " << r.key;
              EXPECT_LE(pair.value, r.max) << where << " " << r.key;
              // A count of 2.5 lies within a range of 1 to 5 but still fails here.
              EXPECT_EQ(pair.value, std::round(pair.value)) << where << " " << r.key;
            }
      using MathGame::Core::LevelParamUtils;
      // One right answer: equal sides would make both buttons right.
      if (lesson->gameType == "CompareFasterSlower")
        EXPECT_NE(LevelParamUtils::GetNumber(&level, "leftSpeed", 2),
                  LevelParamUtils::GetNumber(&level, "rightSpeed", 3))
            << where;
      // Both weights are raised to at least 0.1 before they are compared, so 0 and 0.05 count as
      // equal and fail. A level that gives neither weight compares 1 with 1.4 and passes.
      if (lesson->gameType == "CompareHeavierLighter")
        EXPECT_NE(std::max(0.1f, LevelParamUtils::GetNumber(&level, "leftWeight", 1)),
                  std::max(0.1f, LevelParamUtils::GetNumber(&level, "rightWeight", 1.4f)))
            << where;
      if (lesson->gameType == "CompareHeightLength") {
        const std::vector<int> units =
            MathGame::Games::CompareHeightLengthGameController::ParseUnits(
                LevelParamUtils::GetString(&level, "units", "3;6;4"));
        ASSERT_GE(units.size(), 2u) << where;
        // Any target other than "shortest", including none, asks for the largest unit.
        const bool shortest = LevelParamUtils::GetString(&level, "compareTarget", "") == "shortest";
        const int best = shortest ? *std::min_element(units.begin(), units.end())
                                  : *std::max_element(units.begin(), units.end());
        // Only the winning value must be unique. Units 5;5;3 pass when the shortest is asked for,
        // and fail otherwise because 5 occurs twice.
        EXPECT_EQ(std::count(units.begin(), units.end(), best), 1) << where;
      }
      if (lesson->gameType == "DotClickCount") {
        const int targets = static_cast<int>(LevelParamUtils::GetNumber(&level, "targetCount", 5));
        // The default depends on the targets: with neither number given there are 5 targets and 7
        // things in all.
        const int total =
            static_cast<int>(LevelParamUtils::GetNumber(&level, "totalItems", targets + 2));
        EXPECT_GE(total, targets) << where;
        // Things past the grid's cells would be drawn over each other (the default grid has ten).
        const std::size_t cells =
            Pieces(LevelParamUtils::GetString(&level, "gridPositions", ""), ";").size();
        // The larger of the two counts is the limit: twelve listed positions allow twelve things,
        // while four or none still allow ten.
        EXPECT_GE(std::max<std::size_t>(cells, 10), static_cast<std::size_t>(total)) << where;
        // The spoken count of every collected target.
        const std::string prefix =
            LevelParamUtils::GetString(&level, "readNumberPrefix", "MathGame/Audio/Numbers/num_");
        // With three targets the clips ending in 1, 2 and 3 must load; the prefix may differ from
        // level to level.
        for (int n = 1; n <= targets; ++n)
          EXPECT_TRUE(engine::Resources::LoadAudioClip(prefix + std::to_string(n)))
              << where << " " << prefix << n;
      }
    }
  }
  // Every mini-game is on the road, and each one the road names is built.
  std::set<std::string> all;
  for (const auto& type : MathGame::Core::MathGameTypes::All()) {
    all.insert(type.key);
    EXPECT_TRUE(type.factory) << type.key;
  }
  // Set equality reports both a built game that no task uses and a lesson whose game type is not
  // built.
  EXPECT_EQ(gameTypes, all);
}

// Compares the catalogue with the lesson folder in both directions, after loading each listed
// lesson through the resolver.
TEST_F(ContentReferences, TheCatalogueListsEveryLessonFileOnceAndTheDefaultLessonExists) {
  const MathGame::Core::MathGameCatalog* catalog =
      MathLessonConfigResolver::EnsureCatalogLoaded(kCatalog);
  ASSERT_NE(catalog, nullptr);
  std::set<std::string> listed;
  for (const auto& entry : catalog->lessons) {
    SCOPED_TRACE(entry.id);
    EXPECT_TRUE(listed.insert(entry.id).second) << "listed twice";
    EXPECT_EQ(entry.configPath,
              std::string(MathLessonConfigResolver::LessonDirectoryPath) + "/" + entry.id);
    std::optional<LessonConfig> lesson = Lesson(entry.id);
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->id, entry.id);
  }
  std::set<std::string> files;
  // Keeps what follows the last slash. A path without one is kept whole, since npos + 1 wraps
  // round to 0.
  for (const std::string& path :
       engine::Resources::ListText(MathLessonConfigResolver::LessonDirectoryPath))
    files.insert(path.substr(path.rfind('/') + 1));
  EXPECT_EQ(files, listed);
  EXPECT_TRUE(listed.contains("lesson_02_count"));
  // Looks at what was logged while the lessons above were loaded, so a parse error fails the test
  // even if the loader returned something.
  EXPECT_FALSE(h.LogContains("[JsonLoader] 解析失败", engine::LogLevel::Error));
}

// Reads the built-in starting string and the XML template side by side, level by level, so the two
// descriptions of a new player's progress cannot drift apart.
TEST_F(ContentReferences, ANewPlayerStartsOnTheFirstLevelAsTheStagesTemplateSays) {
  const std::vector<std::string> entries = Pieces(StagesParser::DefaultAllLevels(), "_");
  // The expected number of entries comes from the islands table: six islands of twenty levels make
  // 120.
  std::size_t levels = 0;
  for (const auto* island : Islands()) levels += static_cast<std::size_t>(island->level_count);
  ASSERT_EQ(entries.size(), levels);

  const std::optional<std::string> xml =
      engine::Resources::LoadText("StreamingAssets/StarsAndStages");
  ASSERT_TRUE(xml);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml->c_str()));
  const std::array<int, kIslands> required = StagesParser::StarRequirements(1);
  int world = 0;
  // Runs on across worlds, as the level numbers in the starting string do: with twenty levels to a
  // world, the second world's first level has index 20 and number 21.
  std::size_t flat = 0;
  for (pugi::xml_node w : doc.document_element().children()) {
    // Fatal, because the next line indexes required with world.
    ASSERT_LT(world, kIslands);
    EXPECT_EQ(w.attribute("req").as_int(-1), required[world]) << "world " << world;
    for (pugi::xml_node level : w.children()) {
      ASSERT_LT(flat, entries.size());
      auto entry = StagesParser::ParseLevelEntry(entries[flat]);
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->number, static_cast<int>(flat) + 1);
      // Only the first level starts with 0 stars; the others start at -1.
      EXPECT_EQ(entry->stars, flat == 0 ? 0 : -1);
      // A level element without text reads as -2, because -1 is a proper value here and would hide
      // the gap.
      EXPECT_EQ(level.text().as_int(-2), entry->stars) << "level " << flat + 1;
      ++flat;
    }
    ++world;
  }
  // The loops alone would pass on a template that ends early; these two totals make sure that it
  // was read to the full length.
  EXPECT_EQ(world, kIslands);
  EXPECT_EQ(flat, entries.size());
}

// Names of the root's children in document order, duplicates included. A missing or unreadable
// file gives an empty list, so callers must check the size before comparing two results.
std::vector<std::string> ElementNames(const std::string& path) {
  std::vector<std::string> names;
  const std::optional<std::string> xml = engine::Resources::LoadText(path);
  pugi::xml_document doc;
  if (xml && doc.load_string(xml->c_str()))
    for (pugi::xml_node n : doc.document_element().children()) names.push_back(n.name());
  return names;
}

TEST_F(ContentReferences, TheChineseTextsAndTipsCoverEveryEnglishOne) {
  const std::string texts(LanguageManager::kTextsPath);
  const std::vector<std::string> english = ElementNames(texts + "_en");
  // Without this floor, two files that failed to load would compare as equal empty lists.
  ASSERT_GE(english.size(), 84u);
  // Order counts as well: a Chinese text moved to another place fails even if no name is missing.
  EXPECT_EQ(ElementNames(texts + "_ch"), english);

  LanguageManager::chosenLanguage = "_ch";
  LanguageManager::RefreshTexts();
  EXPECT_FALSE(h.LogContains("[LanguageManager]", engine::LogLevel::Warning));
  for (const auto& slot : LanguageManager::Texts()) {
    EXPECT_FALSE(slot.field->empty()) << slot.english;
    // Each slot carries the English wording beside its field, so a field still equal to it was not
    // replaced by the refresh.
    EXPECT_NE(*slot.field, slot.english) << "untranslated: " << slot.english;
  }
  EXPECT_EQ(LanguageManager::Play, "开始");
  EXPECT_EQ(LanguageManager::FrozenIsland, "冰雪岛");

  // The tips of both languages show the same pictures.
  std::vector<int> pictures[2];
  int i = 0;
  for (const char* language : {"_en", "_ch"}) {
    LanguageManager::chosenLanguage = language;
    // The tip lists are static. Emptying both before each load makes the count and the pictures
    // below belong to this language alone.
    StagesParser::LoadingPoruke.clear();
    StagesParser::RedniBrojSlike.clear();
    StagesParser::UcitajLoadingPoruke();
    EXPECT_EQ(StagesParser::LoadingPoruke.size(), static_cast<std::size_t>(StagesParser::kTipsRead))
        << language;
    // A copy, since the next round empties the list.
    pictures[i++] = StagesParser::RedniBrojSlike;
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_FALSE(h.LogContains("[StagesParser]", engine::LogLevel::Error));
  // The chosen language outlives this test, so English is put back for the tests that follow in
  // the same process. The checks made after the switch to Chinese are non-fatal, so a failed one
  // does not skip this step.
  LanguageManager::chosenLanguage = "_en";
  LanguageManager::RefreshTexts();
}

}  // namespace
