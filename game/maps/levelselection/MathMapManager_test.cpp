// The level selection as a child meets it: sub-levels laid out from the
// tables in pages of eight with locks, taps that open a lesson, arrows that
// page, and the way back to the map.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/MapScenes.h"
#include "game/maps/levelselection/MathMapManager.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"

namespace game::maps {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;

// The id of the first MapLevels row below: level 3 of map 1, titled "Count to ten".
constexpr int kMapLevel = 101;

// Builds a LevelTask table whose ids join map level and level: 101 and level 7 give 10107. The
// content carries a ".json" ending that the stored lesson id is expected to lose.
std::string Tasks(int count, int mapLevel = kMapLevel) {
  nlohmann::json rows = nlohmann::json::object();
  // Filed in reverse, so the layout has to sort them by level.
  for (int level = count; level >= 1; --level) {
    const int id = mapLevel * 100 + level;
    rows[std::to_string(id)] = {{"id", id},          {"task_type", 1},
                                {"map_levels_id", mapLevel}, {"level", level},
                                {"is_end", level == count ? 1 : 0}, {"task_title", "T"},
                                {"content", "lesson_" + std::to_string(level) + ".json"}};
  }
  return nlohmann::json{{"mDataMap", rows}}.dump();
}

// Two neighbouring levels of map 1, so a lookup by map has to tell them apart by level as well.
std::string MapLevels() {
  nlohmann::json rows = {{"101", {{"id", 101}, {"map_id", 1}, {"level", 3}, {"level_type", 1},
                                  {"level_title", "Count to ten"}}},
                         {"102", {{"id", 102}, {"map_id", 1}, {"level", 4}, {"level_type", 1},
                                  {"level_title", ""}}}};
  return nlohmann::json{{"mDataMap", rows}}.dump();
}

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

GameObject* Button(int n) { return GameObject::Find("Level-" + std::to_string(n)); }
// Needs both the button and its "Label-name" child with a TextMesh; a missing one is a null
// dereference, not a failed expectation.
std::string LabelOf(int n) {
  return Button(n)->transform()->Find("Label-name")->gameObject()->GetComponent<engine::TextMesh>()->text;
}
// Searches inactive objects too, so a hidden object and a missing one both give false. Only the
// object's own switch counts: a button on a page whose holder is off still reads as shown.
bool Shown(const std::string& name) {
  GameObject* obj = engine::Query::FirstObject(engine::Query::Inactive::Include,
                                               [&](const GameObject& o) { return o.name() == name; });
  return obj && obj->activeSelf();
}
float HolderX() { return GameObject::Find("MasterButtonHolder")->transform()->position().x; }

class LevelSelectionTest : public ::testing::Test {
 protected:
  // "MathGame" is an empty scene: the tests check that a tap arrives there, not what the lesson
  // does.
  LevelSelectionTest() {
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    h.RegisterScene("MathGame", 2, [](engine::Scene&) {});
    h.Launch();
  }
  // These values are static and outlive the fixture, so without the reset the next test would
  // start with this one's language, progress and island.
  ~LevelSelectionTest() override {
    PlayerPrefs::Close();
    frame::LanguageManager::chosenLanguage = "_en";
    MathMapManager::userLevelAdvance = 0;
    StagesParser::currSetIndex = StagesParser::currStageIndex = StagesParser::currentMapId = 0;
  }
  // Opens the scene on the fixture tables and waits for the unlock pass.
  void Open(const std::string& tasks, int unlock, int selected = kMapLevel) {
    // The first call installs all three tables; later calls in the same test replace the tasks
    // alone.
    if (!installed) {
      catalog.Text("Assets/Configs/LevelTask.json", tasks)
          .Text("Assets/Configs/MapLevels.json", MapLevels())
          .Text("Assets/Configs/MapAll.json",
                R"({"mDataMap":{"1":{"id":1,"world_type":1,"world_index":1,"scene_type":1,"map_scene":"_Mapa 4 Temple"},
                                "2":{"id":2,"world_type":2,"world_index":2,"scene_type":2,"map_scene":"WebView"},
                                "3":{"id":3,"world_type":1,"world_index":2,"scene_type":1,"map_scene":"_Mapa 5 Volcano"},
                                "4":{"id":4,"world_type":1,"world_index":3,"scene_type":2,"map_scene":"_Mapa 6 Ice"}}})")
          .Install();
      installed = true;
    } else {
      catalog.Rewrite("Assets/Configs/LevelTask.json", tasks);
    }
    // Drops the tables loaded by an earlier call, so that the scene loaded below reads the
    // rewritten text.
    frame::ConfigManager::Instance().ReleaseAll();
    PlayerPrefs::SetInt("MathGame_SelectedMapLevelsId", selected);
    // With no stored choice the unlock value goes under row 101, the one that the tests passing 0
    // expect the fallback to find.
    PlayerPrefs::SetInt("MathSel_Unlock_" + std::to_string(selected ? selected : kMapLevel), unlock);
    h.LoadScene("LevelSelection");
    // Long enough for readable tables to load and for the unlock pass one frame after the layout.
    h.RunFor(0.3);
  }
  void LoadMapAll() {
    bool done = false;
    frame::ConfigManager::Instance().GetOrLoadConfigAsync<Configs::MapAll>(
        [&done](std::shared_ptr<const Configs::MapAll>) { done = true; });
    // Runs frames until the callback has fired. On a timeout the assertion leaves only this
    // helper, and the calling test goes on.
    ASSERT_TRUE(h.RunUntil([&done] { return done; }, 1.0));
  }
  // Looked up on each call, because every Open loads the scene anew and a kept reference would
  // point at the old manager.
  MathMapManager& Manager() { return *engine::Query::FirstComponent<MathMapManager>(); }

  // Members are destroyed in reverse order, so the input driver goes before the harness it refers
  // to, and the harness before the catalog.
  frame::testing::FixtureCatalog catalog;
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  bool installed = false;
};

