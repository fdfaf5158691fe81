/*
 * Runs a level in which zero to three capsules are counted and one of four buttons is tapped.
 * Initialize has to come first, as it supplies the root that holds the capsules and the level data
 * StartLevel reads. The buttons live in a panel on the lesson canvas and report to OnOption, which
 * either completes the level and removes the panel or leaves the choices for another try. Dispose
 * clears both places.
 */
#include "game/lessons/games/RecognizeZeroGameController.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/PrimitiveShape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/LessonCounts.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UILayout.h"
#include "game/lessons/ui/UIShaker.h"

namespace MathGame::Games {

void RecognizeZeroGameController::Initialize(engine::Transform* parent,
                                             const Core::LevelConfig* levelConfig) {
  root = parent;
  // The level is copied, so the caller's object need not outlive this call. Resetting first keeps
  // an earlier level's data from staying when null is passed.
  config.reset();
  if (levelConfig) config = *levelConfig;
}

// Only adds objects, so the capsules and panel of an earlier level have to be cleared with Dispose
// beforehand.
void RecognizeZeroGameController::StartLevel() {
  completed = false;
  const Core::LevelConfig* level = config ? &*config : nullptr;
  // Clamped so that one of the four buttons is always right.
  count = Core::LessonCounts::RoundClamped(Core::LevelParamUtils::GetNumber(level, "count", 0), 0,
                                           3, 0, "[RecognizeZero] count");
  for (int i = 0; i < count; ++i) {
    engine::GameObject* capsule =
        engine::PrimitiveShape::Create(engine::PrimitiveType::Capsule, root.Get());
    capsule->GetComponent<engine::SpriteRenderer>()->color = {0.55f, 0.75f, 0.95f, 1};
    // The row begins at the left and is not centred: -2, -1.2 and -0.4 for three capsules.
    capsule->transform()->SetLocalPosition({0.8f * i - 2, 0.8f, 0});
  }
  engine::Transform* canvas = UI::RuntimeUIFactory::EnsureCanvas()->transform();
  engine::GameObject* pick = UI::RuntimeUIFactory::CreatePanel("PickZero", canvas);
  UI::UILayout::Place(pick, {0.5f, 0}, {480, 120}, {0, 70});
  panel = pick;
  for (int i = 0; i <= 3; ++i) {
    engine::ui::Button* button =
        UI::RuntimeUIFactory::CreateButton(std::to_string(i), pick->transform());
    // Four buttons 120 apart, centred on the panel: -180, -60, 60 and 180.
    engine::ui::RectOf(button->gameObject())->SetAnchoredPosition({120.0f * i - 180, 0});
    // The panel dies with this level (Dispose), and its listeners with it.
    button->onClick.AddListener([this, i] { OnOption(i); });
  }
}

void RecognizeZeroGameController::OnOption(int option) {
  // Turns away a further tap that arrives before the destroyed panel has left the canvas.
  if (completed) return;
  if (option == count) {
    if (!sfxSuccess.empty()) Core::AudioFeedback::PlaySuccess(sfxSuccess, 1);
    completed = true;
    // The tap being handled comes from a button in this very panel, so nothing after this may use
    // the buttons.
    if (auto* p = panel.Get()) engine::Destroy(p);
    return;
  }
  if (!sfxFail.empty()) Core::AudioFeedback::PlayFail(sfxFail, 1);
  auto* manager = engine::FindObjectOfType<Core::MathGameManager>(false);
  // The manager runs the shake; without it or a board the wrong answer is only heard.
  if (root && manager)
    manager->StartRoutine(UI::UIShaker::StartShakeTransform(root.Get(), 0.2f, 0.15f));
}

void RecognizeZeroGameController::Dispose() {
  // Everything under root goes, whatever put it there.
  if (root)
    for (engine::Transform* child : root->children()) engine::Destroy(child->gameObject());
  // After a right answer the panel is already gone, and before StartLevel there is none.
  if (auto* p = panel.Get()) engine::Destroy(p);
}

}  // namespace MathGame::Games
