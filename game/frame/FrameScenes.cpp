#include "game/frame/FrameScenes.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "game/frame/ConfirmPopUp.h"
#include "game/frame/PrivacyDialogController.h"
#include "game/frame/RouterManager.h"
#include "game/frame/SoundBank.h"
#include "game/frame/StagesParser.h"
#include "game/frame/UpdateManager.h"
#include "game/maps/MainScene.h"

namespace game::frame {
namespace {

// Until the start-up sequence exists, the first scene goes straight to the hub.
class PrepareScenePlaceholder : public engine::Behaviour<PrepareScenePlaceholder> {
 public:
  void Start() override {
    engine::Log::Info("[PrepareManagersScene] entering MainScene");
    engine::SceneManager::LoadScene(1);
  }
};

}  // namespace

void Register() {
  RegisterSoundBank();
  PrivacyDialogController::Register();
  UpdateManager::RegisterLaunchHook();
  Game::Routing::RouterManager::RegisterLaunchHook();
  engine::SceneManager::Register("_PrepareManagersScene", 0, [](engine::Scene&) {
    CreateSoundAndTextManagers();
    CreateConfirmPopUp();
    if (!engine::FindObjectOfType<StagesParser>(true))
      engine::GameObject::Create(std::string(StagesParser::kObjectName))
          ->AddComponent<StagesParser>();
    engine::GameObject::Create("PrepareManagers")->AddComponent<PrepareScenePlaceholder>();
  });
  engine::SceneManager::Register("MainScene", 1, [](engine::Scene&) {
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<maps::MainScene>();
    maps::MainScene::CreateTapTargets();
  });
}

}  // namespace game::frame
