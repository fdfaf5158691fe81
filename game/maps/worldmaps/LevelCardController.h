#pragma once
// One card of the card strip: its picture, level text and title (UI and/or
// world-space members; every setter writes each one present) and its click,
// which the UI's click on the card (not at the end of a drag) and a press on
// its collider both trigger. A press that clicked leaves the UI click of the
// same tap alone; the strip's guard takes care of the screen's dispatcher.
//
//   card->SetTitleText("交通安全");  card->SetLevelText("1");
//   card->SetClickCallback([strip] { strip->OnLevelCardClicked(0); });
//   card->TriggerClick();
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::maps {

class LevelCardController : public engine::Behaviour<LevelCardController>,
                            public engine::ui::IPointerClickHandler,
                            public engine::MouseReceiver {
 public:
  engine::Ref<engine::ui::Image> levelImageUI;
  engine::Ref<engine::ui::Text> levelTextUI;
  engine::Ref<engine::ui::Text> titleTextUI;
  engine::Ref<engine::SpriteRenderer> levelImageRenderer;
  engine::Ref<engine::TextMesh> levelTextTMP;
  engine::Ref<engine::TextMesh> titleTextTMP;
  // Empty until a callback is set.
  std::function<void()> onCardClick;

  void TriggerClick();
  void SetLevelImage(std::shared_ptr<engine::Sprite> sprite);
  void SetLevelText(const std::string& text);
  void SetTitleText(const std::string& text);
  // Replaces the click action (and a UI button's listeners, when the card has one).
  void SetClickCallback(std::function<void()> action);

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  // Whether the tap whose UI click this is already clicked at its press.
  bool ClickedByPress() const;

  // A press on the collider clicked and is held; the frame it ended in.
  bool pressClicked_ = false;
  long pressReleasedFrame_ = -1;
};

}  // namespace game::maps
