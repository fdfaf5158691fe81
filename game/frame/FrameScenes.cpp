#include "game/frame/FrameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/frame/SoundBank.h"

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
  engine::SceneManager::Register("_PrepareManagersScene", 0, [](engine::Scene&) {
    CreateSoundAndTextManagers();
    engine::GameObject::Create("PrepareManagers")->AddComponent<PrepareScenePlaceholder>();
  });
  engine::SceneManager::Register("MainScene", 1, [](engine::Scene&) {
    engine::GameObject::Create("Main Camera")->SetTag("MainCamera");
  });
}

}  // namespace game::frame
