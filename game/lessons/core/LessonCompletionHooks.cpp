#include "game/lessons/core/LessonCompletionHooks.h"

#include <string>

#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"

namespace MathGame::Core {
namespace {

std::string IslandMapScene(int islandIndex) {
  switch (islandIndex) {
    case 1:
      return "_Mapa 2 Savanna";
    case 2:
      return "_Mapa 3 Jungle";
    case 5:
      return "_Mapa 6 Ice";
    default:
      return "_Mapa 1 Banana";
  }
}

}  // namespace

void LessonCompletionHooks::SaveCompletionProgress() {
  if (saveCompletionProgress) saveCompletionProgress();
}

void LessonCompletionHooks::TryUnlockNextMapLevel() {
  if (tryUnlockNextMapLevel) tryUnlockNextMapLevel();
}

bool LessonCompletionHooks::ShowResultPopup() { return showResultPopup && showResultPopup(); }

void LessonCompletionHooks::ReturnToLevelMap() {
  if (returnToLevelMap) {
    returnToLevelMap();
    return;
  }
  const std::string scene = IslandMapScene(game::frame::StagesParser::currSetIndex);
  if (auto* door = game::frame::LoadingDoor::Instance()) {
    door->BeginTransitionTo(scene);
    return;
  }
  auto& router = Game::Routing::RouterManager::Instance();
  if (router.HasRoute(scene))
    router.Navigate(scene);
  else
    engine::SceneManager::LoadScene(scene);
}

void LessonCompletionHooks::Reset() {
  saveCompletionProgress = {};
  tryUnlockNextMapLevel = {};
  showResultPopup = {};
  returnToLevelMap = {};
}

}  // namespace MathGame::Core
