#include "game/frame/FrameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "game/frame/ConfirmPopUp.h"
#include "game/frame/FrameObjects.h"
#include "game/frame/PrepareManagersBootstrap.h"
#include "game/frame/PrepareScript.h"
#include "game/frame/PrivacyDialogController.h"
#include "game/frame/RouterManager.h"
#include "game/frame/SoundBank.h"
#include "game/frame/StagesParser.h"
#include "game/frame/UpdateManager.h"
#include "game/maps/MainScene.h"

namespace game::frame {

void Register() {
  RegisterSoundBank();
  // Launch hooks run in this order: the update check's before the first
  // scene; after it the router, the start-up bootstrap, the privacy check.
  UpdateManager::RegisterLaunchHook();
  Game::Routing::RouterManager::RegisterLaunchHook();
  PrepareManagersBootstrap::RegisterLaunchHook();
  PrivacyDialogController::Register();
  engine::SceneManager::Register("_PrepareManagersScene", 0, [](engine::Scene&) {
    CreateSoundAndTextManagers();
    CreateConfirmPopUp();
    if (!engine::FindObjectOfType<StagesParser>(true))
      engine::GameObject::Create(std::string(StagesParser::kObjectName))
          ->AddComponent<StagesParser>();
    // The bootstrap is added by its launch hook.
    engine::GameObject::Create("PrepareManagers")->AddComponent<PrepareScript>();
  });
  engine::SceneManager::Register("MainScene", 1, [](engine::Scene&) {
    CreateSceneCamera("Main Camera")->AddComponent<maps::MainScene>();
    maps::MainScene::CreateTapTargets();
  });
}

}  // namespace game::frame