TEST_F(LevelSelectionTest, TenTasksWithThreeUnlockedGiveLocksTwoPagesAndTheNextArrow) {
  Open(Tasks(10), 3);
  EXPECT_EQ(GameObject::Find("TitleTxt")->GetComponent<engine::TextMesh>()->text, "Count to ten");
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    // Buttons 11 to 24 are switched off, so the search has to include inactive objects.
    GameObject* button = engine::Query::FirstObject(engine::Query::Inactive::Include, [n](const GameObject& o) {
      return o.name() == "Level-" + std::to_string(n);
    });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeSelf(), n <= 10);
    if (n > 10) continue;
    const bool open = n <= 3;
    EXPECT_EQ(LabelOf(n), open ? std::to_string(n) : "Locked");
    engine::Transform* padlock = button->transform()->Find("Padlock");
    ASSERT_NE(padlock, nullptr);
    EXPECT_EQ(padlock->gameObject()->activeSelf(), !open) << "a padlock beside the word";
    EXPECT_EQ(button->tag(), open ? "levelSelectionItem" : "Untagged");
    EXPECT_EQ(button->GetComponent<engine::Collider2D>()->enabled(), open);
    EXPECT_FLOAT_EQ(button->GetComponent<engine::SpriteRenderer>()->color.a, open ? 1.0f : 0.5f);
    // The component is added when a beat is first switched on, so a button without one counts as
    // not beating.
    auto* beat = button->GetComponent<sidegames::HeartBeatAnimationEffect>();
    EXPECT_EQ(beat && beat->enabled(), n == 3);
  }
  EXPECT_TRUE(Shown("ButtonHolder-01"));
  EXPECT_TRUE(Shown("ButtonHolder-02"));
  EXPECT_FALSE(Shown("ButtonHolder-03"));
  EXPECT_FALSE(Shown("ArrowPrev"));
  EXPECT_TRUE(Shown("ArrowNext"));
  // Ten tasks at eight to a page: 17 / 8 = 2.
  EXPECT_EQ(Manager().maxHolderIndexForVisible, 2);
}

TEST_F(LevelSelectionTest, PageCountsAndTheStoredUnlockValue) {
  struct Case {
    int tasks, unlock, pages;
    bool next;
  };
  // The unlock values 0 and -4 are both lifted to 1. The task counts sit on the page borders: 8
  // fill one page, 9 need a second and 24 fill all three.
  for (Case c : {Case{10, 0, 2, true}, Case{10, -4, 2, true}, Case{8, 1, 1, false},
                 Case{9, 1, 2, true}, Case{24, 1, 3, true}}) {
    // Folds the case into one number for the failure message: 10 tasks with unlock -4 show as 996.
    SCOPED_TRACE(c.tasks * 100 + c.unlock);
    Open(Tasks(c.tasks), c.unlock);
    EXPECT_EQ(Manager().maxHolderIndexForVisible, c.pages);
    EXPECT_EQ(Shown("ArrowNext"), c.next);
    EXPECT_EQ(LabelOf(1), "1");
    EXPECT_EQ(LabelOf(2), "Locked");  // a stored value below 1 counts as 1
  }
}

