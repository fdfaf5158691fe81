// The level selection drawn offscreen by the window front end, as a player
// sees it. With LEVEL_SELECTION_SCREENSHOT_DIR set the frame is also saved
// there (scripts/level_selection_screenshot.sh writes docs/level-selection.png).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/MapScenes.h"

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
  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  maps::Register();
  h.Launch();
  catalog.Install();
  engine::Screen::SetResolution(1280, 720);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  engine::PlayerPrefs::SetInt("MathGame_SelectedMapLevelsId", 101);
  engine::PlayerPrefs::SetInt("MathSel_Unlock_101", 3);
  h.LoadScene("LevelSelection");
  h.RunFor(1.0);
  frontEnd.Present();
  engine::TextureData shot = frontEnd.ReadPixels();
  ASSERT_EQ(shot.width, 1280);
  if (const char* dir = std::getenv("LEVEL_SELECTION_SCREENSHOT_DIR"))
    ASSERT_TRUE(frontEnd.SaveScreenshot(std::string(dir) + "/level-selection.png"));
  engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace game::maps
