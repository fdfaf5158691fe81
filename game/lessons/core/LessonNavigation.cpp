/*
 * Sends the player to another scene by the first of three ways that is available. They are tried
 * in a fixed order and exactly one runs per call.
 */
#include "game/lessons/core/LessonNavigation.h"

#include "engine/core/SceneManager.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/routing/RouterManager.h"

namespace MathGame::Core {

void LessonNavigation::Open(const std::string& scene) {
  if (auto* door = game::frame::LoadingDoor::Instance()) {
    door->BeginTransitionTo(scene);
    // The door has taken over the change of scene, so going on would request it again.
    return;
  }
  auto& router = Game::Routing::RouterManager::Instance();
  if (router.HasRoute(scene))
    router.Navigate(scene);
  else
    engine::SceneManager::LoadScene(scene);
}

}  // namespace MathGame::Core
