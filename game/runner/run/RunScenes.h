#pragma once
// Scenes on the way into a runner level: the loading scene, the tutorial,
// the bonus level and one level scene per world, whose stage is
// `StagesParser::currentLevel`.
//
//   StagesParser::currentLevel = 21;  // world 2, first stage
//   engine::SceneManager::LoadSceneAsync(WorldLevelBuildIndex(1));
namespace game::runner::run {

inline constexpr const char* kLoadingScene = "LoadingScene";
inline constexpr int kLoadingSceneIndex = 12;
inline constexpr const char* kTutorialLevel = "_Tutorial Level";
inline constexpr int kTutorialLevelIndex = 13;
inline constexpr const char* kBonusLevel = "_Bonus Level Clouds";
inline constexpr int kBonusLevelIndex = 14;
// World w's level (w 0..5) stands at kFirstWorldLevelIndex + w.
inline constexpr int kFirstWorldLevelIndex = 20;

void Register();
// The build index of world `set`'s level scene (set 0..5); -1 outside them.
int WorldLevelBuildIndex(int set);
// Its scene name; empty outside the worlds.
const char* WorldLevelName(int set);

}  // namespace game::runner::run
