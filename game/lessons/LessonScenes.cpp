#include "game/lessons/LessonScenes.h"

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/lessons/core/LessonCompletionHooks.h"
#include "game/lessons/core/MathGameAutoBootstrap.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/core/MathGameTypes.h"
#include "game/lessons/core/MathLessonConfigResolver.h"
#include "game/lessons/games/ClassifyGameController.h"
#include "game/lessons/games/CompareFasterSlowerGameController.h"
#include "game/lessons/games/CompareHeavierLighterGameController.h"
#include "game/lessons/games/CompareHeightLengthGameController.h"
#include "game/lessons/games/CompareSizeQuantityGameController.h"
#include "game/lessons/games/CountWithin10GameController.h"
#include "game/lessons/games/DecomposeComposeGameController.h"
#include "game/lessons/games/DotClickCountGameController.h"
#include "game/lessons/games/DuckPuzzleGameController.h"
#include "game/lessons/games/RecognizeNumbers1to5GameController.h"
#include "game/lessons/games/RecognizeZeroGameController.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/WinLosePopUp.h"
#include "game/lessons/ui/WinLosePopUpScene.h"

namespace game::lessons {
namespace {

// Drawn in the bottom left corner of the view, away from the boards, which
// use its middle: a tap on a picture there must not leave the lesson. It
// rides on the camera, which the lesson moves when it starts.
void PlaceBackButton(engine::GameObject* button, engine::Camera& camera) {
  const float high = camera.orthographicSize();
  const float wide = high * camera.aspect();
  button->transform()->SetParent(camera.transform(), false);
  button->transform()->SetLocalPosition({-wide + 0.8f, -high + 0.8f, 10});  // on the board's plane
  button->transform()->SetLocalScale({0.9f, 0.9f, 1});
  auto* picture = button->AddComponent<engine::SpriteRenderer>();
  picture->sprite = engine::Sprite::Load("WorldMaps/back");
  picture->sortingOrder = 30;
  button->GetComponent<engine::BoxCollider2D>()->SetSize(picture->sprite->size());
}

// The lesson's panels stay on show under the result; their buttons take no
// more taps, which the world-sprite popup's own buttons need.
bool ShowResultPopup(const MathGame::Core::MathGameCompletion::Result& result) {
  if (!engine::FindObjectOfType<MathGame::UI::WinLosePopUp>(false)) return false;
  if (auto* canvas = engine::GameObject::Find("MathGameCanvas"))
    for (engine::Transform* panel : canvas->transform()->children()) {
      if (panel->gameObject()->name() == "WinLoseOverlay") continue;
      auto* group = panel->gameObject()->GetComponent<engine::ui::CanvasGroup>();
      if (!group) group = panel->gameObject()->AddComponent<engine::ui::CanvasGroup>();
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
    }
  return MathGame::UI::WinLosePopUp::ShowWinIfPresent(result);
}

}  // namespace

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

void RegisterCountingAndPuzzleGames() {
  using namespace MathGame::Games;
  using MathGame::Core::MathGameTypes;
  MathGameTypes::SetFactory("CompareHeightLength",
                            [] { return std::make_unique<CompareHeightLengthGameController>(); });
  MathGameTypes::SetFactory("CompareSizeQuantity",
                            [] { return std::make_unique<CompareSizeQuantityGameController>(); });
  MathGameTypes::SetFactory("Recognize1to5",
                            [] { return std::make_unique<RecognizeNumbers1to5GameController>(); });
  MathGameTypes::SetFactory("RecognizeZero",
                            [] { return std::make_unique<RecognizeZeroGameController>(); });
  MathGameTypes::SetFactory("DecomposeCompose",
                            [] { return std::make_unique<DecomposeComposeGameController>(); });
  MathGameTypes::SetFactory("DotClickCount",
                            [] { return std::make_unique<DotClickCountGameController>(); });
  MathGameTypes::SetFactory("DuckPuzzle",
                            [] { return std::make_unique<DuckPuzzleGameController>(); });
}

}  // namespace

void Register() {
  MathGame::Core::MathGameTypes::SetFactory("CountWithin10", [] {
    return std::make_unique<MathGame::Games::CountWithin10GameController>();
  });
  RegisterDragAndPickGames();
  RegisterCountingAndPuzzleGames();
  MathGame::Core::MathGameAutoBootstrap::RegisterHooks();
  MathGame::Core::MathLessonConfigResolver::Reset();  // this launch reads its own content
  MathGame::Core::LessonCompletionHooks::showResultPopup = &ShowResultPopup;
  // The lesson builds its manager, light and board as it loads
  // (MathGameAutoBootstrap); the scene itself holds the camera, the door,
  // the way back, the lesson canvas and the result popup.
  engine::SceneManager::Register("MathGame", 2, [](engine::Scene&) {
    auto* camera = frame::CreateSceneCamera("Main Camera");
    frame::CreateLoadingDoor();
    PlaceBackButton(frame::CreateBackButton("ButtonBack"), *camera->GetComponent<engine::Camera>());
    // The lesson's canvas comes first, so the popup's overlay joins it
    // rather than taking the lesson's panels onto a canvas of its own.
    MathGame::UI::RuntimeUIFactory::EnsureCanvas();
    MathGame::UI::WinLosePopUpScene::Create();
  });
}

}  // namespace game::lessons
