#include "game/runner/run/RunScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/ui/FrameObjects.h"

namespace game::runner::run {
namespace {

void BuildRunnerLevel(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  frame::CreateSceneCamera("GUI Camera", "Untagged");
  // The start screen stays untappable until the loading overlay has left.
  engine::GameObject::Create("GO screen")->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
}

}  // namespace

void Register() {
  engine::SceneManager::Register("LoadingScene", 12, [](engine::Scene&) {
    frame::CreateSceneCamera("Main Camera");
    frame::CreateLoadingTipHolders();
    frame::CreateLoadingOverlay();
  });
  engine::SceneManager::Register("_Tutorial Level", 13, BuildRunnerLevel);
  engine::SceneManager::Register("_Bonus Level Clouds", 14, BuildRunnerLevel);
  for (int level = 1; level <= frame::StagesParser::kLevels; ++level)
    engine::SceneManager::Register("Runner Level " + std::to_string(level),
                                   kFirstLevelIndex + level - 1, BuildRunnerLevel);
}

int LevelBuildIndex(int set, int stage) {
  using frame::StagesParser;
  if (set < 0 || set >= StagesParser::kWorlds || stage < 0 || stage >= StagesParser::kLevelsPerWorld)
    return -1;
  return kFirstLevelIndex + set * StagesParser::kLevelsPerWorld + stage;
}

}  // namespace game::runner::run
