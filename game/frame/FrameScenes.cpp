#include "game/frame/FrameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "game/frame/ui/ConfirmPopUp.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/frame/startup/PrepareScript.h"
#include "game/frame/startup/ServiceSettings.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/sound/SoundBank.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/UpdateManager.h"

namespace game::frame {

void Register() {
  // Per launch: what an earlier launch in this process loaded is not this one's.
  StagesParser::ResetStatics();
  RegisterSoundBank();
  // Launch hooks run in this order: the services' report and the update
  // check's before the first scene; after it the router and the privacy
  // check. The start-up bootstrap logs in, so its hook is the game's own
  // (GameRegistration.cpp).
  ServiceSettings::RegisterLaunchHook();
  UpdateManager::RegisterLaunchHook();
  Game::Routing::RouterManager::RegisterLaunchHook();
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
}

}  // namespace game::frame
