// Both world maps drawn offscreen by the window front end, as a player sees
// them. With WORLD_MAPS_SCREENSHOT_DIR set the frames are also saved there
// (scripts/world_maps_screenshot.sh writes docs/world-map-*.png).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

// A closed island's cloud hides its star count whole: with the camera on the
// island, hiding the count changes no pixel.
TEST(WorldMapsPicture, EveryClosedIslandsCloudHidesItsStarCount) {
  testing::MapsStage stage;
  if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  Progress();
  StagesParser::currentMapType = 1;
  stage.h.LoadScene("All Maps");
  stage.h.RunFor(1.0);
  engine::Transform* camera = engine::Camera::main()->transform();
  engine::Transform* islands = engine::GameObject::Find("AllWorlds_holder")->transform();
  int closed = 0;
  for (int i = 1; i < 6; ++i) {
    engine::GameObject* cover = islands->Find("HolderClouds" + std::to_string(i))->gameObject();
    if (!cover->activeInHierarchy()) continue;
    ++closed;
    const engine::Vector3 at = islands->Find(std::to_string(i))->position();
    const engine::Vector3 p = camera->position();
    camera->SetPosition({at.x, p.y, p.z});
    // Moved out of sight rather than switched off, so that the drawing
    // order of the rest stays the same.
    engine::Transform* count = islands->Find(std::to_string(i) + "/TotalStars");
    const engine::Vector3 place = count->localPosition();
    auto settled = [&stage] {  // the first frame after a move is not compared
      stage.Shoot("", "");
      return stage.Shoot("", "");
    };
    const engine::TextureData shown = settled();
    count->SetLocalPosition({place.x, place.y + 100, place.z});
    const engine::TextureData hidden = settled();
    count->SetLocalPosition(place);
    EXPECT_TRUE(shown.rgba == hidden.rgba) << "island " << i << "'s star count shows past its cloud";
  }
  EXPECT_EQ(closed, 4);
  StagesParser::SetsInGame.clear();
  StagesParser::totalSets = 0;
  StagesParser::currentMapType = 0;
}

}  // namespace
}  // namespace game::maps
