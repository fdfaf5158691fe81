// The islands world map as a player meets it: islands that open with stars
// and the previous island's last level, padlocks on the closed ones, a drag
// with coasting, and an island tap that records the map and opens its level map.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/MapScenes.h"
#include "game/maps/worldmaps/AllMapsManageFull.h"
#include "game/maps/worldmaps/WorldMapScreen.h"
#include "game/testing/LabelOverflow.h"

namespace game::maps {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

// MapAll with a card-map row first, then `islands` island rows.
std::string Table(int islands) {
  // World indices count from 1 while the scene's island objects count from 0, so the row titled
  // "Island 1" belongs to object "0".
  nlohmann::json map = nlohmann::json::object();
  // The card row shares world_index 1 with the first island. A lookup that ignored world_type
  // could return id 90 where the tap test expects 1.
  map["90"] = {{"id", 90}, {"world_type", 2}, {"world_index", 1}, {"world_title", "Cards"}};
  for (int i = 1; i <= islands; ++i)
    map[std::to_string(i)] = {{"id", i},          {"world_type", 1},
                              {"world_index", i}, {"world_title", "Island " + std::to_string(i)},
                              {"scene_type", 1},  {"map_scene", "x"}};
  return nlohmann::json{{"mDataMap", map}}.dump();
}

// The progress data lives in StagesParser's statics, which outlast a test, so the constructor sets
// them all before the scenes are registered. A test then adjusts stars and calls Open, which loads
// the map.
class IslandsMapTest : public ::testing::Test {
 protected:
  IslandsMapTest() {
    StagesParser::totalSets = 6;
    StagesParser::SetsInGame.assign(6, frame::Set(20));
    for (int i = 0; i < 6; ++i) {
      // Thresholds run 0, 10, 20 up to 50. With 20 levels a set, island i also depends on level 20
      // * i, the last of the island before it: level 20 for island 1, level 40 for island 2.
      StagesParser::SetsInGame[i].starRequirement = i * 10;
      StagesParser::SetsInGame[i].stagesOnSet = 20;
    }
    for (int k = 0; k < StagesParser::kLevels; ++k) {
      // The fields are level number, stars and a trailing 0. Every level starts at -1, which is
      // distinct from the 0 that an opened but unplayed level gets.
      StagesParser::allLevels[k] = std::to_string(k + 1) + "#-1#0";
      StagesParser::StarsPoNivoima[k] = -1;
    }
    StagesParser::unlockedWorlds = {};
    StagesParser::openedButNotPlayed = {};
    StagesParser::currentStarsNEW = 0;
    StagesParser::worldToFocus = 0;
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    h.Launch();
  }
  ~IslandsMapTest() override {
    PlayerPrefs::Close();
    engine::Application::Reset();
    // The vector and its count are cleared together so that totalSets does not claim sets which
    // are gone.
    StagesParser::SetsInGame.clear();
    StagesParser::totalSets = 0;
  }
  // A test may call this again after changing stars: the table is installed and loaded anew, and
  // the scene reads the progress as it stands then. A failed ASSERT leaves only this function, so
  // the test body goes on without the scene.
  void Open(int islandRows = 6) {
    catalog.Text("Assets/Configs/MapAll.json", Table(islandRows)).Install();
    frame::ConfigManager& configs = frame::ConfigManager::Instance();
    // Drops the configs already held, so that the request below reads the table just installed and
    // not one from an earlier Open.
    configs.ReleaseAll();
    bool loaded = false;
    configs.GetOrLoadConfigAsync<Configs::MapAll>([&loaded](auto) { loaded = true; });
    ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 2.0));
    h.LoadScene("All Maps");
    h.Step();
  }
  // Earned stars for level `level` (1-based) of the saved list.
  static void Stars(int level, int stars) {
    // Level 20 sits at index 19, so Stars(20, 1) stores "20#1#0" there.
    StagesParser::allLevels[level - 1] = std::to_string(level) + "#" + std::to_string(stars) + "#0";
  }
  static bool Shown(const std::string& path) {
    // False for a missing object as well as a hidden one, so a mistyped path would also satisfy an
    // EXPECT_FALSE.
    GameObject* obj = GameObject::Find("AllWorlds_holder/" + path);
    return obj && obj->activeInHierarchy();
  }
  static std::string Text(const std::string& path) {
    // Through the transform: hidden labels are found too.
    engine::Transform* t = GameObject::Find("AllWorlds_holder")->transform()->Find(path);
    // The marker keeps an absent label apart from an empty one, which the short-table test expects
    // as "".
    return t ? t->gameObject()->GetComponent<engine::TextMesh>()->text : "<missing>";
  }
  void TapIsland(int i) {
    // Input works in screen pixels, so the island's place is projected through the camera as it
    // stands now. A test that moves the camera must do so before the tap.
    engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(
        GameObject::Find("AllWorlds_holder/" + std::to_string(i))->transform()->position());
    input.Tap({p.x, p.y});
  }
  static float CameraX() { return engine::Camera::main()->transform()->position().x; }

  frame::testing::FixtureCatalog catalog;
  engine::testing::Harness h;
  // Built from h, so it has to stay declared after it.
  engine::testing::InputDriver input{h};
};

