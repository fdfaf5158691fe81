#pragma once
// The platformer's menu: the level grid (every level open when it wakes),
// the coin, gem and star counts, the shop turning coins into stars and gems,
// coin packs, free coins, and the loading screen that opens the game scene
// with its progress. selectedLevel is the level every game scene plays.
//
//   MainMenu::Instance()->BuyItem(0);  // 10 stars for 300 coins, else the free-coins panel
//   state::KnightState::Current().selectedLevel() = 3;  menu->LoadLevel();  // map4.tmx, with the
//   progress bar
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/sidegames/platformer/state/KnightWallet.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::sidegames::platformer::screens {

class MainMenu : public engine::Behaviour<MainMenu> {
 public:
  // Where the back key and button lead: the hub.
  static constexpr std::string_view kBackScene = "MainScene";

  // The scene's menu, or null.
  static MainMenu* Instance();

  std::vector<engine::Ref<engine::ui::Image>> buttonImage;
  std::vector<std::shared_ptr<engine::Sprite>> buttonSprite;
  std::shared_ptr<engine::Sprite> lockedSprite;
  engine::Ref<engine::GameObject> selectedButton;
  engine::Ref<engine::GameObject> mainMenu, levelSelector;
  engine::Ref<engine::ui::Text> coinText, coinTextIAP, bonusCoinText, gemText, shurikenText;
  engine::Ref<engine::GameObject> BuyCoinsPanel, shopPanel, bonusCoinPanel;
  std::string targetSceneName = "KnightGame";
  int fallbackSceneIndex = 1;  // the hub, when targetSceneName is empty
  engine::Ref<engine::GameObject> loadDingScreen;
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Text> progressText;

  void UnlockLevel();
  void SetItemText();
  void SelectLevel();
  void LoadLevel();
  void SetTrue(engine::GameObject* obj);
  void SetFalse(engine::GameObject* obj);
  void BuyItem(int index);
  void Add1000coin() { AddCoins(1000); }
  void Add2000coin() { AddCoins(2000); }
  void Add3000coin() { AddCoins(3000); }
  void Add5000coin() { AddCoins(5000); }
  void ShowAdsForCoin(int coinBonus);
  void MoreGames();
  void Back();
  // After a reward: the counts again, the shop back over the free-coins panel.
  void ShowShopAfterReward();
  // Load progress (0.9 when loaded) onto the slider and the label.
  void ShowProgress(float loadProgress);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine Loading();
  void AddCoins(int amount);
  void Buy(int price, state::KnightWallet::Goods goods, int amount);
  void Show(std::string_view child, bool shown);

  inline static engine::Ref<MainMenu> instance_;
  bool loading_ = false;
};

}  // namespace game::sidegames::platformer::screens
