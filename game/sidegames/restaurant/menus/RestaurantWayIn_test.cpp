// The way into the restaurant from the game: its card on the learning
// materials' card map, built from the shipped map table, opens the menu.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/util/ContentFolder.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/MapScenes.h"
#include "game/maps/worldmaps/LevelMapController.h"
#include "game/sidegames/restaurant/RestaurantScenes.h"

namespace game::sidegames::restaurant {
namespace {

// Runs the whole path: map table, card, entry scene, menu.
TEST(RestaurantWayIn, TheRestaurantCardOnTheMaterialsMapOpensTheRestaurantMenu) {
  // Declared outside the inner block, so it outlives the harness that reads from it.
  frame::testing::FixtureCatalog catalog;
  frame::StagesParser::currentMapType = 4;
  {
    engine::testing::Harness h;
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    restaurant::Register();
    h.Launch();
    auto table = engine::ContentFolder::FileFor("configs/MapAll", ".json");
    ASSERT_TRUE(table);
    // Feeds the shipped table through the fixture catalog, so a card missing from the real data
    // fails here.
    catalog.Text("Assets/Configs/MapAll.json", *engine::ContentFolder::ReadText(*table)).Install();
    // Drops configs already held, so the map reads the table just installed.
    frame::ConfigManager::Instance().ReleaseAll();
    h.LoadScene("All Maps Common");
    // Looked up on each call, since there is no controller until the map scene has loaded.
    auto strip = [] { return engine::Query::FirstComponent<maps::LevelMapController>(); };
    ASSERT_TRUE(h.RunUntil([&] { return strip() && !strip()->levelCards.empty(); }, 2.0));
    // Found by its scene name, so reordering the table does not break the test.
    int card = -1;
    for (std::size_t i = 0; i < strip()->levelConfigs.size(); ++i)
      if (strip()->levelConfigs[i].map_scene == "DineEntry") card = int(i);
    ASSERT_GE(card, 0);
    strip()->OnLevelCardClicked(card);
    EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "Menu-dine"; }, 5.0));
  }
  engine::PlayerPrefs::Close();
  // A static that outlives the test, so it is put back for the next one.
  frame::StagesParser::currentMapType = 0;
}

}  // namespace
}  // namespace game::sidegames::restaurant
