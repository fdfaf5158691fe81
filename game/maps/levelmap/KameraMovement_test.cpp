/*
 * Exercises KameraMovement against made-up worlds and config tables: level cards, camera limits,
 * tap and back-key rules, the decision behind the play button, the shop tutorial and the friends'
 * scores. The plain rule tests call it without a running engine, on static state such as
 * StagesParser and makniPopup, which WorldState sets up and clears again. The IslandPlay tests add
 * config tables and a running engine, choose a level through currStageIndex and read the outcome
 * from PlayerPrefs. Tests that need scene objects build them by name, under the paths the map code
 * looks up.
 */
#include "game/maps/levelmap/KameraMovement.h"

#include <gtest/gtest.h>

#include "engine/util/WallClock.h"
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/device/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/carousels/SwipeCarousels.h"
#include "engine/core/Transform.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/runner/missions/MissionTimerUpdater.h"

namespace game::maps {
namespace {

using engine::PlayerPrefs;
using frame::StagesParser;
using Outcome = KameraMovement::PlayOutcome;

// One world of twenty levels, all locked, for each test.
struct WorldState {
  // Fills six sets of twenty levels. Entry n = 25 reads "6#-1#0", the sixth level of the second
  // set; -1 in the second field and in StarsPoNivoima means locked, while 0 means open without a
  // star.
  WorldState() {
    StagesParser::SetsInGame.assign(6, frame::Set{});
    for (auto& set : StagesParser::SetsInGame) set.stagesOnSet = 20;
    StagesParser::allLevels.fill("");
    for (int n = 0; n < 120; ++n) StagesParser::allLevels[n] = std::to_string(n % 20 + 1) + "#-1#0";
    StagesParser::StarsPoNivoima.fill(-1);
    StagesParser::currSetIndex = 0;
    StagesParser::zadnjiOtkljucanNivo = 0;
    KameraMovement::makniPopup = 0;
  }
  // These fields are static and outlive the test, so they are put back here, including the map,
  // stage and level ids that the constructor leaves alone but the play tests change.
  ~WorldState() {
    StagesParser::SetsInGame.clear();
    StagesParser::allLevels.fill("");
    StagesParser::StarsPoNivoima.fill(-1);
    StagesParser::zadnjiOtkljucanNivo = 0;
    StagesParser::currentMapId = 0;
    StagesParser::currStageIndex = 0;
    StagesParser::currentLevelId = 0;
    KameraMovement::makniPopup = 0;
  }
};

TEST(IslandCards, CardsFollowTheSavedListAndTheNewlyOpenedLevelExplodesOnce) {
  WorldState world;
  StagesParser::currSetIndex = 1;
  // Set 1 starts at index 1 * 20 = 20, so these three entries are its levels 1 to 3.
  StagesParser::allLevels[20] = "1#3#900";
  StagesParser::allLevels[21] = "2#1#100";
  StagesParser::allLevels[22] = "3#0#0";
  StagesParser::zadnjiOtkljucanNivo = 3;
  auto cards = KameraMovement::FillCards(1);
  ASSERT_EQ(cards.size(), 20u);
  EXPECT_EQ(cards[0].stars, 3);
  EXPECT_EQ(cards[1].stars, 1);
  EXPECT_TRUE(cards[2].explosion);
  EXPECT_FALSE(cards[2].newLevelLoop);
  EXPECT_EQ(cards[3].stars, -1);
  EXPECT_FALSE(cards[3].explosion);
  // 3 + 1 + 0 stars out of 20 * 3 = 60; the -1 of the locked levels takes nothing off the sum.
  EXPECT_EQ(KameraMovement::StarsLabel(1), "4/60");
  // The next fill treats the opened card as any open one with no star.
  cards = KameraMovement::FillCards(1);
  EXPECT_FALSE(cards[2].explosion);
  EXPECT_TRUE(cards[2].newLevelLoop);
  EXPECT_EQ(KameraMovement::StarsLabel(1), "4/60");
}

TEST(IslandCamera, TheCentreStaysInsideTheBoundsAndTheZoomInsideItsLimits) {
  KameraMovement map;
  // Half the view height is 5 and half its width 5 * 1.5 = 7.5, and each bound moves inwards by
  // that much: -10 + 7.5 = -2.5, 50 - 7.5 = 42.5, -20 + 5 = -15 and 0 - 5 = -5.
  map.ComputeBounds({-10, -20}, {50, -20}, {50, 0}, 5.0f, 1.5f);
  EXPECT_FLOAT_EQ(map.levaGranica, -2.5f);
  EXPECT_FLOAT_EQ(map.desnaGranica, 42.5f);
  EXPECT_FLOAT_EQ(map.donjaGranica, -15.0f);
  EXPECT_FLOAT_EQ(map.gornjaGranica, -5.0f);
  engine::Vector3 p = map.Clamp({-100, 100, -10});
  EXPECT_FLOAT_EQ(p.x, -2.5f);
  EXPECT_FLOAT_EQ(p.y, -5.0f);
  EXPECT_FLOAT_EQ(p.z, -10.0f);
  p = map.Clamp({100, -100, 0});
  EXPECT_FLOAT_EQ(p.x, 42.5f);
  EXPECT_FLOAT_EQ(p.y, -15.0f);

  KameraMovement::makniPopup = 0;
  // Fingers moving far apart zoom in down to 4, together zoom out up to 11.
  EXPECT_FLOAT_EQ(map.PinchSize(4.2f, 100, 400, 50, 50), 4.0f);
  EXPECT_FLOAT_EQ(map.PinchSize(10.8f, 400, 100, 50, 50), 11.0f);
  EXPECT_LT(map.PinchSize(8.0f, 100, 130, 50, 50), 8.0f);
  // Too slow, or with a popup open, the size stays.
  EXPECT_FLOAT_EQ(map.PinchSize(8.0f, 100, 400, 0, 0), 8.0f);
  KameraMovement::makniPopup = 1;
  EXPECT_FLOAT_EQ(map.PinchSize(8.0f, 100, 400, 50, 50), 8.0f);
  KameraMovement::makniPopup = 0;
}

TEST(IslandTaps, ATapIsOneObjectWithinTheTimeAndUnderEightyPixels) {
  // Both limits are exclusive and each axis is judged alone: 79.9 on both axes passes, though the
  // diagonal is about 113, while exactly 80 on one axis fails, as does a hold of 0.35. Releasing
  // over another object or over nothing is no tap either.
  struct Case {
    const char* released;
    double held;
    engine::Vector2 offset;
    bool tap;
  } cases[] = {{"Level3", 0.2, {79.9f, -79.9f}, true}, {"Level3", 0.2, {80, 0}, false},
               {"Level3", 0.2, {0, -80}, false},      {"Level3", 0.35, {0, 0}, false},
               {"Level4", 0.1, {0, 0}, false},        {"", 0.1, {0, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(KameraMovement::IsTap("Level3", c.released, c.held, c.offset), c.tap) << c.released;
}

TEST(IslandTaps, OnlyAnOpenLevelNamedWithADecimalNumberIsALevelTap) {
  WorldState world;
  // Index 2 is level 3, now open with no star. "Level4" is well formed but its entry is still -1;
  // the other names fail on a missing or malformed number.
  StagesParser::StarsPoNivoima[2] = 0;
  EXPECT_EQ(KameraMovement::OpenLevelOf("Level3"), 3);
  for (const char* name : {"Level No", "Level3a", "Level", "Level 3", "Level4", "Level-3"})
    EXPECT_FALSE(KameraMovement::OpenLevelOf(name).has_value()) << name;
}

TEST(IslandPopups, TheBackKeyFollowsThePopupState) {
  using A = KameraMovement::BackAction;
  // Each row gives the state before the key, the action returned and the state left behind. States
  // 3 and 6 stay as they are, and 9 falls back to 4 instead of 0.
  struct Case {
    int state;
    A action;
    int after;
  } cases[] = {{0, A::LeaveMap, 0},   {1, A::ClosePopup, 0}, {2, A::ClosePopup, 0},
               {3, A::SoundOnly, 3},  {4, A::ClosePopup, 0}, {5, A::ClosePopup, 0},
               {6, A::Nothing, 6},    {7, A::ClosePopup, 0}, {8, A::CloseCheck, 0},
               {9, A::BackToTv, 4}};
  for (const Case& c : cases) {
    KameraMovement::makniPopup = c.state;
    EXPECT_EQ(KameraMovement::BackKey(), c.action) << c.state;
    EXPECT_EQ(KameraMovement::makniPopup, c.after) << c.state;
  }
  KameraMovement::makniPopup = 0;
}

// Wraps rows in the layout of the config tables: one object under mDataMap, keyed by the id as
// text, so the row with id 12 sits under "12". Of two rows with the same id, the later one would
// replace the earlier.
nlohmann::json MapOf(const nlohmann::json& rows) {
  nlohmann::json map = nlohmann::json::object();
  for (const auto& row : rows) map[std::to_string(row["id"].get<int>())] = row;
  return nlohmann::json{{"mDataMap", map}};
}

class IslandPlay : public ::testing::Test {
 protected:
  IslandPlay() {
    // Level 2 mixes both separators and a blank in its task list, and its first task has type 2,
    // so the lesson must come from task 13. Level 3 has no task of type 1. Level 4 starts with a
    // type 1 task whose content is empty.
    catalog
        .Text("Assets/Configs/MapLevels.json",
              MapOf({{{"id", 101}, {"map_id", 7}, {"level", 1}, {"level_type", 1}},
                     {{"id", 102}, {"map_id", 7}, {"level", 2}, {"level_type", 0},
                      {"task_ids", "12, ;13"}, {"story_id_before", 5}},
                     {{"id", 103}, {"map_id", 7}, {"level", 3}, {"level_type", 0},
                      {"task_ids", "12"}},
                     {{"id", 104}, {"map_id", 7}, {"level", 4}, {"level_type", 0},
                      {"task_ids", "14,13"}}})
                  .dump())
        .Text("Assets/Configs/LevelTask.json",
              MapOf({{{"id", 12}, {"task_type", 2}, {"content", "quiz/a.json"},
                      {"map_levels_id", 102}, {"task_title", "Answer the quiz"}},
                     {{"id", 13}, {"task_type", 1}, {"content", "lessons/sub/CountWithin10.json"},
                      {"map_levels_id", 102}, {"task_title", "Count to ten"}},
                     {{"id", 14}, {"task_type", 1}, {"content", ""}, {"map_levels_id", 104}}})
                  .dump())
        .Text("Assets/Configs/StoryGuide.json",
              MapOf({{{"id", 5}, {"config", "story_5"}}}).dump())
        .Install();
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    h.Launch();
    auto& configs = frame::ConfigManager::Instance();
    // Tables held from an earlier test are dropped first, since GetOrLoadConfigAsync could
    // otherwise answer with those.
    configs.ReleaseAll();
    int loaded = 0;
    configs.GetOrLoadConfigAsync<Configs::MapLevels>([&](auto) { ++loaded; });
    configs.GetOrLoadConfigAsync<Configs::LevelTask>([&](auto) { ++loaded; });
    configs.GetOrLoadConfigAsync<Configs::StoryGuide>([&](auto) { ++loaded; });
    // The loads answer through callbacks, so the engine runs until all three are back. gtest's
    // ASSERT macros cannot be used in a constructor, hence EXPECT.
    EXPECT_TRUE(h.RunUntil([&] { return loaded == 3; }, 2.0));
    StagesParser::currentMapId = 7;
  }
  // The destructor body runs before the members are destroyed, so the storage is closed while the
  // harness still exists.
  ~IslandPlay() override {
    PlayerPrefs::Close();
    engine::Application::Reset();
  }
  // Takes the level number from 1 and stores the index from 0: level 2 becomes currStageIndex 1.
  // The argument false stands for a level that is not time-locked.
  static Outcome PlayLevel(int level) {
    StagesParser::currStageIndex = level - 1;
    return KameraMovement::DecidePlay(false);
  }

  // Members are built in the order declared and destroyed in reverse, so the static state and the
  // catalogue exist before the harness and outlast it.
  WorldState world;
  frame::testing::FixtureCatalog catalog;
  engine::testing::Harness h;
};

TEST_F(IslandPlay, AMathLevelGoesToLevelSelectionWithOnlyItsRowKey) {
  EXPECT_EQ(PlayLevel(1), Outcome::LevelSelection);
  EXPECT_EQ(PlayerPrefs::GetInt("MathGame_SelectedMapLevelsId", 0), 101);
  EXPECT_FALSE(PlayerPrefs::HasKey("MathGame_LessonId"));
  EXPECT_EQ(StagesParser::currentLevelId, 101);
}

TEST_F(IslandPlay, ALessonLevelStoresTheFirstLessonTasksBareIdAndItsStory) {
  EXPECT_EQ(PlayLevel(2), Outcome::MathGame);
  // Task 12 is passed over for its type; from task 13 the folders and the extension are cut, so
  // "lessons/sub/CountWithin10.json" becomes "CountWithin10".
  EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "CountWithin10");
  EXPECT_EQ(PlayerPrefs::GetInt("MathGame_SelectedMapLevelsId", 0), 102);
  EXPECT_EQ(PlayerPrefs::GetInt("MathGame_PendingStoryBeforeId", 0), 5);
  EXPECT_EQ(PlayerPrefs::GetString("MathGame_PendingStoryBeforeConfig"), "story_5");
}

TEST_F(IslandPlay, ALessonLevelIsItsOwnOnlySubLevelWhateverAnEarlierVisitLeft) {
  PlayerPrefs::SetInt("MathGame_CurrentSubLevel", 3);  // from a level selection before
  EXPECT_EQ(PlayLevel(2), Outcome::MathGame);
  EXPECT_EQ(PlayerPrefs::GetInt("MathGame_CurrentSubLevel", 0), 1);
}

TEST_F(IslandPlay, APlayWithoutALessonOrARowOrWhileTimeLockedStaysOnTheMap) {
  // The old id acts as a marker: if a play that stays on the map wrote a lesson, the comparison
  // further down would notice.
  PlayerPrefs::SetString("MathGame_LessonId", "Old");
  EXPECT_EQ(PlayLevel(3), Outcome::Stay);
  EXPECT_EQ(PlayLevel(4), Outcome::Stay);  // its first lesson task is empty: a later one does not stand in
  EXPECT_EQ(PlayLevel(9), Outcome::Stay);
  EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "Old");
  EXPECT_EQ(KameraMovement::DecidePlay(true), Outcome::Refused);
}

TEST_F(IslandPlay, OnePlayTapStartsOneLoad) {
  auto* map = engine::GameObject::Create("Map")->AddComponent<KameraMovement>();
  StagesParser::currStageIndex = 1;
  EXPECT_EQ(map->Play(), Outcome::MathGame);
  // Nothing is reset between the two taps, so the refusal comes from the load the first one
  // started.
  EXPECT_EQ(map->Play(), Outcome::Refused);
}

TEST_F(IslandPlay, ATimeLockedLevelRefusesPlayAndShowsHowLongIsLeft) {
  // The clock is frozen at 1'000'000 and the lock ends at 1'000'090, so 90 seconds remain, shown
  // as 00:01:30, however long the test itself takes.
  engine::WallClock::SetSource([] { return engine::WallClock::FromUnixSeconds(1'000'000); });
  auto* mission = engine::GameObject::Create("Mission");
  mission->SetTag("Mission");
  auto* label = engine::GameObject::Create("Text")->AddComponent<engine::TextMesh>();
  mission->AddComponent<runner::missions::MissionTimerUpdater>()->Setup(
      1'000'090, label, nullptr);
  auto* map = engine::GameObject::Create("Map")->AddComponent<KameraMovement>();
  StagesParser::currStageIndex = 1;
  EXPECT_EQ(map->Play(), Outcome::Refused);
  EXPECT_FALSE(PlayerPrefs::HasKey("MathGame_LessonId"));
  EXPECT_TRUE(h.LogContains("[MissionUI] 关卡锁定中，剩余时间: 90s"));
  EXPECT_EQ(label->text, "00:01:30");
  h.Step(5);
  EXPECT_GT(label->transform()->localScale().x, 1.05f) << "the time left pops out";
  engine::WallClock::Reset();
}

// Creates the objects of a path under root, reusing those that exist.
engine::GameObject* At(engine::GameObject* root, const std::string& path) {
  engine::Transform* parent = root->transform();
  std::size_t start = 0;
  // Takes one name per turn: "a/b" finds or makes a, then b below it, and returns b because no
  // slash follows.
  for (;;) {
    auto end = path.find('/', start);
    std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    engine::Transform* next = parent->Find(name);
    parent = next ? next : engine::GameObject::Create(name, parent)->transform();
    if (end == std::string::npos) return parent->gameObject();
    start = end + 1;
  }
}

// Returns a reference into the component, so the object must have a TextMesh and must outlive the
// use.
std::string& TextOf(engine::GameObject* obj) { return obj->GetComponent<engine::TextMesh>()->text; }

TEST(IslandShop, TheTutorialsBuyEndsItAndTheShopRowsActInAnyPopupState) {
  // The folder is declared outside the inner block, so it is removed only after PlayerPrefs has
  // been closed and the harness is gone; the setting points to it before the harness starts.
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  {
    engine::testing::Harness h;
    h.RegisterScene("Map", 0, [](engine::Scene&) {
      auto* hats = engine::GameObject::Create("1Hats");
      auto* swipe = hats->AddComponent<shop::SwipeControlCustomizationHats>();
      swipe->maxValue = 2;
      shop::ObjCustomizationHats::swipeCtrl = swipe;
      auto* shop = engine::GameObject::Create("Shop")->AddComponent<shop::ShopManagerFull>();
      for (int i = 1; i <= 3; ++i) shop->HatsObjects.push_back(engine::GameObject::Create("Hats " + std::to_string(i)));
    });
    h.Launch();
    auto* map = engine::GameObject::Create("Map")->AddComponent<KameraMovement>();
    // State 6 together with BuyButtonState 2 is the pair ShopRow tests before it ends the
    // tutorial.
    KameraMovement::makniPopup = 6;
    shop::ShopManagerFull::BuyButtonState = 2;
    shop::SwipeControlCustomizationHats::allowInput = false;
    map->Dispatch("Buy Button");
    EXPECT_EQ(KameraMovement::makniPopup, 5);
    EXPECT_EQ(PlayerPrefs::GetString("OdgledaoTutorial"), "3#1");
    EXPECT_EQ(StagesParser::odgledaoTutorial, 3);
    EXPECT_TRUE(shop::SwipeControlCustomizationHats::allowInput);
    // A tap on a hat turns the carousel to it, whatever popup is open.
    map->Dispatch("Hats 1 - Cap");
    // Three hats with the first one tapped: 3 - 1 = 2.
    EXPECT_EQ(shop::ObjCustomizationHats::swipeCtrl->currentValue, 2);
    map->Dispatch("ButtonBackShop");
    EXPECT_EQ(KameraMovement::makniPopup, 0);
    StagesParser::odgledaoTutorial = StagesParser::otvaraoShopNekad = 0;
    shop::ShopManagerFull::BuyButtonState = 0;
    PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}

TEST(IslandMissionPopup, FriendsScoresShowBestFirstAndTheMissionPopupClears) {
  engine::testing::Harness h;
  h.RegisterScene("Map", 0, [](engine::Scene&) {});
  h.Launch();
  auto* gui = engine::GameObject::Create("_GUI");
  const std::string panel = "MISSION HOLDER/AnimationHolderGlavni/AnimationHolder/Friends FB level WIN/";
  // Builds five slots, each with both faces: FB, and the score, whose "-" shows later whether it
  // was written.
  for (int r = 1; r <= 5; ++r) {
    std::string slot = panel + "Friends Level Win " + std::to_string(r) + " HOLDER/";
    At(gui, slot + "FB");
    At(gui, slot + "Friends Level Win " + std::to_string(r))->AddComponent<engine::SpriteRenderer>();
    At(gui, slot + "Friends Level Win " + std::to_string(r) + "/Friends Level Win Picture " + std::to_string(r) +
                "/Points Number level win fb")
        ->AddComponent<engine::TextMesh>()
        ->text = "-";
  }
  auto points = [&](int r) {
    std::string n = std::to_string(r);
    return TextOf(At(gui, panel + "Friends Level Win " + n + " HOLDER/Friends Level Win " + n +
                              "/Friends Level Win Picture " + n + "/Points Number level win fb"));
  };
  auto* map = engine::GameObject::Create("Map")->AddComponent<KameraMovement>();
  // With nobody to show, nothing changes.
  map->getFriendsScoresOnLevel(3);
  EXPECT_EQ(points(5), "-");
  // Sorting puts 30 before 10. The entry with 0 gets no place, so slot 3 hides its score and shows
  // FB instead.
  map->friendsScores = {{10, 0}, {30, 1}, {0, 2}};
  map->getFriendsScoresOnLevel(3);
  EXPECT_EQ(points(1), "30");
  EXPECT_EQ(points(2), "10");
  EXPECT_FALSE(At(gui, panel + "Friends Level Win 3 HOLDER/Friends Level Win 3")->activeSelf());
  EXPECT_TRUE(At(gui, panel + "Friends Level Win 3 HOLDER/FB")->activeSelf());
  EXPECT_EQ(points(5), "30");  // the player's own slot
  EXPECT_TRUE(map->friendsScores.empty());

  const std::string body =
      "MISSION HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Mission HOLDER/Popup za Mission/";
  auto* icon = At(gui, body + "Mission Icons/Mission 2/Star")->AddComponent<engine::SpriteRenderer>();
  // Only the second slot is built, along the same path that BuildMissionPopup creates.
  At(gui, body + "Text/Mission 2")->AddComponent<engine::TextMesh>()->text = "Count to ten";
  KameraMovement::ocistiMisije();
  EXPECT_FALSE(icon->enabled());
  EXPECT_EQ(TextOf(At(gui, body + "Text/Mission 2")), "");
}

}  // namespace
}  // namespace game::maps
