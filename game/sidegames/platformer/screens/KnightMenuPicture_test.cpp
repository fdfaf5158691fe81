// The knight menu drawn offscreen: the main panel, the level grid and the
// shop. With KNIGHT_MENU_SCREENSHOTS set to a folder the three pictures are
// saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/sidegames/platformer/screens/MainMenu.h"

namespace game::sidegames::platformer::screens {
namespace {

// Goes through the menu as a player would, by its buttons, and takes a picture at each of three
// stops.
TEST(KnightMenuPicture, TheMainPanelTheLevelGridAndTheShopAreDrawn) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  engine::Screen::SetResolution(1280, 720);
  engine::testing::TempFolder data;
  // Opened before Launch, because MainMenu::Awake writes the "level" entry as the menu wakes; the
  // temporary folder keeps that write away from real saves.
  engine::PlayerPrefs::Open(data.path());
  engine::PlayerPrefs::SetInt("coin", 120);
  engine::testing::Harness h;
  h.RegisterScene("KnightMenu", 0, [](engine::Scene&) { BuildKnightMenu(); });
  h.Launch();
  // A machine where SDL cannot start skips the test instead of failing it.
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  engine::testing::InputDriver input(h);
  const char* folder = std::getenv("KNIGHT_MENU_SCREENSHOTS");
  // Steps and presents even when no folder is set, so the drawing code runs every time and only
  // the saving is optional.
  auto shot = [&](const char* name) {
    h.Step(2);
    frontEnd.Present();
    if (!folder) return;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(folder) / name).string()));
  };
  shot("knight-menu.png");
  ASSERT_TRUE(input.ClickButton("Menu/MainPanel/Play"));
  shot("knight-menu-levels.png");
  // Play hid the main panel, so Back has to show it again before its Shop button can be clicked.
  ASSERT_TRUE(input.ClickButton("Menu/LevelSelector/Back"));
  ASSERT_TRUE(input.ClickButton("Menu/MainPanel/Shop"));
  shot("knight-menu-shop.png");
  EXPECT_TRUE(MainMenu::Instance()->shopPanel->activeSelf());
  engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace game::sidegames::platformer::screens
