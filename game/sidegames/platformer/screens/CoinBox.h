#pragma once
// The tappable coin box at a level's end: it opens, gives way to the opened
// box left on screen and bursts into coins in the middle of the screen.
//
//   box->coinParticle = coinparTemplate;  // the burst, named "coinpar"
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Animator;
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace game::sidegames::platformer::screens {

class CoinBox : public engine::Behaviour<CoinBox>, public engine::ui::IPointerDownHandler {
 public:
  static constexpr double kOpenTime = 0.3;

  engine::Ref<engine::ui::Image> coinBox;
  std::shared_ptr<engine::Sprite> onpenedBox;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> coinParticle;

  void Open();
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;

 private:
  engine::Routine HideLater();
  void Burst();
};

}  // namespace game::sidegames::platformer::screens
