#pragma once
// The built-in terrain and entity pools of the six runner worlds: the start
// ground, the terrain pool with its pieces, the four entity pools, the
// creation templates and the level builder with the destroyer, as a runner
// level scene holds them.
//
//   engine::SceneManager::Register("Level", 3, [](engine::Scene&) {
//     /* camera, monkey ... */  BuildLevelContent(world);  });
namespace game::runner::level {

inline constexpr int kRunnerWorlds = 6;

// For `world` 0..5, under the scene's main camera (which must exist).
void BuildLevelContent(int world);

}  // namespace game::runner::level
