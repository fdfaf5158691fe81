// The level selection drawn offscreen by the window front end, as a player
// sees it. With LEVEL_SELECTION_SCREENSHOT_DIR set the frame is also saved
// there (scripts/level_selection_screenshot.sh writes docs/level-selection.png).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/testing/MapsStage.h"

namespace game::maps {
namespace {

TEST(LevelSelectionPicture, TheFirstPageShowsOpenAndLockedSubLevelsWithTheArrows) {
  frame::testing::FixtureCatalog catalog;
  nlohmann::json tasks = nlohmann::json::object();
  for (int level = 1; level <= 10; ++level)
    tasks[std::to_string(level)] = {{"id", level},   {"task_type", 1}, {"map_levels_id", 101},
                                    {"level", level}, {"is_end", 0},    {"task_title", "T"},
                                    {"content", "lesson_02_count.json"}};
  catalog.Text("Assets/Configs/LevelTask.json", nlohmann::json{{"mDataMap", tasks}}.dump())
      .Text("Assets/Configs/MapLevels.json",
            R"({"mDataMap":{"101":{"id":101,"map_id":1,"level":1,"level_type":1,"level_title":"Count to ten"}}})");
  testing::MapsStage stage;
  if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  catalog.Install();
  engine::PlayerPrefs::SetInt("MathGame_SelectedMapLevelsId", 101);
  engine::PlayerPrefs::SetInt("MathSel_Unlock_101", 3);
  stage.h.LoadScene("LevelSelection");
  stage.h.RunFor(1.0);
  stage.Shoot("LEVEL_SELECTION_SCREENSHOT_DIR", "level-selection.png");
  engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace game::maps
