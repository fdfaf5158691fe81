#pragma once
// Scenes on the way into a runner level: the loading scene, the tutorial,
// the bonus level and the levels themselves.
//
//   engine::SceneManager::LoadSceneAsync(LevelBuildIndex(1, 0));   // world 2, first stage
namespace game::runner::run {

// Runner level n (1-based over all worlds, 20 per world) is the scene
// "Runner Level n" at build index kFirstLevelIndex + n - 1.
inline constexpr int kFirstLevelIndex = 100;

void Register();
// The build index of stage `stage` (0..19) of world `set` (0..5); -1 outside them.
int LevelBuildIndex(int set, int stage);

}  // namespace game::runner::run
