#pragma once
// The scene "LevelSelection" (build index 3): a title, three pages of eight
// level buttons side by side under "MasterButtonHolder", the two paging
// arrows, the back control, and MathMapManager that lays them out.
//
//   engine::SceneManager::Register("LevelSelection", 3, BuildLevelSelectionScene);
//   engine::SceneManager::LoadScene("LevelSelection");
namespace engine {
class Scene;
}

namespace game::maps {

void BuildLevelSelectionScene(engine::Scene& scene);

}  // namespace game::maps
