// The island map's mission popup as OdrediIkoniceNaMapi fills it, and the
// unlock countdown on an injected clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/WallClock.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/levelmap/MissionPopupScene.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/missions/MissionTimerUpdater.h"
#include "game/runner/missions/testing/MissionFixture.h"

namespace game::runner::missions {
namespace {

using engine::PlayerPrefs;
using testing::MissionRow;

// The injected clock starts here, in Unix seconds. The lock tests give their finish and unlock
// times as offsets from it, so no result depends on the real time.
constexpr std::int64_t kNow = 1'800'000'000;

// Wraps the rows in an object under mDataMap, keyed by id as decimal text, so the row with id 101
// sits at "101". Each row needs an integer id; of two rows with the same id the later would
// replace the earlier.
nlohmann::json MapOf(const nlohmann::json& rows) {
  nlohmann::json map = nlohmann::json::object();
  for (const auto& row : rows) map[std::to_string(row["id"].get<int>())] = row;
  return nlohmann::json{{"mDataMap", map}};
}

// Sets up tables, clock, mission file and popup before each test body runs. Mission rows go by
// list position and MapLevels rows by level on the map, so OdrediMisiju(1, true) pairs the second
// mission row with row 102, level 2.
class MissionPopup : public ::testing::Test {
 protected:
  // With withTables false neither config table is put in the catalog or requested, which leaves
  // the descriptions in Missions.xml as the source of the texts.
  explicit MissionPopup(bool withTables = true) {
    if (withTables)
      catalog
          .Text("Assets/Configs/MapLevels.json",
                MapOf({{{"id", 101}, {"map_id", 7}, {"level", 1}},
                       {{"id", 102},
                        {"map_id", 7},
                        {"level", 2},
                        {"pre_id", 101},
                        {"unlock_time", 3825},
                        {"task_ids", "12, 15;;18 20"}},
                       {{"id", 103},
                        {"map_id", 7},
                        {"level", 3},
                        {"task_ids", "12 15"},
                        {"level_title", "T"}},
                       {{"id", 104}, {"map_id", 7}, {"level", 4}, {"task_ids", "12"}},
                       {{"id", 105},
                        {"map_id", 7},
                        {"level", 5},
                        {"pre_id", 101},
                        {"task_ids", "99,12"}},
                       {{"id", 201}, {"map_id", 8}, {"level", 6}, {"task_ids", "12"}}})
                    .dump())
          .Text("Assets/Configs/LevelTask.json", MapOf({{{"id", 12}, {"task_title", "A"}},
                                                        {{"id", 15}, {"task_title", "B"}},
                                                        {{"id", 18}, {"task_title", "C"}},
                                                        {{"id", 20}, {"task_title", "D"}}})
                                                     .dump());
    catalog.Install();
    h.RegisterScene("Map", 0, [](engine::Scene&) {});
    h.Launch();
    if (withTables) {
      auto& configs = frame::ConfigManager::Instance();
      int loaded = 0;
      configs.GetOrLoadConfigAsync<Configs::MapLevels>([&](auto) { ++loaded; });
      configs.GetOrLoadConfigAsync<Configs::LevelTask>([&](auto) { ++loaded; });
      // Both tables report through callbacks, so frames run until both have answered. A popup
      // filled earlier could miss the titles and show the description lines instead.
      EXPECT_TRUE(h.RunUntil([&] { return loaded == 2; }, 2.0));
    }
    // Selects the rows with map_id 7; row 201 belongs to map 8 and must not supply a title here.
    frame::StagesParser::currentMapId = 7;
    // The lambda reads now at each call, so a test moves time by assigning to it. It captures
    // this, which is why the destructor has to reset the clock source.
    engine::WallClock::SetSource([this] { return engine::WallClock::FromUnixSeconds(now); });
    streaming.Write("Missions.xml",
                    testing::MissionTable({
                        MissionRow({.baboons = 3, .gorilla = 2}, "Line1\nLine2"),
                        MissionRow({.baboons = 1, .gorilla = 1, .coins = 5}, "x\ny\nz"),
                        MissionRow({.baboons = 1, .gorilla = 1}, "d1\nd2"),
                        MissionRow({.gorilla = 1, .fly_gorilla = 1}, "g1\ng2"),
                        MissionRow({.gorilla = 1, .barrels = 1}, "g1\nb2"),
                        MissionRow({.gorilla = 1, .fly_gorilla = 1}, "only one line"),
                    }));
    MissionManager::streamingAssetsFolder = streaming.path().string();
    maps::BuildMissionPopup();
    popup = engine::GameObject::FindWithTag("Mission");
  }
  // The clock source, the folder, the map id and the preferences are shared by the whole process,
  // so they are put back here; otherwise a later test would start with this one's values.
  ~MissionPopup() override {
    engine::WallClock::Reset();
    MissionManager::streamingAssetsFolder.clear();
    frame::StagesParser::currentMapId = 0;
    PlayerPrefs::Close();
    engine::Application::Reset();
  }

