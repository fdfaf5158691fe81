#pragma once
// The game scene's panels: pause, the in-game shop with its bonus-coin offer,
// and the game over with its continue. Buttons call these with an index.
//
//   pause->Pause(4);    // pause panel shown
//   pause->BuyItem(0);  // 150 stars for 300 coins
//   pause->GameOver(4); // continue with three lives
#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace game::sidegames::platformer::screens {

class PauseGame : public engine::Behaviour<PauseGame> {
 public:
  static constexpr int kStarsBought = 150, kStarsPrice = 300;
  static constexpr int kGemsBought = 30, kGemsPrice = 500;
  static constexpr float kContinueRise = 1.5f;

  engine::Ref<engine::ui::Text> coinText, gemText, shurikenText, bonusCoinText;
  engine::Ref<engine::GameObject> pausesplas, shopPanel, bonusCoinPanel;

  void SetItemText();
  // 0 resume, 1 replay, 2 menu, 3 shop, 4 pause panel.
  void Pause(int index);
  // 0 stars, 1 gems; other: labels only.
  void BuyItem(int index);
  // 0 shop, 1 replay, 2 menu, 3 to the continue point, 4 continue.
  void GameOver(int index);
  void SetTrue(engine::GameObject* object);
  void SetFalse(engine::GameObject* object);
  void ShowAdsForCoin();
  // After a reward: labels refreshed, back from the bonus-coin panel to the shop.
  void ShowShopAfterReward();

  void Awake() override;

 private:
  void Continue();
};

}  // namespace game::sidegames::platformer::screens
