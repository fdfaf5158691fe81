#include "game/lessons/LessonScenes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/lessons/core/MathGameAutoBootstrap.h"
#include "game/lessons/core/MathGameTypes.h"
#include "game/lessons/games/ClassifyGameController.h"
#include "game/lessons/games/CompareFasterSlowerGameController.h"
#include "game/lessons/games/CompareHeavierLighterGameController.h"
#include "game/lessons/games/CountWithin10GameController.h"

namespace game::lessons {

namespace {

void RegisterDragAndPickGames() {
  using namespace MathGame::Games;
  MathGame::Core::MathGameTypes::SetFactory(
      "Classify", [] { return std::make_unique<ClassifyGameController>(); });
  MathGame::Core::MathGameTypes::SetFactory(
      "CompareFasterSlower", [] { return std::make_unique<CompareFasterSlowerGameController>(); });
  MathGame::Core::MathGameTypes::SetFactory("CompareHeavierLighter", [] {
    return std::make_unique<CompareHeavierLighterGameController>();
  });
}

}  // namespace

void Register() {
  MathGame::Core::MathGameTypes::SetFactory("CountWithin10", [] {
    return std::make_unique<MathGame::Games::CountWithin10GameController>();
  });
  RegisterDragAndPickGames();
  MathGame::Core::MathGameAutoBootstrap::RegisterHooks();
  // The lesson builds its manager, light, canvas and board as it loads
  // (MathGameAutoBootstrap); the scene itself holds the camera, the door and
  // the way back.
  engine::SceneManager::Register("MathGame", 2, [](engine::Scene&) {
    frame::CreateSceneCamera("Main Camera");
    frame::CreateLoadingDoor();
    frame::CreateBackButton("ButtonBack");
  });
  engine::SceneManager::Register("LevelSelection", 3, [](engine::Scene&) {
    frame::CreateSceneCamera("Main Camera");
    frame::CreateBackButton("ButtonBack");
  });
}

}  // namespace game::lessons
