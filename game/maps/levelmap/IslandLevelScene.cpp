#include "game/maps/levelmap/IslandLevelScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/maps/levelmap/MissionPopupScene.h"

namespace game::maps {

using hub::Drawn;
using hub::Label;
using hub::Node;

namespace {

// Level n's place on the path: rows of five cards, winding up and down.
engine::Vector3 LevelPosition(int n) {
  int i = n - 1;
  float x = -7.0f + (i % 10) * 1.6f;
  float row = i < 10 ? 1.6f : -2.2f;
  return {x, row + 0.6f * std::sin(i * 1.1f), 0};
}

}  // namespace

void BuildIslandLevels(int world) {
  for (int i = 0; i < 2; ++i) Drawn("Sea", nullptr, {-6 + i * 12.0f, 0, 0}, "WorldMaps/sea", -10);
  auto* worldHolder = Node("LevelsWorld" + std::to_string(world), nullptr);
  auto* waypoints = Node("IzmedjneTacke", nullptr);
  for (int n = 1; n <= 20; ++n) {
    engine::Vector3 at = LevelPosition(n);
    auto* level = Node("Level" + std::to_string(n), worldHolder, at);
    hub::Tappable(level, {1.2f, 1.2f});
    auto* card = Drawn("Level" + std::to_string(n) + "Move", level, {}, "WorldMaps/pill", 5);
    card->transform()->SetLocalScale({0.55f, 0.9f, 1});
    Label("TextNumberLevel", level, {0, 0.02f, 0}, std::to_string(n), 0.3f, 7);
    auto* padlock = Drawn("Katanac", level, {0, 0, 0}, "WorldMaps/padlock", 8);
    padlock->transform()->SetLocalScale({0.35f, 0.35f, 1});
    Drawn("Stars", level, {0, -0.65f, 0}, "WorldMaps/star", 7)
        ->transform()
        ->SetLocalScale({0.5f, 0.5f, 1});
    Node(std::to_string(n), waypoints, at + engine::Vector3{0, 1.05f, 0});
  }
  // The picture's corners, as wide as the view: the camera stays put.
  Node("DoleLevo", nullptr, {-9, -5, 0});
  Node("DoleDesno", nullptr, {9, -5, 0});
  Node("GoreLevo", nullptr, {-9, 5, 0});
  Node("GoreDesno", nullptr, {9, 5, 0});
  auto* monkey = Node("HolderMajmun", nullptr, LevelPosition(1) + engine::Vector3{0, 1.05f, 0});
  Drawn("Majmun", monkey, {}, "Hub/monkey", 9)->transform()->SetLocalScale({0.4f, 0.4f, 1});
  auto* map = engine::GameObject::Create("_KameraMovement")->AddComponent<KameraMovement>();
  map->world = world;
  BuildMissionPopup();
}

}  // namespace game::maps