TEST_F(LevelSelectionTest, TheNextArrowSlidesOnePageAndStopsAtTheLastHolder) {
  // Everything is unlocked and all three pages are in use, so the slides have a middle page with
  // both arrows.
  Open(Tasks(24), 24);
  ASSERT_TRUE(input.ClickButton("ArrowNext"));
  h.Step(1);
  EXPECT_FALSE(Manager().canTap);  // taps wait for the slide
  EXPECT_TRUE(Shown("ArrowPrev"));
  h.RunFor(0.45);
  // One page is 20 units wide and pages move left, so page 2 rests at -20 and page 3 at -40.
  EXPECT_NEAR(HolderX(), -20, 1e-4);
  EXPECT_TRUE(Manager().canTap);
  ASSERT_TRUE(input.ClickButton("ArrowNext"));
  h.RunFor(0.5);
  EXPECT_NEAR(HolderX(), -40, 1e-4);
  EXPECT_EQ(Manager().currentHolderIndex, 3);
  EXPECT_FALSE(Shown("ArrowNext"));
  ASSERT_TRUE(input.ClickButton("ArrowPrev"));
  h.RunFor(0.5);
  EXPECT_NEAR(HolderX(), -20, 1e-4);
}

TEST_F(LevelSelectionTest, AnOpenSubLevelStoresItsLessonAndOpensTheLessonAQuarterSecondLater) {
  Open(Tasks(10), 8);
  ASSERT_TRUE(input.ClickButton("Level-7"));
  h.Step(1);
  // The task's content is "lesson_7.json"; the id is stored without the ending, already in the
  // frame after the tap.
  EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "lesson_7");
  EXPECT_EQ(PlayerPrefs::GetInt("MathGame_CurrentSubLevel"), 7);
  // The scene stays during the pause of 0.25 seconds after a tap; the limit of 0.4 below leaves
  // room for it.
  EXPECT_EQ(Active(), "LevelSelection");
  ASSERT_TRUE(h.RunUntil([] { return Active() == "MathGame"; }, 0.4));
}

// The ray meets a collider in front of a button first: it takes the tap;
// one behind the button leaves it to the button.
TEST_F(LevelSelectionTest, ATapGoesToTheColliderInFront) {
  Open(Tasks(10), 8);
  const engine::Vector3 at = Button(7)->transform()->position();
  GameObject* cover = GameObject::Create("Cover");
  cover->AddComponent<engine::BoxCollider2D>()->SetSize({3, 3});
  // A smaller z is nearer to the ray's start, so the cover lies in front here and behind the
  // button once moved to z + 1.
  cover->transform()->SetPosition({at.x, at.y, at.z - 1});
  h.Step();
  ASSERT_TRUE(input.ClickButton("Level-7"));
  // Twice the tap pause, so a lesson opened with delay would have shown up by now.
  h.RunFor(0.5);
  EXPECT_FALSE(PlayerPrefs::HasKey("MathGame_LessonId")) << "the button behind the cover took it";
  cover->transform()->SetPosition({at.x, at.y, at.z + 1});
  h.Step();
  ASSERT_TRUE(input.ClickButton("Level-7"));
  h.Step(1);
  EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "lesson_7");
}

TEST_F(LevelSelectionTest, ALockedSubLevelDoesNothing) {
  Open(Tasks(10), 3);
  // The click itself succeeds on a locked button; the expectations below check that nothing came
  // of it.
  ASSERT_TRUE(input.ClickButton("Level-4"));
  h.RunFor(0.5);
  EXPECT_FALSE(PlayerPrefs::HasKey("MathGame_LessonId"));
  EXPECT_EQ(Active(), "LevelSelection");
  // A tap without effect must not leave the screen waiting, or the open buttons would stop
  // answering.
  EXPECT_TRUE(Manager().canTap);
}

TEST_F(LevelSelectionTest, WithoutTasksEveryButtonSaysThereIsNoConfigurationInTheChosenLanguage) {
  for (auto [language, text] : {std::pair{"_ch", "暂无子关卡配置"}, {"_en", "No levels here yet"}}) {
    frame::LanguageManager::chosenLanguage = language;
    // The tasks belong to map level 555 while 101 is selected, so the table loads well but the
    // filter finds no rows. In Chinese the phrase key itself is the text shown.
    Open(Tasks(5, 555), 1);
    EXPECT_EQ(LabelOf(1), text);
    EXPECT_EQ(LabelOf(24), text);
  }
}

TEST_F(LevelSelectionTest, WithoutAStoredMapLevelTheIslandPositionPicksItButNoSubLevelIsStored) {
  StagesParser::currentMapId = 1;
  StagesParser::currStageIndex = 2;  // level 3 of map 1: row 101
  // The selected id 0 sends the layout to the fallback, which finds row 101 from the map and stage
  // set above.
  Open(Tasks(4), 1, 0);
  EXPECT_EQ(GameObject::Find("TitleTxt")->GetComponent<engine::TextMesh>()->text, "Count to ten");
  EXPECT_FALSE(Shown("Level-5"));
  ASSERT_TRUE(input.ClickButton("Level-1"));
  ASSERT_TRUE(h.RunUntil([] { return Active() == "MathGame"; }, 0.5));
  EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "lesson_1");
  // The lesson opens all the same, but no sub-level number is kept when no map level was chosen.
  EXPECT_FALSE(PlayerPrefs::HasKey("MathGame_CurrentSubLevel"));
}

