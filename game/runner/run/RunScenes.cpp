#include "game/runner/run/RunScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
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
}

}  // namespace game::runner::run
