// Lesson files, the catalogue and the parameter look-ups, read from a
// temporary resource folder.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"
#include "game/lessons/core/JsonLoader.h"
#include "game/lessons/core/LessonParamUtils.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathLessonConfigResolver.h"

namespace MathGame::Core {
namespace {

// Gives each test a resource folder of its own. The content folder, the resolver's catalogue and
// the log are shared static state, so they are set up before every test, and the folder and
// catalogue are reset after it. A test writes its files first and then asks the resolver, because
// the catalogue is built from what the folder holds at that moment.
class LessonDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(dir_.path());
    MathLessonConfigResolver::Reset();  // the catalogue of this folder
    // The tests search the log for messages, so a line left by an earlier test could satisfy them
    // wrongly.
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::Resources::SetContentDir({});
    // Keeps a later test from seeing a catalogue built from this test's folder.
    MathLessonConfigResolver::Reset();
  }
  void Write(const std::string& path, const std::string& text) { dir_.Write(path, text); }
  static constexpr const char* kCatalog = MathLessonConfigResolver::DefaultCatalogPath;

  engine::testing::TempFolder dir_;
};

// Trailing commas after the last level and pair, and a text that itself
// holds ",}" which must survive.
constexpr const char* kCommaLesson = R"({
  "id": "lesson_commas", "gameType": "CountWithin10", "unknownKey": 7,
  "backgroundMusicVolume": 0.5,
  "levels": [
    {"levelId": "l0", "paramsString": [{"key": "guideText", "value": "a,}b"}, {"key": "n", "value": null},],
     "paramsNumber": [{"key": "count", "value": 1.5},]},
  ],
})";

// One file needs the comma clean-up and the other does not, which tells the two ways of reading
// apart. The unknown key in the first file must do no harm either.
TEST_F(LessonDataTest, ALessonWithTrailingCommasLoadsButTheFolderScanSkipsIt) {
  Write("Configs/lessons/lesson_commas.json", kCommaLesson);
  Write("Configs/lessons/plain.json", R"({"id": "plain", "levels": [{"levelId": "p"}]})");

  std::optional<LessonConfig> lesson;
  ASSERT_TRUE(MathLessonConfigResolver::TryLoadLessonConfig("lesson_commas", lesson, kCatalog));
  ASSERT_EQ(lesson->levels.size(), 1u);
  const LevelConfig* level = &lesson->levels[0];
  EXPECT_EQ(LevelParamUtils::GetString(level, "guideText", ""), "a,}b");
  EXPECT_EQ(LevelParamUtils::GetNumber(level, "count", 0), 1.5f);
  EXPECT_FLOAT_EQ(lesson->backgroundMusicVolume, 0.5f);
  EXPECT_EQ(lesson->gridSpriteScale, 1.0f);  // absent keys keep their defaults
  // The scan parsed the file without clean-up: it logged the failure and
  // built the catalogue from the other file; the id still loaded through the
  // fallback path.
  EXPECT_TRUE(engine::Log::Contains("[MathLessonConfigResolver] 解析课节失败：lesson_commas",
                                    engine::LogLevel::Error));
  EXPECT_TRUE(
      engine::Log::Contains("[JsonLoader] 已加载: Configs/lessons/lesson_commas -> LessonConfig"));
  const MathGameCatalog* catalog = MathLessonConfigResolver::EnsureCatalogLoaded(kCatalog);
  ASSERT_NE(catalog, nullptr);
  ASSERT_EQ(catalog->lessons.size(), 1u);
  EXPECT_EQ(catalog->lessons[0].id, "plain");
}

// Two of the three ids differ only in letter case, so they are separate entries in the list but
// the same key in a look-up. The file names are in another order than the ids, which shows that
// the sort goes by id.
TEST_F(LessonDataTest, TheScanSortsIdsOrdinallyAndLooksThemUpIgnoringCaseLastDuplicateWinning) {
  Write("Configs/lessons/b_lesson.json", R"({"id": "lesson_b", "title": "B"})");
  Write("Configs/lessons/a_lesson.json", R"({"id": "Lesson_A"})");
  Write("Configs/lessons/c_lesson.json", R"({"id": "LESSON_B", "title": "later"})");
  // Valid JSON but without an id, so the scan must leave it out with a warning and carry on.
  Write("Configs/lessons/empty_id.json", R"({"title": "no id"})");

  const MathGameCatalog* catalog = MathLessonConfigResolver::EnsureCatalogLoaded(kCatalog);
  ASSERT_NE(catalog, nullptr);
  std::vector<std::string> ids;
  for (const auto& e : catalog->lessons) ids.push_back(e.id);
  // Ordinal order puts upper case before lower: `E` (69) sorts LESSON_B before Lesson_A with its
  // `e` (101), and the small `l` puts lesson_b last.
  EXPECT_EQ(ids, (std::vector<std::string>{"LESSON_B", "Lesson_A", "lesson_b"}));
  EXPECT_EQ(catalog->lessons[1].title, "Lesson_A");  // an empty title takes the id
  EXPECT_TRUE(engine::Log::Contains("[MathLessonConfigResolver] 跳过无效课节：empty_id",
                                    engine::LogLevel::Warning));

  std::optional<LessonEntry> entry;
  ASSERT_TRUE(MathLessonConfigResolver::TryResolveLessonEntry("lesson_a", entry, kCatalog));
  // The path is made from the file name, not the id, and carries no extension.
  EXPECT_EQ(entry->configPath, "Configs/lessons/a_lesson");
  // Sorted "LESSON_B" (c_lesson) comes before "lesson_b" (b_lesson); the later one wins.
  ASSERT_TRUE(MathLessonConfigResolver::TryResolveLessonEntry("Lesson_B", entry, kCatalog));
  EXPECT_EQ(entry->configPath, "Configs/lessons/b_lesson");
  EXPECT_FALSE(MathLessonConfigResolver::TryResolveLessonEntry("", entry, kCatalog));
}

