/*
 * Enters the map scenes into the SceneManager by name, build index and a function that builds the
 * scene. The six level maps share one builder, which learns from the scene's own build index which
 * of them it is making.
 */
#include "game/maps/MapScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/maps/hub/HubScene.h"
#include "game/maps/levelmap/IslandLevelScene.h"
#include "game/maps/island/IslandHolderScene.h"
#include "game/maps/levelselection/LevelSelectionScene.h"
#include "game/media/MediaScenes.h"
#include "game/maps/worldmaps/WorldMapScenes.h"

namespace game::maps {
namespace {

constexpr int kIslandHolderIndex = 45;

const char* const kLevelMaps[] = {"_Mapa 1 Banana", "_Mapa 2 Savanna", "_Mapa 3 Jungle",
                                  "_Mapa 4 Temple", "_Mapa 5 Volcano", "_Mapa 6 Ice"};

void BuildLevelMap(engine::Scene& scene) {
  frame::CreateSceneCamera("Main Camera");
  auto* monkey = engine::GameObject::Create("Monkey");
  monkey->SetTag("Player");
  auto* body = monkey->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  monkey->AddComponent<engine::BoxCollider2D>();
  frame::CreateBackButton("ButtonBackToWorlds");
  // Index 6 is the first level map, so Banana gives 0 and Ice, at 11, gives 5.
  BuildIslandLevels(scene.buildIndex() - 6);
}

}  // namespace

void Register() {
  engine::SceneManager::Register(std::string(kHubScene), 1, BuildHubScene);
  RegisterWorldMapTemplates();
  engine::SceneManager::Register("LevelSelection", 3, BuildLevelSelectionScene);
  engine::SceneManager::Register("All Maps", 4, BuildIslandsMapScene);
  engine::SceneManager::Register("All Maps Common", 5, BuildCardMapScene);
  // Must stay equal to the 6 that BuildLevelMap subtracts. The indexes follow the order of
  // kLevelMaps, so a name inserted there shifts those behind it.
  int index = 6;
  for (const char* name : kLevelMaps) engine::SceneManager::Register(name, index++, BuildLevelMap);
  engine::SceneManager::Register(std::string(kIslandHolderScene), kIslandHolderIndex,
                                 BuildIslandHolderScene);
  // The in-app web page that the cards open.
  media::RegisterWebViewScene();
}

}  // namespace game::maps
