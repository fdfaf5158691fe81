/*
 * Start hands the three-second wait to a routine, so frames keep running until the asynchronous
 * load.
 */
#include "game/frame/routing/LoadingScreen.h"

#include "engine/core/SceneManager.h"

namespace game::frame {

void LoadingScreen::Start() { StartRoutine(OpenHub()); }

engine::Routine LoadingScreen::OpenHub() {
  co_await engine::WaitForSeconds{3};
  engine::SceneManager::LoadSceneAsync(1);
}

}  // namespace game::frame
