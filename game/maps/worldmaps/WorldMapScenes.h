#pragma once
// Builders of the two world-map scenes, the card template of the strip and
// the least in-app web page scene.
//
//   engine::SceneManager::Register("All Maps Common", 5, BuildCardMapScene);
//   RegisterWorldMapTemplates();   // "Prefab/WorldMaps/LevelCard"
//   engine::SceneManager::Register("All Maps", 4, BuildIslandsMapScene);
namespace engine {
class Scene;
}

namespace game::maps {

inline constexpr const char* kLevelCardTemplate = "Prefab/WorldMaps/LevelCard";

void RegisterWorldMapTemplates();
void BuildCardMapScene(engine::Scene& scene);
void BuildIslandsMapScene(engine::Scene& scene);

}  // namespace game::maps
