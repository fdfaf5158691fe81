// Both world maps drawn offscreen by the window front end, as a player sees
// them. With WORLD_MAPS_SCREENSHOT_DIR set the frames are also saved there
// (scripts/world_maps_screenshot.sh writes docs/world-map-*.png).
#include <gtest/gtest.h>

#include <string>

#include "game/frame/store/Set.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/testing/MapsStage.h"

namespace game::maps {
namespace {

using frame::StagesParser;

void Progress() {
  StagesParser::totalSets = 6;
  StagesParser::SetsInGame.assign(6, frame::Set(20));
  for (int i = 0; i < 6; ++i) {
    StagesParser::SetsInGame[i].starRequirement = i * 12;
    StagesParser::SetsInGame[i].stagesOnSet = 20;
  }
  StagesParser::SetsInGame[0].currentStarsInStageNEW = 41;
  StagesParser::SetsInGame[1].currentStarsInStageNEW = 6;
  StagesParser::maxLevelNaOstrvu = {20, 3, 0, 0, 0, 0};
  for (int k = 0; k < StagesParser::kLevels; ++k)
    StagesParser::allLevels[k] = std::to_string(k + 1) + (k < 23 ? "#2#0" : "#-1#0");
  StagesParser::currentStarsNEW = 47;
  StagesParser::totalStars = 360;
}

void Shoot(const char* scene, const char* file, int mapType) {
  testing::MapsStage stage;
  if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  Progress();
  StagesParser::currentMapType = mapType;
  StagesParser::worldToFocus = mapType == 1 ? 1 : 0;
  stage.h.LoadScene(scene);
  stage.h.RunFor(1.0);
  stage.Shoot("WORLD_MAPS_SCREENSHOT_DIR", file);
  StagesParser::SetsInGame.clear();
  StagesParser::totalSets = 0;
  StagesParser::currentMapType = 0;
  StagesParser::worldToFocus = 0;
}

TEST(WorldMapsPicture, TheCardMapIsDrawnWithItsCardsAndArrows) {
  Shoot("All Maps Common", "world-map-cards.png", 2);
}

TEST(WorldMapsPicture, TheIslandsMapIsDrawnWithIslandsCloudsAndPadlocks) {
  Shoot("All Maps", "world-map-islands.png", 1);
}

}  // namespace
}  // namespace game::maps
