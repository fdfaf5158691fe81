#pragma once
// The hub scene "MainScene" (build index 1): the monkey on its island, the
// world-map signs, the platformer's castle, the chest, the shop, settings,
// leaderboard and daily panels, with the controller on the main camera.
//
//   engine::SceneManager::Register(std::string(kHubScene), 1, BuildHubScene);
//   engine::SceneManager::LoadScene("MainScene");
#include <string_view>

namespace engine {
class Scene;
}

namespace game::maps {

inline constexpr std::string_view kHubScene = "MainScene";
void BuildHubScene(engine::Scene& scene);

}  // namespace game::maps