  // The path has to name an existing child with a TextMesh, because no step of the chain checks
  // for null.
  std::string TextOf(const std::string& path) const {
    return popup->transform()->Find(path)->gameObject()->GetComponent<engine::TextMesh>()->text;
  }
  // Slots count from 1: slot 2 with "Gorila" reads "Mission Icons/Mission 2/Gorila".
  engine::Renderer* Icon(int slot, const std::string& name) const {
    return popup->transform()
        ->Find("Mission Icons/Mission " + std::to_string(slot) + "/" + name)
        ->gameObject()
        ->GetComponent<engine::Renderer>();
  }
  engine::GameObject* Play() const {
    return popup->transform()->Find("Button_MissionPlay")->gameObject();
  }
  // Level 101 is the pre_id of rows 102 and 105, so this key decides when level 102 opens. The
  // time is stored as decimal text in Unix seconds.
  void FinishedAt(std::int64_t when) {
    PlayerPrefs::SetString("MapLevel_FinishTime_101", std::to_string(when));
  }

  frame::testing::FixtureCatalog catalog;
  engine::testing::Harness h;
  engine::testing::TempFolder streaming;
  std::int64_t now = kNow;
  engine::GameObject* popup = nullptr;
};

class MissionPopupWithoutTables : public MissionPopup {
 protected:
  MissionPopupWithoutTables() : MissionPopup(false) {}
};

// The expected numbers follow index % 20 + 1: 19 gives 20, 20 starts again at 1, and 45 gives 45 -
// 40 + 1 = 6.
TEST_F(MissionPopup, TheLevelNumberCountsWithinItsIsland) {
  ASSERT_TRUE(popup);
  struct Case {
    int index;
    const char* shown;
  } cases[] = {{0, "Level 1"}, {19, "Level 20"}, {20, "Level 1"}, {45, "Level 6"}};
  for (const Case& c : cases) {
    MissionManager::OdrediMisiju(c.index, true);
    EXPECT_EQ(TextOf("Text/Level No"), c.shown) << c.index;
  }
  EXPECT_TRUE(h.LogContains("[MissionUI] Map context -> mapId=7, levelIndexOnMap=6"));
}

// The id list of row 102 mixes commas, semicolons and spaces and has an empty piece between ";;".
// It still yields four ids, of which the three slots take the first three.
TEST_F(MissionPopup, TaskTitlesFillTheSlotsAndTheLevelTitleTakesTheFirst) {
  MissionManager::OdrediMisiju(1, true);  // ids 12, 15, 18, 20: three titles used
  EXPECT_TRUE(h.LogContains("[MissionUI] 使用 LevelTask 配置任务标题，共3条: A | B | C"));
  EXPECT_EQ(TextOf("Text/Mission 1"), "A");
  EXPECT_EQ(TextOf("Text/Mission 2"), "B");
  EXPECT_EQ(TextOf("Text/Mission 3"), "C");
  EXPECT_TRUE(h.LogContains("[MissionUI] Active: Baboons -> slot 1"));
  EXPECT_TRUE(h.LogContains("[MissionUI] Active: Gorilla -> slot 2"));
  EXPECT_TRUE(h.LogContains("[MissionUI] Active: Coins -> slot 3"));
  EXPECT_TRUE(h.LogContains("[MissionUI] Mission2 文本: 'B'"));

  MissionManager::OdrediMisiju(2, true);  // titles A, B and the level title T
  EXPECT_TRUE(h.LogContains("[MissionUI] 强制覆盖 Mission 1 文本为 MapLevels.level_title: T"));
  EXPECT_EQ(TextOf("Text/Mission 1"), "T");
  EXPECT_EQ(TextOf("Text/Mission 2"), "B");
}

TEST_F(MissionPopup, RuleARefillsFromTheDescriptionAndRuleBDoesNot) {
  MissionManager::OdrediMisiju(3, true);  // one title; kinds 4 and 5
  EXPECT_EQ(TextOf("Text/Mission 1"), "A");
  EXPECT_EQ(TextOf("Text/Mission 2"), "g2");
  MissionManager::OdrediMisiju(4, true);  // one title (an id without a row skipped); kinds 4, 10
  EXPECT_EQ(TextOf("Text/Mission 1"), "A");
  EXPECT_EQ(TextOf("Text/Mission 2"), "");
}

// The same popup is filled twice, so an icon left on from the first level would show up in the
// second. Slot 1 changes from baboon to gorilla and must drop the old icon.
TEST_F(MissionPopup, EachSlotShowsTheIconOfItsKindAlone) {
  MissionManager::OdrediMisiju(1, true);
  EXPECT_TRUE(Icon(1, "Babun")->enabled());
  EXPECT_TRUE(Icon(2, "Gorila")->enabled());
  EXPECT_TRUE(Icon(3, "Coin")->enabled());
  MissionManager::OdrediMisiju(3, true);  // gorillas, flying gorillas
  EXPECT_FALSE(Icon(1, "Babun")->enabled());
  EXPECT_TRUE(Icon(1, "Gorila")->enabled());
  EXPECT_FALSE(Icon(2, "Gorila")->enabled());
  EXPECT_TRUE(Icon(2, "Gorila Leteca")->enabled());
  EXPECT_TRUE(Icon(3, "Coin")->enabled());  // a slot it does not fill keeps its icon
}

// Index 0 shows one description line per slot. Index 5 has two missions but a single line, so slot
// 2 is emptied rather than keeping "Line2". Index 90 lies past the six rows and leaves the texts
// as they were.
TEST_F(MissionPopupWithoutTables, WithoutTablesTheDescriptionLinesAreShown) {
  MissionManager::OdrediMisiju(0, true);
  EXPECT_TRUE(
      h.LogContains("[MissionUI] 未获取到 LevelTask 配置任务标题，将回退到 Missions.xml 描述"));
  EXPECT_EQ(TextOf("Text/Mission 1"), "Line1");
  EXPECT_EQ(TextOf("Text/Mission 2"), "Line2");
  MissionManager::OdrediMisiju(5, true);  // one line for two missions
  EXPECT_EQ(TextOf("Text/Mission 1"), "only one line");
  EXPECT_EQ(TextOf("Text/Mission 2"), "");
  MissionManager::OdrediMisiju(90, true);                // no mission row at all
  EXPECT_EQ(TextOf("Text/Mission 1"), "only one line");  // untouched: no active slot
  EXPECT_FALSE(MissionTimerUpdater::LevelLocked());
}

// The finish time is kNow - 100 and the wait 3825 seconds, so 3725 seconds are left, which is 1 h,
// 2 min and 5 s. The test then moves the clock to one second before the end and to the end itself.
TEST_F(MissionPopup, ALockedLevelCountsDownAndUnlocksItselfOnTime) {
  FinishedAt(kNow - 100);  // unlocks at kNow + 3725
  auto* collider = Play()->GetComponent<engine::Collider2D>();
  auto* renderer = Play()->GetComponent<engine::Renderer>();
  engine::TextMesh* label =
      popup->transform()->Find("Text/Mission 2")->gameObject()->GetComponent<engine::TextMesh>();
  // Taken before the activation, because the countdown turns the label red and this colour must
  // come back at the unlock.
  const engine::Color normal = label->color;
  MissionManager::OdrediMisiju(1, true);
  EXPECT_TRUE(h.LogContains("[MissionUI] 关卡锁定中，剩余时间: 3725s"));
  ASSERT_TRUE(MissionTimerUpdater::LevelLocked());
  EXPECT_TRUE(collider->enabled()) << "a tap on it is answered with the locked sound";
  EXPECT_EQ(Play()->tag(), "Untagged");
  EXPECT_EQ(renderer->material().color, engine::Color::gray());
  h.Step();
  EXPECT_EQ(label->text, "01:02:05");
  EXPECT_EQ(label->color, engine::Color::red());

  // One second is left, so the level must still be locked.
  now = kNow + 3724;
  h.Step();
  EXPECT_EQ(label->text, "00:00:01");
  EXPECT_TRUE(MissionTimerUpdater::LevelLocked());
  // Nothing is left now. The next frame's Update unlocks by itself, without the popup being opened
  // again.
  now = kNow + 3725;
  h.Step();
  EXPECT_FALSE(MissionTimerUpdater::LevelLocked());
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(label->color, normal);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(Play()->tag(), "Button");
  EXPECT_EQ(renderer->material().color, engine::Color::white());
}

// Setup reads the tag and colour to restore from the button itself. A second activation therefore
// has to free the button first, or it would record "Untagged" and gray as the originals and the
// button would never recover.
TEST_F(MissionPopup, ReopeningALockedLevelRestoresTheButtonAndArmsAgain) {
  FinishedAt(kNow - 100);
  MissionManager::OdrediMisiju(1, true);
  h.Step();
  MissionManager::OdrediMisiju(1, true);
  auto* timer = popup->GetComponent<MissionTimerUpdater>();
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->originalTag, "Button");
  EXPECT_EQ(timer->originalButtonColor, engine::Color::white());
  // A second timer beside the first would compete for the same label and button.
  EXPECT_EQ(popup->GetComponents<MissionTimerUpdater>().size(), 1u);
  // Another level's popup takes the lock away at once.
  MissionManager::OdrediMisiju(0, true);
  // No frame is stepped in between, so the lock must be gone when the call returns.
  EXPECT_FALSE(MissionTimerUpdater::LevelLocked());
  EXPECT_TRUE(Play()->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(Play()->tag(), "Button");
}

// The lock needs a previous level, a wait and a readable finish time, and the sum must lie after
// now. With a wait of 3825, a finish at kNow - 3825 opens exactly now and is not locked, while
// kNow - 3824 leaves one second and is.
TEST_F(MissionPopup, ALevelIsLockedOnlyWhileItsTimeIsAhead) {
  struct Case {
    const char* name;
    int index;
    std::optional<std::string> finish;
    bool locked;
  } cases[] = {
      {"no previous level", 0, std::to_string(kNow), false},
      {"no unlock time", 4, std::to_string(kNow), false},
      {"previous never completed", 1, std::nullopt, false},
      {"not a number", 1, std::string("soon"), false},
      {"unlocks right now", 1, std::to_string(kNow - 3825), false},
      {"unlocks in a second", 1, std::to_string(kNow - 3824), true},
      // A corrupt save: the sum with the wait has no 64-bit value.
      {"finish at the 64-bit end", 1, std::string("9223372036854775800"), false},
  };
  for (const Case& c : cases) {
    // Clears the value of the case before, so that the case without a finish time really finds
    // none.
    PlayerPrefs::DeleteKey("MapLevel_FinishTime_101");
    if (c.finish) PlayerPrefs::SetString("MapLevel_FinishTime_101", *c.finish);
    MissionManager::OdrediMisiju(c.index, true);
    EXPECT_EQ(MissionTimerUpdater::LevelLocked(), c.locked) << c.name;
  }
  EXPECT_TRUE(engine::Log::Contains(
      "[MissionUI] the stored finish time 9223372036854775800 is out of range",
      engine::LogLevel::Error));
}

// The day part appears from 86400 seconds on, so 86399 is the last value without it. 90061 is one
// day plus 3661 seconds, which gives "1d 01:01:01"; the hours keep two digits after the day part.
TEST(MissionCountdown, TheTimeLeftShowsWholeDays) {
  struct Case {
    std::int64_t seconds;
    const char* shown;
  } cases[] = {{59, "00:00:59"},       {3725, "01:02:05"},     {86399, "23:59:59"},
               {90000, "1d 01:00:00"}, {90061, "1d 01:01:01"}, {3 * 86400, "3d 00:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(MissionTimerUpdater::Format(c.seconds), c.shown);
}

}  // namespace
}  // namespace game::runner::missions
