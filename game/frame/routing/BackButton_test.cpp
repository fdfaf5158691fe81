/*
 * Registers scenes by name, each with a camera and a Back object, presses back in one and compares
 * the name of the active scene with the expected target. Some targets depend on saved map keys,
 * the router's last scene name or StagesParser statics, so those are set after the starting scene
 * has loaded and before the press. The last two tests add a LoadingDoor and check when the scene
 * changes, not only where it leads.
 */
#include "game/frame/routing/BackButton.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/testing/FixtureCatalog.h"

using game::frame::BackButton;
using game::frame::StagesParser;
using Game::Routing::RouterManager;

namespace {

// Row 8 has scene_type 2, and the cases expect "All Maps" for it instead of its map_scene. Row 9
// is the only one with world_index 4, so an index without a type can still pick it.
constexpr const char* kMapAll = R"({"mDataMap": {
  "7": {"id": 7, "world_type": 1, "world_index": 2, "scene_type": 1, "map_scene": "_Mapa 2 Savanna"},
  "8": {"id": 8, "world_type": 1, "world_index": 3, "scene_type": 2, "map_scene": "_Mapa 3 Jungle"},
  "9": {"id": 9, "world_type": 2, "world_index": 4, "scene_type": 1, "map_scene": "_Mapa 4 Temple"}}})";

// "_Mapa 5 Volcano" and "_Mapa 6 Ice" have no row in kMapAll; they are here as targets that only
// the set index can lead to.
const char* kScenes[] = {"MainScene",       "MathGame",        "LevelSelection",  "All Maps",
                         "All Maps Common", "_Mapa 1 Banana",  "_Mapa 2 Savanna", "_Mapa 3 Jungle",
                         "_Mapa 4 Temple",  "_Mapa 5 Volcano", "_Mapa 6 Ice",     "KidBoss 1",
                         "KnightGame",      "KnightMenu",      "Comics",          "PicStory2"};

void BuildWithBack(engine::Scene&) {
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();
  engine::GameObject::Create("Back")->AddComponent<BackButton>();
}

struct BackFixture : ::testing::Test {
  game::frame::testing::FixtureCatalog catalog;
  engine::testing::Harness h;
  void SetUp() override {
    // Build index 0 belongs to the preparation scene, so the names in kScenes take 1 to 16 in
    // order.
    int index = 1;
    h.RegisterScene("_PrepareManagersScene", 0, [](engine::Scene&) {});
    for (const char* name : kScenes) h.RegisterScene(name, index++, BuildWithBack);
    h.Launch();
  }
  // Installs the table text before asking for the config, then runs frames until the callback
  // reports it, for at most 2 s. Tests that skip this call run without the table.
  void LoadTable() {
    catalog.Text("Assets/Configs/MapAll.json", kMapAll).Install();
    bool loaded = false;
    game::frame::ConfigManager::Instance().GetOrLoadConfigAsync<Configs::MapAll>(
        [&](auto) { loaded = true; });
    ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 2.0));
  }
  std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  // Calls DoBack directly instead of sending a key, then runs one frame, which is enough for the
  // new scene to be active when no door delays it.
  void Back() {
    engine::GameObject::Find("Back")->GetComponent<BackButton>()->DoBack();
    h.Step();
  }
};

struct Case {
  const char* scene;
  std::function<void()> state;
  const char* expected;
};

// Zero leaves a key absent instead of storing 0. Everything is deleted first, so a key from an
// earlier case can't decide a later one.
void Prefs(int id, int type, int index) {
  engine::PlayerPrefs::DeleteAll();
  if (id) engine::PlayerPrefs::SetInt("CurrentMapId", id);
  if (type) engine::PlayerPrefs::SetInt("CurrentMapWorldType", type);
  if (index) engine::PlayerPrefs::SetInt("CurrentMapWorldIndex", index);
}

