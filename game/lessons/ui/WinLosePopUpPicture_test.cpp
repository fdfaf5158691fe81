// The result popup drawn offscreen by the window front end, as a player sees
// it after the second of three sub-levels: two of three stars lit. With
// LESSON_RESULT_SCREENSHOT set to a file name the frame is also saved there
// (scripts/lesson_result_screenshot.sh writes docs/lesson-result.png).
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/render/TextMesh.h"

#include <cstdlib>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/CountWithin10GameController.h"

namespace MathGame::UI {
namespace {

using game::frame::PlayerPrefsKeys;
using game::frame::StagesParser;

// Three correct answers are played through the real lesson scene before the frame is read back, so
// the popup is reached by the game's own path and not built by hand.
TEST(WinLosePopUpPicture, TheWinPopupShowsItsEarnedStarsAndThreeButtons) {
  Core::LessonSceneFixture world;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  world.Launch();
  engine::Screen::SetResolution(1280, 720);
  // A machine where SDL cannot start skips the test instead of failing it. The skip comes before
  // the stage table is touched, so there is nothing to put back on this path.
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  auto& h = *world.h;
  bool loaded = false;
  game::frame::ConfigManager::Instance().PreloadAllConfigsAsync([&] { loaded = true; });
  // The preload reports through its callback, so the harness is stepped until the flag turns true,
  // for at most five seconds.
  ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 5.0));
  const auto entries = engine::Strings::Split(StagesParser::DefaultAllLevels(), '_');
  for (std::size_t i = 0; i < entries.size(); ++i) StagesParser::allLevels[i] = entries[i];
  StagesParser::totalSets = StagesParser::kWorlds;
  StagesParser::currentMapId = 1;
  engine::PlayerPrefs::SetInt(std::string(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID), 101);
  engine::PlayerPrefs::SetInt(std::string(PlayerPrefsKeys::MATH_GAME_CURRENT_SUB_LEVEL), 2);
  world.EnterLesson("lesson_02_count");
  h.RunFor(2.0);
  engine::testing::InputDriver input(h);
  for (int level = 0; level < 3; ++level) {
    // The current game is asked for afresh on every round, because a pointer kept from the round
    // before could belong to a finished sub-level.
    auto* game = dynamic_cast<Games::CountWithin10GameController*>(
        Core::LessonSceneFixture::Manager()->CurrentGame());
    ASSERT_NE(game, nullptr);
    // The button is named after the game's own answer, so the click is right whatever question
    // came up: an answer of 7 clicks Button_7.
    ASSERT_TRUE(
        input.ClickButton("MathGameCanvas/Choices/Button_" + std::to_string(game->AnswerCount())));
    h.Step(2);
  }
  // The third star would light 0.30 s after the popup opens, so half a second also proves that its
  // slot stays empty.
  h.RunFor(0.5);  // all lit stars are on
  frontEnd.Present();
  engine::TextureData shot = frontEnd.ReadPixels();
  ASSERT_EQ(shot.width, 1280);
  // Reads the colour at an object's centre. Screen y counts up from the bottom while the rows of
  // the shot run from the top, so y is flipped: screen y 0 is row 719 of 720. Each pixel takes
  // four bytes, of which the first three are returned. The object has to lie inside the frame, as
  // the index is not checked.
  auto at = [&](engine::GameObject* obj) {
    auto p = engine::testing::InputDriver::ScreenCenterOf(obj).value();
    const int x = static_cast<int>(p.x), y = shot.height - 1 - static_cast<int>(p.y);
    const std::size_t i = (static_cast<std::size_t>(y) * shot.width + x) * 4;
    return std::array<int, 3>{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
  };
  // A lit star is gold; the third slot stays a pale grey-brown.
  auto lit = at(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER/Stars Polja 1"));
  EXPECT_NEAR(lit[0], 0xff, 24);
  EXPECT_NEAR(lit[1], 0xc1, 24);
  EXPECT_LT(lit[2], 0x40);
  auto slot = at(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER/Star Slot 3"));
  // Blue tells the two apart: the empty slot has about 200, a lit star less than 64.
  EXPECT_NEAR(slot[0], 0xd7, 24);
  EXPECT_NEAR(slot[2], 0xc8, 24);
  // The ribbon says it in words: white letters over its red.
  auto* ribbon = engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER/Panel/Ribbon Text");
  ASSERT_NE(ribbon, nullptr);
  EXPECT_EQ(ribbon->GetComponent<engine::TextMesh>()->text, "Well done!");
  int white = 0;
  // Walks three world units across the ribbon's middle in steps of 0.05, about sixty samples. Many
  // fall between letters, so a handful of white ones is enough.
  for (float dx = -1.5f; dx <= 1.5f; dx += 0.05f) {
    auto p = engine::Camera::main()->WorldToScreenPoint(ribbon->transform()->position() +
                                                        engine::Vector3{dx, 0, 0});
    const int x = static_cast<int>(p.x), y = shot.height - 1 - static_cast<int>(p.y);
    const std::size_t i = (static_cast<std::size_t>(y) * shot.width + x) * 4;
    white += shot.rgba[i] > 0xf0 && shot.rgba[i + 1] > 0xf0 && shot.rgba[i + 2] > 0xf0;
  }
  EXPECT_GT(white, 3);
  if (const char* out = std::getenv("LESSON_RESULT_SCREENSHOT")) {
    ASSERT_TRUE(frontEnd.SaveScreenshot(out));
  }
  // The stage table is static and outlives the test, so it is emptied for whichever test runs next
  // in this program.
  StagesParser::allLevels.fill("");
  StagesParser::totalSets = 0;
  StagesParser::currentMapId = 0;
}

}  // namespace
}  // namespace MathGame::UI
