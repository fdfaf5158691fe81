#pragma once
// The older single-island screen "Island Holder": twenty levels along a long
// island, the shop house and the free-coins ship, the header holders, the
// cloud cover and the camera with IslandHolderManager and KameraZoom.
//
//   engine::SceneManager::Register(std::string(kIslandHolderScene), 45, BuildIslandHolderScene);
#include <string_view>

namespace engine {
class Scene;
}

namespace game::maps {

inline constexpr std::string_view kIslandHolderScene = "Island Holder";
void BuildIslandHolderScene(engine::Scene& scene);

}  // namespace game::maps
