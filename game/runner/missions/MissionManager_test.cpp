/*
 * Exercises the loading of the mission table and the activation of a level's missions, both
 * observed through class-wide state. Tests that need a scene construct a MissionFixture first,
 * then either let it load given rows or add a MissionManager themselves to start a load from a
 * file or a URL. Results are read through Row, the active flags and StagesParser, whose loaded
 * flag tells a complete load from a broken one. Activation tests call OdrediMisiju for several
 * rows in turn, so state left over from one level would show in the next.
 */
#include "game/runner/missions/MissionManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/missions/testing/MissionFixture.h"
#include "game/runner/run/Manage.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::runner::missions {
namespace {

using frame::StagesParser;
using level::LevelFactory;
using testing::MissionFixture;
using testing::MissionRow;
using testing::Targets;

// The cells carry made-up names, so only their order can place the values. Counting cells from 0,
// the targets fill 0 to 12, the points 13 and the descriptions 14 to 28.
TEST(MissionTable, RowsAreReadByPositionWhateverTheirElementsAreCalled) {
  MissionFixture f;
  Targets t{.baboons = 1,
            .fly_baboons = 2,
            .boomerang_baboons = 3,
            .gorilla = 4,
            .fly_gorilla = 5,
            .koplje_gorilla = 6,
            .diamonds = 7,
            .coins = 8,
            .distance = 9,
            .barrels = 10,
            .red_diamonds = 11,
            .blue_diamonds = 12,
            .green_diamonds = 13,
            .points = 1400};
  std::string row = "<Row level=\"L7\">";
  // Each target differs, so two swapped columns would fail the comparison. The blanks around the
  // numbers check that surrounding space is accepted.
  for (int i = 1; i <= 13; ++i)
    row += "<x" + std::to_string(i) + "> " + std::to_string(i) + " </x" + std::to_string(i) + ">";
  row += "<p>1400</p>";
  // Each text carries its own cell position, so "d22" in the Chinese field shows that cell 22 was
  // read.
  for (int i = 14; i < 29; ++i) row += "<q>d" + std::to_string(i) + "</q>";
  row += "</Row>";
  f.Load({row, MissionRow({.coins = 5})});
  ASSERT_EQ(MissionManager::totalMissions, 2);
  const MissionTemplate* r = MissionManager::Row(0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->level, "L7");
  EXPECT_EQ((std::array{r->baboons, r->fly_baboons, r->boomerang_baboons, r->gorilla,
                        r->fly_gorilla, r->koplje_gorilla, r->diamonds, r->coins, r->distance,
                        r->barrels, r->red_diamonds, r->blue_diamonds, r->green_diamonds}),
            (std::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(r->points, t.points);
  EXPECT_EQ(r->description_en, "d14");
  EXPECT_EQ(r->description_pt_br, "d19");
  EXPECT_EQ(r->description_zh, "d22");
  EXPECT_EQ(r->description_kor, "d28");
  EXPECT_TRUE(StagesParser::stagesLoaded);
  EXPECT_TRUE(f.h.LogContains("path: " + (f.streaming / "Missions.xml").string()));
  EXPECT_FALSE(MissionManager::Row(2));
  EXPECT_FALSE(MissionManager::Row(-1));
}

// Three kinds of damage are tried in the middle of three rows: a missing last cell, a missing
// level attribute and a number with a letter behind it.
TEST(MissionTable, ABadRowEndsTheLoadKeepingTheRowsBeforeIt) {
  const std::string good = MissionRow({.coins = 5});
  std::string shortRow = good;
  // Removes the last description cell, leaving the row one short. If the helper's markup changed
  // and the text were not found, replace would throw instead of quietly testing a good row.
  shortRow.replace(shortRow.rfind("<d>"), std::string("<d></d>").size(), "");
  std::string noLevel = good;
  noLevel.replace(0, std::string("<R level=\"1\">").size(), "<R>");
  std::string notNumber = good;
  // The 8 is the length of "<n>5</n>", so the whole cell is exchanged. "5x" begins with a valid
  // number and must still be refused.
  notNumber.replace(notNumber.find("<n>5</n>"), 8, "<n>5x</n>");
  for (const std::string& bad : {shortRow, noLevel, notNumber}) {
    MissionFixture f;
    f.Load({good, bad, good});
    // The total counts the rows in the document, including the bad one and the one never reached.
    EXPECT_EQ(MissionManager::totalMissions, 3);
    EXPECT_TRUE(MissionManager::Row(0));
    EXPECT_FALSE(MissionManager::Row(1));
    // This row is well formed; it stays empty because the load stopped at the row before it.
    EXPECT_FALSE(MissionManager::Row(2));
    EXPECT_FALSE(StagesParser::stagesLoaded);
    EXPECT_TRUE(f.h.LogContains("row 1", engine::LogLevel::Error));
    // A level without its row runs without missions.
    MissionManager::OdrediMisiju(2, false);
    EXPECT_EQ(MissionManager::NumberOfQuests, 0);
    EXPECT_FALSE(MissionManager::activeCoinsMission);
    EXPECT_TRUE(f.h.LogContains("no mission row for level index 2", engine::LogLevel::Error));
  }
}

// Covers two failures in turn: no file at all, then a file whose elements are never closed.
// Neither may leave rows behind or set the loaded flag.
TEST(MissionTable, AMissingOrBrokenFileLoadsNothing) {
  MissionFixture f;
  engine::GameObject::Create("Loader")->AddComponent<MissionManager>();  // nothing written
  EXPECT_TRUE(MissionManager::missions.empty());
  f.streaming.Write("Missions.xml", "<T><R level=\"1\">");
  engine::GameObject::Create("Again")->AddComponent<MissionManager>();
  EXPECT_TRUE(MissionManager::missions.empty());
  EXPECT_FALSE(StagesParser::stagesLoaded);
  EXPECT_TRUE(f.h.LogContains("does not parse", engine::LogLevel::Error));
}

TEST(MissionTable, AUrlFolderIsReadThroughARequest) {
  engine::testing::LoopbackServer server;
  server.Script("/assets/Missions.xml",
                {.body = testing::MissionTable({MissionRow({.barrels = 4})})});
  MissionFixture f;
  // Points requests at the loopback server's own certificate bundle. The setting outlives the
  // fixture's scene objects, hence the reset at the end.
  engine::Settings::Set("caBundle", server.CaBundlePath());
  MissionManager::streamingAssetsFolder = server.Url("/assets");
  engine::GameObject::Create("Loader")->AddComponent<MissionManager>();
  // The request finishes some time after the component is added, so the loop has to run before the
  // rows can be checked.
  ASSERT_TRUE(engine::testing::RunUntilNetwork(f.h, [] { return StagesParser::stagesLoaded; }));
  ASSERT_TRUE(MissionManager::Row(0));
  EXPECT_EQ(MissionManager::Row(0)->barrels, 4);

  // Rows and flag from the successful load are cleared by hand; otherwise they could be mistaken
  // for a result of the failing one.
  MissionManager::missions.clear();
  StagesParser::stagesLoaded = false;
  MissionManager::streamingAssetsFolder = server.Url("/missing");
  server.Script("/missing/Missions.xml", {.status = 404, .body = "no"});
  engine::GameObject::Create("Again")->AddComponent<MissionManager>();
  // A failed load sets no flag to wait for, so the error message marks its end.
  ASSERT_TRUE(engine::testing::RunUntilNetwork(f.h, [&] {
    return f.h.LogContains("Error reading file from path! ", engine::LogLevel::Error);
  }));
  EXPECT_TRUE(MissionManager::missions.empty());
  EXPECT_FALSE(StagesParser::stagesLoaded);
  engine::Settings::Reset();
}

TEST(MissionTable, TheShippedTableHasAPlayableRowForEveryLevelAndTheBonus) {
  MissionFixture f;
  MissionManager::streamingAssetsFolder =
      (engine::Resources::contentDir() / "StreamingAssets").string();
  engine::GameObject::Create("Loader")->AddComponent<MissionManager>();
  ASSERT_TRUE(StagesParser::stagesLoaded);
  // Six islands of 20 levels make 120 rows, and the bonus level at index 120 makes 121.
  ASSERT_EQ(MissionManager::missions.size(), 121u);
  for (int i = 0; i < 121; ++i) {
    const MissionTemplate* r = MissionManager::Row(i);
    ASSERT_TRUE(r) << i;
    MissionManager::OdrediMisiju(i, true);
    EXPECT_GE(MissionManager::NumberOfQuests, 1) << i;
    EXPECT_LE(MissionManager::NumberOfQuests, 3) << i;
    EXPECT_GT(r->points, 0) << i;
    // One English and one Chinese line per mission (and the boss mark).
    auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n') + 1; };
    // The boss mark takes a line of its own, so a boss level with two missions needs three lines.
    // The flag comes from the activation just above, which must run first.
    long expected = MissionManager::NumberOfQuests + (StagesParser::bossStage ? 1 : 0);
    EXPECT_EQ(lines(r->description_en), expected) << i;
    EXPECT_EQ(lines(r->description_zh), expected) << i;
    // Points must rise within an island but may drop at the start of the next: row 20 is not
    // compared with row 19, and the bonus row is left out.
    if (i % 20 > 0 && i < 120) EXPECT_GT(r->points, MissionManager::Row(i - 1)->points) << i;
  }
  // Samples: the first level asks for coins, each island ends with its boss.
  MissionManager::OdrediMisiju(0, true);
  EXPECT_TRUE(MissionManager::activeCoinsMission);
  EXPECT_EQ(MissionManager::points3Stars, MissionManager::Row(0)->points);
  for (int island = 0; island < 6; ++island) {
    // The last level of each island has index 19, 39 and so on up to 119.
    MissionManager::OdrediMisiju(island * 20 + 19, true);
    EXPECT_TRUE(StagesParser::bossStage) << island;
  }
  MissionManager::OdrediMisiju(4, true);
  EXPECT_FALSE(StagesParser::bossStage);
}

// The rows differ in kinds, points and boss mark, and are activated one after another to show that
// each activation clears the flags of the one before.
TEST(MissionActivation, FlagsQuestsPointsAndBossFollowTheRow) {
  MissionFixture f;
  f.Load({MissionRow({.fly_baboons = 2, .coins = 150, .green_diamonds = 1, .points = 3000}),
          MissionRow({.baboons = -3, .barrels = 5, .points = 900}, "Smash\nBOSS STAGE"),
          MissionRow({.points = 100})});
  MissionManager::OdrediMisiju(0, true);
  EXPECT_TRUE(MissionManager::activeFly_BaboonsMission);
  EXPECT_TRUE(MissionManager::activeCoinsMission);
  EXPECT_TRUE(MissionManager::activeGreenDiamondsMission);
  EXPECT_FALSE(MissionManager::activeBaboonsMission);
  EXPECT_EQ(MissionManager::NumberOfQuests, 3);
  EXPECT_EQ(MissionManager::points3Stars, 3000);
  EXPECT_EQ(MissionManager::currentLevel, 0);
  EXPECT_FALSE(StagesParser::bossStage);

  MissionManager::OdrediMisiju(1, true);  // a negative target is no mission
  EXPECT_FALSE(MissionManager::activeBaboonsMission);
  EXPECT_FALSE(MissionManager::activeCoinsMission);
  EXPECT_TRUE(MissionManager::activeBarrelsMission);
  EXPECT_EQ(MissionManager::NumberOfQuests, 1);
  EXPECT_TRUE(StagesParser::bossStage);

  MissionManager::OdrediMisiju(2, true);  // boss, then an ordinary level
  EXPECT_FALSE(StagesParser::bossStage);
  EXPECT_EQ(MissionManager::NumberOfQuests, 0);
  EXPECT_EQ(MissionManager::points3Stars, 100);
}

// Codes must match whole, underscore included: Chinese is "_ch", so "_zh" gives an empty text, as
// does "en" without its underscore.
TEST(MissionLanguage, EachCodePicksItsDescriptionAndOthersNone) {
  MissionTemplate t;
  t.description_en = "en";
  t.description_pt_br = "br";
  t.description_zh = "zh";
  t.description_ger = "de";
  t.description_tha = "th";
  t.description_kor = "ko";
  struct Case {
    const char* code;
    const char* text;
  } cases[] = {{"_en", "en"}, {"_br", "br"}, {"_ch", "zh"}, {"_de", "de"},
               {"_th", "th"}, {"_ko", "ko"}, {"_zh", ""},   {"en", ""}};
  for (const Case& c : cases) {
    frame::LanguageManager::chosenLanguage = c.code;
    EXPECT_EQ(t.IspisiDescriptionNaIspravnomJeziku(), c.text) << c.code;
  }
  // The chosen language is class-wide and would carry over into later tests.
  frame::LanguageManager::chosenLanguage = "_en";
}

// The mark stands only in the English text; the Chinese one lacks it and "_xx" selects no
// description. The boss flag therefore cannot depend on the text of the chosen language.
TEST(MissionLanguage, ABossLevelIsABossInEveryLanguage) {
  MissionFixture f;
  f.Load({MissionRow({.coins = 10}, "Coins\nBOSS STAGE", "收集金币")});
  for (const char* code : {"_en", "_ch", "_xx"}) {
    frame::LanguageManager::chosenLanguage = code;
    MissionManager::OdrediMisiju(0, true);
    EXPECT_TRUE(StagesParser::bossStage) << code;
  }
}

}  // namespace
}  // namespace game::runner::missions