TEST_F(IslandsMapTest, TheNextIslandNeedsItsStarsAndAStarOnThePreviousIslandsLastLevel) {
  StagesParser::currentStarsNEW = 15;  // island 1 needs 10
  Open();
  // The 15 stars already cover the 10 required, which leaves level 20's missing star as the one
  // thing holding island 1 shut.
  EXPECT_FALSE(StagesParser::unlockedWorlds[1]) << "level 20 has no star";
  EXPECT_TRUE(Shown("HolderClouds1"));

  Stars(20, 1);
  Open();
  EXPECT_TRUE(StagesParser::unlockedWorlds[1]);
  // Index 20 is level 21, the first of island 1. Opening the island lifts its stars from -1 to 0,
  // both in the saved entry and in StarsPoNivoima.
  EXPECT_EQ(StagesParser::allLevels[20], "21#0#0");
  EXPECT_EQ(StagesParser::StarsPoNivoima[20], 0);
  EXPECT_EQ(StagesParser::lastUnlockedWorldIndex, 1);
  EXPECT_FALSE(Shown("HolderClouds1")) << "not just opened: the cover goes at once";
  EXPECT_FALSE(StagesParser::unlockedWorlds[2]) << "island 2 needs 20 stars";
  EXPECT_EQ(Text("0/LevelsHolder/LevelText"), "Island 1");
  EXPECT_EQ(Text("HolderClouds2/CloudsMove/AllMapsKatanac/Stars Number"), "20");
}

TEST_F(IslandsMapTest, TheStarCountersStandBesideTheirStarsAtTheirLongestCounts) {
  Open();
  struct Counter {
    std::string path;
    const char* longest;
  };
  // The totals are the most that can be earned at three stars a level: 20 levels give 60 for an
  // island, and six islands give 360.
  std::vector<Counter> counters{{"_GUI/INTERFACE HOLDER/TotalStars", "360/360"}};
  for (int i = 0; i < 6; ++i)
    counters.push_back({"AllWorlds_holder/" + std::to_string(i) + "/TotalStars", "60/60"});
  for (const Counter& c : counters) {
    engine::Transform* holder = GameObject::Find(c.path)->transform();
    auto* label = holder->Find("Stars Number")->gameObject()->GetComponent<engine::TextMesh>();
    // The text is replaced before bounds() is read, because the label's extent depends on what it
    // holds.
    label->text = c.longest;
    const engine::Bounds star =
        holder->Find("Star")->gameObject()->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_GT(label->bounds().min().x, star.max().x) << c.path << " runs into its star";
  }
  // Runs while the longest texts are still in place, and fails only on the star counters' labels.
  for (const auto& o : testing::MeasureLabels())
    if (o.path.find("TotalStars") != std::string::npos) ADD_FAILURE() << o.Describe();
}

TEST_F(IslandsMapTest, AJustOpenedIslandsCoverPlaysItsOpeningAfterASecond) {
  StagesParser::currentStarsNEW = 15;
  Stars(20, 2);
  StagesParser::openedButNotPlayed[1] = true;
  Open();
  // The flag is used up as the scene loads, so a later visit does not play the opening again.
  EXPECT_FALSE(StagesParser::openedButNotPlayed[1]);
  auto* clouds = GameObject::Find("AllWorlds_holder/HolderClouds1/CloudsMove");
  auto* animation = clouds->GetComponent<engine::Animation>();
  EXPECT_TRUE(Shown("HolderClouds1"));
  // The two waits stand on either side of the one-second delay: nothing plays after 0.9 seconds,
  // and the clip is running by 1.1.
  h.RunFor(0.9);
  EXPECT_FALSE(animation->IsPlaying("CloudsOpenMap"));
  h.RunFor(0.2);
  EXPECT_TRUE(animation->IsPlaying("CloudsOpenMap"));
}

