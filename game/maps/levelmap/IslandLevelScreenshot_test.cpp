// An island level map drawn offscreen as a player sees it, the monkey walking
// to a tapped level. With
// ISLAND_MAP_SCREENSHOT_DIR set the frame is also saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include <nlohmann/json.hpp>
#include "game/frame/store/Set.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/MapScenes.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "engine/testing/InputDriver.h"

namespace game::maps {
namespace {

using frame::StagesParser;

TEST(IslandMapPicture, TheFirstIslandShowsItsOpenAndLockedLevels) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  maps::Register();
  h.Launch();
  engine::Screen::SetResolution(1280, 720);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  StagesParser::SetsInGame.assign(6, frame::Set(20));
  for (auto& set : StagesParser::SetsInGame) set.stagesOnSet = 20;
  for (int k = 0; k < 6; ++k) StagesParser::StarsPoNivoima[k] = 2;
  for (int k = 0; k < StagesParser::kLevels; ++k)
    StagesParser::allLevels[k] = std::to_string(k % 20 + 1) + (k < 6 ? "#2#0" : k == 6 ? "#0#0" : "#-1#0");
  StagesParser::currentBananas = 4;
  h.LoadScene("_Mapa 1 Banana");
  h.RunFor(0.5);
  auto* level3 = engine::GameObject::Find("LevelsWorld0")->transform()->Find("Level3/Katanac");
  auto* level9 = engine::GameObject::Find("LevelsWorld0")->transform()->Find("Level9/Katanac");
  ASSERT_TRUE(level3 && level9);
  EXPECT_FALSE(level3->gameObject()->activeSelf());
  EXPECT_TRUE(level9->gameObject()->activeSelf());
  frontEnd.Present();
  engine::TextureData shot = frontEnd.ReadPixels();
  ASSERT_EQ(shot.width, 1280);
  if (const char* dir = std::getenv("ISLAND_MAP_SCREENSHOT_DIR"))
    ASSERT_TRUE(frontEnd.SaveScreenshot(std::string(dir) + "/island-level-map.png"));
  // A tap on level 2 walks the monkey there while the frames are drawn.
  engine::testing::InputDriver input(h, engine::testing::InputDriver::Pointer::Mouse);
  ASSERT_TRUE(input.ClickButton("LevelsWorld0/Level2"));
  for (int f = 0; f < 600 && KameraMovement::makniPopup != 1; ++f) {
    h.Step();
    frontEnd.Present();
  }
  EXPECT_EQ(KameraMovement::makniPopup, 1);
  engine::Vector3 monkey = engine::GameObject::Find("HolderMajmun")->transform()->position();
  engine::Vector3 point = engine::GameObject::Find("IzmedjneTacke")->transform()->Find("2")->position();
  EXPECT_LT((monkey - point).sqrMagnitude(), 1e-6f);
  KameraMovement::makniPopup = 0;
  StagesParser::SetsInGame.clear();
  StagesParser::allLevels.fill("");
  StagesParser::StarsPoNivoima.fill(-1);
  StagesParser::currentBananas = 0;
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::maps