// Covers both sides of the choice: a catalogue file without lessons gives way to the folder scan,
// while one with entries wins over it and keeps its own order.
TEST_F(LessonDataTest, ACatalogueFileIsUsedAsItIsAndAnEmptyOneCountsAsMissing) {
  Write("Configs/mathgame_catalog.json", R"({"lessons": []})");
  Write("Configs/lessons/x.json", R"({"id": "x"})");
  const MathGameCatalog* catalog = MathLessonConfigResolver::EnsureCatalogLoaded(kCatalog);
  ASSERT_NE(catalog, nullptr);
  ASSERT_EQ(catalog->lessons.size(), 1u);  // built by the scan
  EXPECT_EQ(catalog->lessons[0].configPath, "Configs/lessons/x");

  // Neither id is the file's own `x`, so finding them proves that the list came from the catalogue
  // and not from a scan. The comma before `]` shows that the catalogue file goes through the
  // clean-up as well.
  Write(
      "Configs/mathgame_catalog.json",
      R"({"lessons": [{"id": "z", "configPath": "Configs/lessons/x"}, {"id": "a", "configPath": "Configs/lessons/x"},]})");
  MathLessonConfigResolver::ForceReload(kCatalog);
  // Fetched again because the earlier pointer belonged to the catalogue from before the reload.
  catalog = MathLessonConfigResolver::EnsureCatalogLoaded(kCatalog);
  ASSERT_EQ(catalog->lessons.size(), 2u);
  EXPECT_EQ(catalog->lessons[0].id, "z");  // not sorted
}

// Starts with an empty folder, so there is neither a catalogue file nor a lesson to build one
// from, and both the catalogue and the single lesson must fail with a message.
TEST_F(LessonDataTest, NothingToLoadIsReportedAndTriedAgainLater) {
  EXPECT_EQ(MathLessonConfigResolver::EnsureCatalogLoaded(kCatalog), nullptr);
  EXPECT_TRUE(engine::Log::Contains("[MathLessonConfigResolver] catalog 加载失败",
                                    engine::LogLevel::Error));
  std::optional<LessonConfig> lesson;
  EXPECT_FALSE(MathLessonConfigResolver::TryLoadLessonConfig("missing", lesson, kCatalog));
  EXPECT_TRUE(engine::Log::Contains(
      "[MathLessonConfigResolver] 课节加载失败：missing，已尝试 catalog 与 fallback 路径。"));
  // A lesson added afterwards is found: the failed build was not cached.
  Write("Configs/lessons/late.json", R"({"id": "late"})");
  EXPECT_TRUE(MathLessonConfigResolver::TryLoadLessonConfig("late", lesson, kCatalog));
}

// Tries two ways out of the folder: a path written in a catalogue entry, and an id that climbs
// with `..` when the fallback path is built from it.
TEST_F(LessonDataTest, PathsThatLeaveTheResourceFolderAreRefused) {
  Write("Configs/mathgame_catalog.json",
        R"({"lessons": [{"id": "evil", "configPath": "../outside"}]})");
  std::optional<LessonConfig> lesson;
  EXPECT_FALSE(MathLessonConfigResolver::TryLoadLessonConfig("evil", lesson, kCatalog));
  EXPECT_TRUE(engine::Log::Contains("[JsonLoader] 资源路径越界，已拒绝: ../outside",
                                    engine::LogLevel::Error));
  EXPECT_FALSE(MathLessonConfigResolver::TryLoadLessonConfig("../../etc/passwd", lesson, kCatalog));
}