TEST_F(IslandsMapTest, OnlyTheFirstLockedIslandShowsTheFullPadlock) {
  // 25 stars plus stars on levels 20 and 40 open islands 1 and 2, which need 10 and 20. Island 3
  // needs 30 and is therefore the first locked one.
  StagesParser::currentStarsNEW = 25;
  Stars(20, 3);
  Stars(40, 1);
  Open();
  ASSERT_TRUE(StagesParser::unlockedWorlds[2]);
  EXPECT_TRUE(Shown("HolderClouds3/CloudsMove/AllMapsKatanac/Level Text"));
  EXPECT_TRUE(Shown("HolderClouds3/CloudsMove/AllMapsKatanac/Fields/Senka"));
  // The islands further on keep their star requirement visible but lose the level text and the
  // third white field.
  for (int i : {4, 5}) {
    const std::string panel = "HolderClouds" + std::to_string(i) + "/CloudsMove/AllMapsKatanac/";
    EXPECT_FALSE(Shown(panel + "Level Text")) << i;
    EXPECT_FALSE(Shown(panel + "Fields/BlueFields/WhiteFields/WhiteField3")) << i;
    EXPECT_TRUE(Shown(panel + "Stars Number")) << i;
  }
}

TEST_F(IslandsMapTest, AnIslandTapRecordsTheIslandsRowAndOpensItsMapBehindTheDoor) {
  Open();
  TapIsland(0);  // island 0 opens with nothing unlocked
  // The same island is recorded twice in different counts: set index 0 and world 1.
  EXPECT_EQ(StagesParser::currSetIndex, 0);
  EXPECT_EQ(StagesParser::currentWorld, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMapId"), 1) << "the island's row, not the card map's";
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMapWorldType"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMapWorldIndex"), 1);
  // The map must still be active after one second and be gone within the next half, so the check
  // fails if the door's delay is dropped or grows too long.
  h.RunFor(1.0);
  EXPECT_EQ(Active(), "All Maps");
  ASSERT_TRUE(h.RunUntil([] { return Active() == "_Mapa 1 Banana"; }, 0.5));
}

// A tap names what the ray meets first: a collider in front of the island
// takes it, one behind leaves it to the island.
TEST_F(IslandsMapTest, ATapNamesTheColliderInFront) {
  Open();
  GameObject* island = GameObject::Find("AllWorlds_holder/0");
  const engine::Vector3 at = island->transform()->position();
  GameObject* cover = GameObject::Create("Cover");
  cover->AddComponent<engine::BoxCollider2D>()->SetSize({3, 3});
  engine::Camera* camera = engine::Camera::main();
  const engine::Vector3 screen = camera->WorldToScreenPoint(at);
  // The cover keeps the island's x and y and moves only in depth: z - 1 puts it in front of the
  // island, z + 1 behind.
  for (auto [dz, expected] : {std::pair{-1.0f, "Cover"}, std::pair{1.0f, "0"}}) {
    cover->transform()->SetPosition({at.x, at.y, at.z + dz});
    // A frame passes after each move, before the ray is cast against the new position.
    h.Step();
    EXPECT_EQ(WorldMapScreen::HitName(camera, screen, camera->cullingMask()), expected) << dz;
  }
  cover->transform()->SetPosition({at.x, at.y, at.z - 1});
  h.Step();
  TapIsland(0);
  // Waits as long as the island tap test allows for its level map to open, so a tap that got
  // through would show up here.
  h.RunFor(1.5);
  EXPECT_EQ(Active(), "All Maps") << "the cover took the tap";
}

TEST_F(IslandsMapTest, ALockedIslandOrASlowTapOpensNothing) {
  Open();
  StagesParser::worldToFocus = 1;
  engine::Vector3 p = engine::Camera::main()->transform()->position();
  // Only x changes. TapIsland projects island 1 through the moved camera.
  engine::Camera::main()->transform()->SetPosition({6.5f, p.y, p.z});
  TapIsland(1);
  h.RunFor(1.5);
  EXPECT_EQ(Active(), "All Maps");
  // A refused tap must leave no trace in the saved state either, since the key is written as part
  // of opening an island.
  EXPECT_FALSE(PlayerPrefs::HasKey("CurrentMapId"));
}

