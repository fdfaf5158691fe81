/*
 * Runs a card's click action and fills its picture and texts, whichever of the UI and world-space
 * members are set. One tap can arrive twice, as a press on the collider and as a UI click, and
 * both lead to TriggerClick. The press acts first and is remembered until the frame of its
 * release, so that OnPointerClick can drop the second report.
 */
#include "game/maps/worldmaps/LevelCardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/frame/text/TranslatedLabel.h"

namespace game::maps {

void LevelCardController::TriggerClick() {
  if (!onCardClick) {
    engine::Log::Warning("[LevelCardController] OnCardClick 回调为空: " + gameObject()->name());
    return;
  }
  engine::Log::Info("[LevelCardController] 执行 OnCardClick 回调: " + gameObject()->name());
  // Calling onCardClick directly would destroy the running function if the action set a new
  // callback.
  auto action = onCardClick;  // the action may replace the callback
  action();
}

void LevelCardController::OnPointerClick(engine::ui::PointerEventData& eventData) {
  if (eventData.dragging) return;  // a swipe of the strip that ended on the card
  if (ClickedByPress()) return;
  engine::Log::Info("[LevelCardController] UI 点击: " + gameObject()->name());
  TriggerClick();
}

void LevelCardController::OnMouseDown() {
  engine::Log::Info("[LevelCardController] 碰撞体按下: " + gameObject()->name());
  pressClicked_ = true;
  TriggerClick();
}

void LevelCardController::OnMouseUp() {
  // Must read pressClicked_ before it is cleared. For a press released in frame 14, a UI click in
  // frame 14 is dropped and one in frame 15 counts; -1 matches no frame.
  pressReleasedFrame_ = pressClicked_ ? engine::Time::frameCount() : -1;
  pressClicked_ = false;
}

// The UI's click of a tap comes in the frame of its release, before or after
// the collider hears of the release.
bool LevelCardController::ClickedByPress() const {
  return pressClicked_ || pressReleasedFrame_ == engine::Time::frameCount();
}

void LevelCardController::SetLevelImage(std::shared_ptr<engine::Sprite> sprite) {
  if (auto* image = levelImageUI.Get()) image->SetSprite(sprite);
  if (auto* renderer = levelImageRenderer.Get()) renderer->sprite = sprite;
}

void LevelCardController::SetLevelText(const std::string& text) {
  if (auto* label = levelTextUI.Get()) label->SetText(text);
  if (auto* label = levelTextTMP.Get()) label->text = text;
}

void LevelCardController::SetTitleText(const std::string& text) {
  if (auto* label = titleTextUI.Get()) frame::TranslatedLabel::Put(label->gameObject(), text);
  if (auto* label = titleTextTMP.Get()) frame::TranslatedLabel::Put(label->gameObject(), text);
}

void LevelCardController::SetClickCallback(std::function<void()> action) {
  onCardClick = action;
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) {
    button->onClick.RemoveAllListeners();
    // The button calls the action itself, past TriggerClick and ClickedByPress, so a repeated call
    // is left to the action's own guard, such as isProcessingClick in the strip.
    button->onClick.AddListener(action);
  }
}

}  // namespace game::maps