// The text is well-formed JSON, but `levels` is an object. The error therefore comes from the list
// check during conversion, and the loader must catch it just as it catches a syntax error.
TEST_F(LessonDataTest, ABrokenLessonIsLoggedWithTheParserMessage) {
  Write("Configs/lessons/broken.json", R"({"id": "broken", "levels": {"not": "a list"}})");
  std::optional<LessonConfig> lesson;
  EXPECT_FALSE(JsonLoader::TryLoadFromResources("Configs/lessons/broken", lesson, true));
  // The id had already been read when `levels` threw; a half-filled lesson must not reach the
  // caller.
  EXPECT_FALSE(lesson.has_value());
  EXPECT_TRUE(engine::Log::Contains("[JsonLoader] 解析失败: Configs/lessons/broken\n",
                                    engine::LogLevel::Error));
}

// The fourth row holds an escaped quote: if it were taken for the end of the string, the `,}`
// after it would look like a trailing comma and be damaged.
TEST(TrailingCommas, OnlyCommasOutsideTextsBeforeAClosingBracketGo) {
  struct Case {
    const char* raw;
    const char* clean;
  } cases[] = {
      {R"([1, 2, ])", R"([1, 2 ])"},
      {"{\"a\": 1,\n  }", "{\"a\": 1\n  }"},
      {R"({"t": "x,}", "u": "y, ]",})", R"({"t": "x,}", "u": "y, ]"})"},
      {R"({"t": "q\",}",})", R"({"t": "q\",}"})"},
      {R"([1,2])", R"([1,2])"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonLoader::StripTrailingCommas(c.raw), c.clean) << c.raw;
}

// One level holds null, empty and duplicate values side by side, so each look-up shows a single
// rule: the first pair wins, null or a missing key gives the default, and an empty text counts as
// a value.
TEST(ParamLookups, TypedLookupsTakeTheFirstPairAndFallBackOnEveryAbsence) {
  LevelConfig level;
  level.paramsString = {{"nul", std::nullopt}, {"empty", ""},      {"dup", "first"},
                        {"dup", "second"},     {"list", "a; ;b,"}, {"v1", "1.5"},
                        {"v3", "1;2 3"},       {"vbad", "a,2"},    {"vmany", "1,2,3,4"}};
  level.paramsNumber = {{"n", 2.5f}, {"n", 9}};
  level.paramsBool = {{"b", true}};
  LessonConfig lesson;
  lesson.lessonParamsString = {{"s", "lesson"}};

  EXPECT_EQ(LevelParamUtils::GetString(&level, "nul", "def"), "def");
  EXPECT_EQ(LevelParamUtils::GetString(&level, "empty", "def"), "");
  EXPECT_EQ(LevelParamUtils::GetString(&level, "dup", ""), "first");
  EXPECT_EQ(LevelParamUtils::GetString(&level, "Dup", "none"), "none");  // keys are case-sensitive
  // A null config behaves like one without pairs.
  EXPECT_EQ(LevelParamUtils::GetString(nullptr, "dup", "none"), "none");
  EXPECT_EQ(LevelParamUtils::GetNumber(&level, "n", 0), 2.5f);
  EXPECT_EQ(LevelParamUtils::GetNumber(&level, "missing", 7), 7.0f);
  EXPECT_TRUE(LevelParamUtils::GetBool(&level, "b", false));
  EXPECT_EQ(LessonParamUtils::GetString(&lesson, "s", ""), "lesson");
  // NaN is not equal to itself, so the returned default has to be checked with `isnan`.
  EXPECT_TRUE(std::isnan(LessonParamUtils::GetNumber(nullptr, "s", NAN)));

  // `a; ;b,` is split at both `;` and `,`. The lone space between them is trimmed to an empty text
  // and kept, while the end after the last comma adds no element.
  EXPECT_EQ(LevelParamUtils::GetStringArray(&level, "list"),
            (std::vector<std::string>{"a", "", "b"}));
  // The text given as the third argument does not turn into an element when the key is missing.
  EXPECT_TRUE(LevelParamUtils::GetStringArray(&level, "missing", "ignored").empty());

  // Numbers fill x, y and z in turn: `1.5` leaves y and z at 0, `a,2` reads the bad part as 0 but
  // keeps 2 in second place, and the fourth number of `1,2,3,4` is dropped. The 9, 9, 9 default
  // appears for the missing key, not for bad parts.
  struct V {
    const char* key;
    engine::Vector3 expected;
  } vectors[] = {{"v1", {1.5f, 0, 0}},
                 {"v3", {1, 2, 3}},
                 {"vbad", {0, 2, 0}},
                 {"vmany", {1, 2, 3}},
                 {"missing", {9, 9, 9}}};
  for (const auto& v : vectors)
    EXPECT_EQ(LevelParamUtils::GetVector3(&level, v.key, {9, 9, 9}), v.expected) << v.key;
}

}  // namespace
}  // namespace MathGame::Core
