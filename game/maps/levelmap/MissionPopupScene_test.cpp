// The island map's mission popup in its scene: a tap on an open level fills
// it from the shipped mission table. Drawn offscreen with the popup raised as
// a player sees it; with ISLAND_MAP_SCREENSHOT_DIR set the frame is saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/Set.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/maps/MapScenes.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/runner/missions/MissionManager.h"

namespace game::maps {
namespace {

using frame::StagesParser;

constexpr const char* kPopup =
    "_GUI/MISSION HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Mission HOLDER/"
    "Popup za Mission";

// The first island's map, three levels open, with the first level's popup up.
void OpenFirstLevelsPopup(engine::testing::Harness& h) {
  StagesParser::SetsInGame.assign(6, frame::Set(20));
  for (auto& set : StagesParser::SetsInGame) set.stagesOnSet = 20;
  for (int k = 0; k < StagesParser::kLevels; ++k) {
    StagesParser::allLevels[k] = std::to_string(k % 20 + 1) + (k < 3 ? "#2#0" : "#-1#0");
    StagesParser::StarsPoNivoima[k] = k < 3 ? 2 : -1;
  }
  h.LoadScene("_Mapa 1 Banana");
  h.Step();
  auto* map = engine::FindObjectOfType<KameraMovement>(false);
  ASSERT_TRUE(map);
  map->LevelTapped("Level1");
}

TEST(IslandMissionPopup, ATapOnAnOpenLevelFillsThePopupFromTheMissionTable) {
  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  maps::Register();
  h.Launch();
  engine::Screen::SetResolution(1280, 720);
  OpenFirstLevelsPopup(h);
  ASSERT_EQ(KameraMovement::makniPopup, 1);
  engine::GameObject* popup = engine::GameObject::Find(kPopup);
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup, engine::GameObject::FindWithTag("Mission"));
  auto text = [&](const char* path) {
    return popup->transform()->Find(path)->gameObject()->GetComponent<engine::TextMesh>()->text;
  };
  EXPECT_EQ(text("Text/Level No"), "Level 1");
  EXPECT_EQ(text("Text/Mission 1"), "Collect 48 coins");
  EXPECT_TRUE(popup->transform()
                  ->Find("Mission Icons/Mission 1/Coin")
                  ->gameObject()
                  ->GetComponent<engine::Renderer>()
                  ->enabled());

  // A level with three missions, in the popup the tap has raised into view.
  runner::missions::MissionManager::OdrediMisiju(9, true);
  EXPECT_EQ(text("Text/Level No"), "Level 10");
  EXPECT_FALSE(text("Text/Mission 3").empty());
  h.RunFor(1.0);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  frontEnd.Present();
  // The panel's violet fills the middle of the screen, not the sea behind it.
  engine::TextureData shot = frontEnd.ReadPixels();
  ASSERT_EQ(shot.width, 1280);
  const std::size_t middle = (static_cast<std::size_t>(470) * shot.width + 640) * 4;
  EXPECT_NEAR(shot.rgba[middle + 0], 0x5c, 16);
  EXPECT_NEAR(shot.rgba[middle + 1], 0x6b, 16);
  EXPECT_NEAR(shot.rgba[middle + 2], 0xc0, 16);
  if (const char* dir = std::getenv("ISLAND_MAP_SCREENSHOT_DIR"))
    ASSERT_TRUE(frontEnd.SaveScreenshot(std::string(dir) + "/island-mission-popup.png"));
  StagesParser::SetsInGame.clear();
  StagesParser::allLevels.fill("");
}

// The map's popups follow a language chosen while they are up: the open
// mission popup keeps its level's number.
TEST(IslandMissionPopup, ItsTextsFollowTheLanguage) {
  using frame::LanguageManager;
  engine::testing::Harness h;
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  maps::Register();
  h.Launch();
  OpenFirstLevelsPopup(h);
  ASSERT_EQ(KameraMovement::makniPopup, 1);
  const std::string gui = "_GUI/";  // the reward popup's, beside the mission popup
  const struct {
    std::string path;
    const char *english, *chinese;
  } labels[] = {{std::string(kPopup) + "/Text/Level No", "Level 1", "关卡 1"},
                {std::string(kPopup) + "/Button_MissionPlay/Text", "Play", "开始"},
                {gui + "REWARD HOLDER/AnimationHolderGlavni/AnimationHolder/RewardCollectPopup/"
                       "RewardText",
                 "Reward", "奖励"}};
  auto text = [](const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    return obj ? obj->GetComponent<engine::TextMesh>()->text : "<none>";
  };
  for (const char* language : {"_ch", "_en"}) {
    LanguageManager::chosenLanguage = language;
    LanguageManager::RefreshTexts();
    h.Step();
    for (const auto& l : labels)
      EXPECT_EQ(text(l.path), language == std::string("_ch") ? l.chinese : l.english) << l.path;
  }
  KameraMovement::makniPopup = 0;
  StagesParser::SetsInGame.clear();
  StagesParser::allLevels.fill("");
}

}  // namespace
}  // namespace game::maps
