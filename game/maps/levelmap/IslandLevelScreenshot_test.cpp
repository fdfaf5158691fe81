// An island level map drawn offscreen as a player sees it, the monkey walking
// to a tapped level. With
// ISLAND_MAP_SCREENSHOT_DIR set the frame is also saved there.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/Set.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/maps/testing/MapsStage.h"

namespace game::maps {
namespace {

using frame::StagesParser;

// Fills the static StagesParser tables by hand, opens the first island's map on a real front end,
// checks two padlocks, takes the picture, then taps level 2 and steps until its popup state is
// set. The tables must be filled before LoadScene, since the map takes its cards and padlocks from
// them. They are static and outlive the test, so the end of the body puts them back.
TEST(IslandMapPicture, TheFirstIslandShowsItsOpenAndLockedLevels) {
  engine::testing::TempFolder data;
  // Set before the stage exists, so that the stored keys land in the temporary folder.
  engine::Settings::Set("dataDir", data.path().string());
  testing::MapsStage stage;
  if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  engine::testing::Harness& h = stage.h;
  StagesParser::SetsInGame.assign(6, frame::Set(20));
  for (auto& set : StagesParser::SetsInGame) set.stagesOnSet = 20;
  for (int k = 0; k < 6; ++k) StagesParser::StarsPoNivoima[k] = 2;
  // Levels 1 to 6 get 3, 2, 1, 3, 2, 1 stars, level 7 is open with none ("7#0#0"), and the rest
  // are locked with -1, such as "9#-1#0".
  for (int k = 0; k < StagesParser::kLevels; ++k)
    StagesParser::allLevels[k] =
        std::to_string(k % 20 + 1) + (k < 6 ? "#" + std::to_string(3 - k % 3) + "#0" : k == 6 ? "#0#0" : "#-1#0");
  StagesParser::currentBananas = 4;
  h.LoadScene("_Mapa 1 Banana");
  h.RunFor(0.5);
  auto* level3 = engine::GameObject::Find("LevelsWorld0")->transform()->Find("Level3/Katanac");
  auto* level9 = engine::GameObject::Find("LevelsWorld0")->transform()->Find("Level9/Katanac");
  ASSERT_TRUE(level3 && level9);
  EXPECT_FALSE(level3->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_TRUE(level9->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
  stage.Shoot("ISLAND_MAP_SCREENSHOT_DIR", "island-level-map.png");
  // A tap on level 2 walks the monkey there while the frames are drawn.
  engine::testing::InputDriver input(h, engine::testing::InputDriver::Pointer::Mouse);
  // The first TV stands after level 3, so this walk ends in popup state 1 without stopping at
  // state 4.
  ASSERT_TRUE(input.ClickButton("LevelsWorld0/Level2"));
  // Stepped by hand so that each frame is also presented; 600 steps bound a walk that never
  // arrives.
  for (int f = 0; f < 600 && KameraMovement::makniPopup != 1; ++f) {
    h.Step();
    stage.frontEnd.Present();
  }
  EXPECT_EQ(KameraMovement::makniPopup, 1);
  engine::Vector3 monkey = engine::GameObject::Find("HolderMajmun")->transform()->position();
  engine::Vector3 point = engine::GameObject::Find("IzmedjneTacke")->transform()->Find("2")->position();
  // A squared distance, so the monkey must stand within 0.001 units of the waypoint.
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