// A lesson that came from a runner level names no map level and no map: the
// island and level the runner played pick the sub-levels.
TEST_F(LevelSelectionTest, WithoutAMapTheIslandOfTheLevelPlayedPicksItsMap) {
  StagesParser::currentMapId = 0;
  // Set index 0 means world index 1. MapAll row 1 has that index with world_type 1 and so gives
  // map 1, where stage index 2 picks level 3.
  StagesParser::currSetIndex = 0;
  StagesParser::currStageIndex = 2;  // level 3 of island 1: map 1, row 101
  Open(Tasks(4), 1, 0);
  LoadMapAll();
  // Lays the scene out again now that MapAll is loaded: with map id 0 the fallback needs that
  // table to find the island's map.
  Manager().InitializeLevelSelectionFromConfig();
  EXPECT_EQ(GameObject::Find("TitleTxt")->GetComponent<engine::TextMesh>()->text, "Count to ten");
  EXPECT_EQ(LabelOf(1), "1");
  EXPECT_FALSE(Shown("Level-5"));
}

TEST_F(LevelSelectionTest, BackResolvesTheWorldMapScene) {
  struct Case {
    int setIndex;
    bool mapAll;
    const char* scene;
  };
  // The island's own row of its world index, past the cards that share it; an
  // outside page or no table gives each island its own map.
  for (Case c : {Case{0, true, "_Mapa 4 Temple"}, Case{1, true, "_Mapa 5 Volcano"},
                 Case{2, true, "_Mapa 3 Jungle"}, Case{3, false, "_Mapa 4 Temple"},
                 Case{4, false, "_Mapa 5 Volcano"}, Case{5, false, "_Mapa 6 Ice"}}) {
    SCOPED_TRACE(c.setIndex);
    // Open releases the tables, so the cases without MapAll don't inherit it from the case before.
    Open(Tasks(3), 1);
    if (c.mapAll) LoadMapAll();
    StagesParser::currSetIndex = c.setIndex;  // the map just left may have adopted its island
    ASSERT_TRUE(input.ClickButton("BackButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Active() == c.scene; }, 1.0)) << Active();
  }
  // Comes from set index 2: its row has the right world index but scene_type 2, an outside page,
  // so the island's own map is opened and the row is logged.
  EXPECT_TRUE(h.LogContains("scene_type=2"));
}

TEST_F(LevelSelectionTest, TheOpeningPageFollowsTheCareerProgressAndRestsOnAClampedPage) {
  // Stored before the scene loads, since it decides the opening page: 12 falls on page 2, which
  // holds levels 9 to 16.
  PlayerPrefs::SetInt("userLevelAdvance", 12);
  Open(Tasks(10), 1);
  h.RunFor(0.3);
  EXPECT_EQ(Manager().currentHolderIndex, 2);
  EXPECT_NEAR(HolderX(), -20, 1e-4);
  // The field and the holder's real position have to agree, because the next arrow slide starts
  // from the field.
  EXPECT_NEAR(Manager().masterHolderX, -20, 1e-4);
  // Three tasks make one page while the progress still asks for page 2, so the opening slide has
  // to end at 0 and let taps through.
  Open(Tasks(3), 1);
  h.RunFor(0.3);
  EXPECT_EQ(Manager().currentHolderIndex, 1);
  EXPECT_NEAR(HolderX(), 0, 1e-4);
  EXPECT_NEAR(Manager().masterHolderX, 0, 1e-4);
  EXPECT_TRUE(Manager().canTap);
  EXPECT_EQ(engine::Screen::sleepTimeout, engine::Screen::kNeverSleep);
}

}  // namespace
}  // namespace game::maps

namespace game::maps {
namespace {

TEST_F(LevelSelectionTest, ABrokenTaskTableIsLoggedAndTheLayoutFollowsAfterTheTimeOut) {
  // The level is a word where a number belongs, so the task table fails to load while the other
  // two stay readable.
  Open(R"({"mDataMap":{"1":{"id":1,"level":"one"}}})", 1);
  EXPECT_TRUE(h.LogContains("[LevelSelection] LevelTask 预加载失败: ", engine::LogLevel::Error));
  EXPECT_NE(LabelOf(1), "No levels here yet");  // still waiting
  // Passes the manager's table wait of 3 seconds, after which it lays out with what it has.
  h.RunFor(3.0);
  EXPECT_EQ(LabelOf(1), "No levels here yet");
  // The title is set from MapLevels before the layout turns to the empty task list, so it appears
  // without any tasks.
  EXPECT_EQ(GameObject::Find("TitleTxt")->GetComponent<engine::TextMesh>()->text, "Count to ten");
}

}  // namespace
}  // namespace game::maps