TEST_F(IslandsMapTest, AShortMapTableShowsTheMissingIslandsLocked) {
  // 100 stars exceed the highest threshold of 50, and each island's predecessor has its last level
  // starred, so only a missing row can keep an island shut.
  StagesParser::currentStarsNEW = 100;
  for (int level : {20, 40, 60, 80, 100}) Stars(level, 3);
  Open(2);
  // Two rows serve objects 0 and 1. Object 2 looks for world_index 3 and is the first to find
  // none.
  EXPECT_TRUE(h.LogContains("MapAll 缺少岛屿配置: world_index=3", engine::LogLevel::Error));
  EXPECT_TRUE(StagesParser::unlockedWorlds[1]);
  EXPECT_FALSE(StagesParser::unlockedWorlds[2]);
  EXPECT_TRUE(Shown("HolderClouds3"));
  EXPECT_EQ(Text("4/LevelsHolder/LevelText"), "");
}

TEST_F(IslandsMapTest, ADragMovesTheCameraAgainstTheFingerThenCoastsAndBounces) {
  Open();
  const float start = CameraX();
  input.Press({600, 360});
  input.Move({510, 360});  // 90 pixels left in one frame
  // The 90 pixels become 1.5 world units, or 60 pixels a unit, and the camera goes right as the
  // finger goes left.
  EXPECT_NEAR(CameraX(), start + 1.5f, 1e-3);
  auto* screen = engine::Query::FirstComponent<AllMapsManageFull>();
  input.Release();
  EXPECT_TRUE(screen->released);
  const float afterRelease = CameraX();
  h.Step();
  EXPECT_GT(CameraX(), afterRelease) << "coasting on";
  // 400 frames give the coasting and any bounce time to die out, so the camera must end between
  // the two borders with almost no movement left.
  h.Step(400);
  EXPECT_GE(CameraX(), screen->levaGranica);
  EXPECT_LE(CameraX(), screen->desnaGranica);
  EXPECT_LE(std::abs(screen->pomerajX), 0.0001f);
}

TEST_F(IslandsMapTest, TheBackButtonNeedsAValidTap) {
  Open();
  // The button belongs to the interface, so its screen point comes from GUICamera and not from the
  // main camera used for islands.
  engine::Camera* gui = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
  engine::Vector3 p = gui->WorldToScreenPoint(
      GameObject::Find("_GUI/INTERFACE HOLDER/_TopLeft/ButtonBackToMenu")->transform()->position());
  input.Drag({p.x, p.y}, {p.x + 40, p.y}, 2);  // 40 pixels: not a tap
  h.RunFor(0.2);
  EXPECT_EQ(Active(), "All Maps");
  input.Tap({p.x, p.y});
  h.Step(2);
  EXPECT_EQ(Active(), "MainScene");
}

TEST_F(IslandsMapTest, WhileThePopupIsOpenTheBackKeyClosesItAndTheMapDoesNotDrag) {
  Open();
  AllMapsManageFull::makniPopup = 1;
  const float start = CameraX();
  // The same 90-pixel drag shifts the camera by 1.5 units when no popup is open.
  input.Drag({600, 360}, {510, 360}, 1);
  EXPECT_FLOAT_EQ(CameraX(), start);
  input.BackKey();
  EXPECT_EQ(AllMapsManageFull::makniPopup, 0);
  // Two frames are enough for the back button to reach MainScene in the test above, so they would
  // reveal a back key that closed the popup and left the map too.
  h.Step(2);
  EXPECT_EQ(Active(), "All Maps");
}

TEST_F(IslandsMapTest, APressOnAShopObjectOnlyRecordsItsCode) {
  // Island names give their index plus one, which leaves 0 for a name without a code.
  EXPECT_EQ(AllMapsManageFull::PressCode("0"), 1);
  EXPECT_EQ(AllMapsManageFull::PressCode("4"), 5);
  EXPECT_EQ(AllMapsManageFull::PressCode("5"), 0);
  EXPECT_EQ(AllMapsManageFull::PressCode("HolderShipFreeCoins"), 8);
  EXPECT_EQ(AllMapsManageFull::PressCode("ButtonBackToMenu"), 9);
  Open();
  engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(
      GameObject::Find("HouseShop")->transform()->position());
  input.Tap({p.x, p.y});
  h.RunFor(1.5);
  EXPECT_EQ(engine::Query::FirstComponent<AllMapsManageFull>()->KliknutoNa, 6);
  EXPECT_EQ(Active(), "All Maps");
}

}  // namespace
}  // namespace game::maps