TEST_F(BackFixture, EachSceneKindLeadsToItsTarget) {
  LoadTable();
  // Returns the setter instead of running it, because the name must be set after the case's scene
  // has loaded.
  auto last = [](const char* name) {
    return [name] { RouterManager::Instance().SetLastSceneName(name); };
  };
  // Prefs(7, 2, 4) names row 7 by id but row 9 by type and index; the expected "_Mapa 4 Temple"
  // shows that type and index win.
  const Case cases[] = {
      {"MathGame", [] {}, "LevelSelection"},
      {"_Mapa 3 Jungle", [] {}, "All Maps"},
      {"All Maps", [] {}, "MainScene"},
      {"All Maps Common", [] {}, "MainScene"},
      {"MainScene", [] {}, "MainScene"},  // nothing happens
      {"Comics", [] {}, "MainScene"},     // unknown: home, never stuck
      {"KnightGame", [] {}, "KnightMenu"},
      {"KnightMenu", [] {}, "MainScene"},
      {"PicStory2", last("All Maps Common"), "All Maps Common"},  // the map it came from
      {"PicStory2", last(""), "MainScene"},
      {"KidBoss 1", last("_Mapa 1 Banana"), "_Mapa 1 Banana"},
      {"KidBoss 1", last("MainScene"), "LevelSelection"},
      {"KidBoss 1", last("LevelSelection"), "LevelSelection"},
      // the world map the child came from
      {"LevelSelection", [] { Prefs(7, 0, 0); }, "_Mapa 2 Savanna"},  // by id
      {"LevelSelection", [] { Prefs(8, 0, 0); }, "All Maps"},         // id, external link
      {"LevelSelection", [] { Prefs(0, 1, 2); }, "_Mapa 2 Savanna"},  // type and index
      {"LevelSelection", [] { Prefs(0, 1, 3); }, "All Maps"},         // ... external link
      {"LevelSelection", [] { Prefs(7, 2, 4); }, "_Mapa 4 Temple"},   // id disagrees
      {"LevelSelection", [] { Prefs(0, 0, 4); }, "_Mapa 4 Temple"},   // index alone
      {"LevelSelection",
       [] {
         // With no map keys the set index decides. It counts from 0, so 1 leads to world 2.
         Prefs(0, 0, 0);
         StagesParser::currSetIndex = 1;
       },
       "_Mapa 2 Savanna"},
      {"LevelSelection",
       [] {
         Prefs(0, 0, 0);
         // Index 4 means world 5, which has no row, so this name can't come from the table.
         StagesParser::currSetIndex = 4;
       },
       "_Mapa 5 Volcano"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " -> " + c.expected);
    h.LoadScene(c.scene);
    // Reset before the case's own setter runs, so a case that doesn't set the index starts from 0
    // and not from its predecessor's value.
    StagesParser::currSetIndex = 0;
    c.state();
    Back();
    EXPECT_EQ(Active(), c.expected);
  }
}

TEST_F(BackFixture, LeavingALevelMapFocusesItsWorld) {
  h.LoadScene("_Mapa 3 Jungle");
  // The focus and the flag start at other values than the expected ones, so the checks prove that
  // the press changed them. The 3 matches both the set index and the number in the scene name.
  StagesParser::currSetIndex = 3;
  StagesParser::worldToFocus = 0;
  StagesParser::vratioSeNaSvaOstrva = false;
  Back();
  EXPECT_EQ(Active(), "All Maps");
  EXPECT_EQ(StagesParser::worldToFocus, 3);
  EXPECT_TRUE(StagesParser::vratioSeNaSvaOstrva);
}

// LoadTable isn't called, so the name follows from the set index plus one: 3 gives "_Mapa 4
// Temple" and 0 gives "_Mapa 1 Banana".
TEST_F(BackFixture, BeforeTheTableLoadsTheWorldIsGuessed) {
  for (auto [index, expected] : {std::pair{3, "_Mapa 4 Temple"}, std::pair{5, "_Mapa 6 Ice"},
                                 std::pair{0, "_Mapa 1 Banana"}}) {
    SCOPED_TRACE(expected);
    h.LoadScene("LevelSelection");
    StagesParser::currSetIndex = index;
    Back();
    EXPECT_EQ(Active(), expected);
  }
}

TEST_F(BackFixture, BackKeyInTheLessonClosesTheDoorFirst) {
  h.LoadScene("MathGame");
  auto* door = engine::GameObject::Create("Loading Door");
  door->AddComponent<game::frame::LoadingDoor>();
  engine::testing::InputDriver input(h);
  input.BackKey();
  // The door's closeWait is 0.8 s: at 0.5 s the lesson is still active, at 1 s the change is done.
  // This door has no animator, yet it waits all the same.
  h.RunFor(0.5);
  EXPECT_EQ(Active(), "MathGame");
  h.RunFor(0.5);
  EXPECT_EQ(Active(), "LevelSelection");
}

TEST_F(BackFixture, InAllMapsCommonTheGuiDoorClosesInGameTime) {
  h.LoadScene("All Maps Common");
  auto* root = engine::GameObject::Create("Root");
  engine::GameObject::Create("_GUI", root->transform());
  auto* holder = engine::GameObject::Create("LOADING HOLDER NEW", root->transform());
  auto* walls = engine::GameObject::Create("Loading Animation Vrata", holder->transform());
  auto* animator = walls->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  animator->AddState("Loading Zidovi Dolazak", 1);
  // This door is limited to "MathGame" and would change the scene at once here, so the delay
  // checked below comes from the walls under "LOADING HOLDER NEW".
  engine::GameObject::Create("Loading Door")->AddComponent<game::frame::LoadingDoor>();
  h.Step();
  Back();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Loading Zidovi Dolazak"));
  // Two seconds pass at time scale 0, longer than the whole wait, so a wait in real time would
  // show up as a scene change.
  h.SetTimeScale(0);
  h.RunFor(2);
  EXPECT_EQ(Active(), "All Maps Common");  // paused: the wait stands still
  h.SetTimeScale(1);
  h.RunFor(1.2);
  EXPECT_EQ(Active(), "MainScene");
}

}  // namespace
