#include "game/sidegames/platformer/PlatformerScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/frame/ui/FrameObjects.h"

namespace game::sidegames::platformer {

void Register() {
  engine::SceneManager::Register("KnightMenu", 40, [](engine::Scene&) {
    frame::CreateSceneCamera("Main Camera");
    // The back key leads to the hub.
    frame::CreateBackButton("ButtonBackToMain");
  });
}

}  // namespace game::sidegames::platformer
