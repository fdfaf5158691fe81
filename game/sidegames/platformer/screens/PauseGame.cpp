/*
 * Drives the game scene's pause, shop and game-over panels: buttons pass an index, and each
 * handler shows or hides panels, loads a scene or moves the knight. The labels read KnightWallet
 * and are redrawn on its Changed event, while purchases go through the scene's MyManager. A
 * rewarded video runs from ShowAdsForCoin through AdsControl back into ShowShopAfterReward. Paths
 * that load a scene first end the pause or set the time scale to 1.
 */
#include "game/sidegames/platformer/screens/PauseGame.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"
#include "engine/ui/Text.h"
#include "game/sidegames/platformer/screens/UIManager.h"
#include "game/sidegames/platformer/state/AdsControl.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::screens {
using state::AdsControl;
using state::kMenuScene;
using state::KnightWallet;
using state::MyManager;

namespace {

using engine::platformer::GameManager;

// A reference that is unset or whose object is gone is skipped, so callers need no checks of their
// own.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void Put(const engine::Ref<engine::ui::Text>& label, int value) {
  if (engine::ui::Text* t = label.Get()) t->SetText(std::to_string(value));
}

void ReloadScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

// Uses the selected level as index into the respawn points; a level without an entry falls back to
// the origin.
engine::Vector3 RespawnPos(const MyManager& my) {
  int i = state::KnightState::Current().selectedLevel();
  return i >= 0 && i < int(my.respawnPos.size()) ? my.respawnPos[i] : engine::Vector3{};
}

}  // namespace

void PauseGame::Awake() {
  // Filled once by hand, because the event reports only later changes.
  SetItemText();
  KnightWallet::Changed.Add(this, [this] { SetItemText(); });
  AdsControl::Instance().onRewarded.Add(this, [this] { ShowShopAfterReward(); });
}

void PauseGame::SetItemText() {
  Put(coinText, KnightWallet::Coins());
  Put(bonusCoinText, KnightWallet::Coins());
  Put(gemText, KnightWallet::Gems());
  Put(shurikenText, KnightWallet::Stars());
}

// Cases 3 and 4 only swap panels and leave the time scale alone, so opening the shop does not
// resume the game. Other indexes do nothing.
void PauseGame::Pause(int index) {
  GameManager& gm = GameManager::Instance();
  switch (index) {
    case 0:
      gm.UnPause();  // a resume also ends the kit's pause, so its toggle stays in step
      gm.SetTimeScale(1);
      Show(pausesplas, false);
      break;
    case 1:
      gm.UnPause();
      ReloadScene();
      break;
    case 2:
      gm.UnPause();
      engine::SceneManager::LoadScene(kMenuScene);
      break;
    case 3:
      Show(shopPanel, true);
      Show(pausesplas, false);
      if (MyManager* my = MyManager::Instance()) Show(my->gameoverSplash, false);
      break;
    case 4:
      Show(pausesplas, true);
      break;
    default:
      break;
  }
}

void PauseGame::BuyItem(int index) {
  MyManager* my = MyManager::Instance();
  if (my && (index == 0 || index == 1)) {
    bool stars = index == 0;
    // Index 0 asks for 150 stars at 300 coins, index 1 for 30 gems at 500. When Buy returns false,
    // the bonus-coin offer replaces the shop.
    if (!my->Buy(stars ? kStarsPrice : kGemsPrice,
                 stars ? KnightWallet::Goods::Stars : KnightWallet::Goods::Gems,
                 stars ? kStarsBought : kGemsBought)) {
      Show(shopPanel, false);
      Show(bonusCoinPanel, true);
    }
  }
  SetItemText();
}

void PauseGame::GameOver(int index) {
  GameManager& gm = GameManager::Instance();
  MyManager* my = MyManager::Instance();
  switch (index) {
    case 0:
      Show(shopPanel, true);
      break;
    case 1:
      gm.SetTimeScale(1);
      ReloadScene();
      break;
    case 2:
      gm.SetTimeScale(1);
      engine::SceneManager::LoadScene(kMenuScene);
      break;
    case 3:
      gm.SetTimeScale(1);
      // Only moves the knight: lives, the game-over flag and the splash stay as they are, unlike
      // in Continue.
      if (my && gm.Player()) gm.Player()->transform()->SetPosition(RespawnPos(*my));
      break;
    case 4:
      Continue();
      break;
    default:
      break;
  }
}

void PauseGame::Continue() {
  GameManager& gm = GameManager::Instance();
  // Set before the manager is checked, so time runs again even in a scene without one.
  gm.SetTimeScale(1);
  MyManager* my = MyManager::Instance();
  engine::platformer::Character* knight = gm.Player();
  // The kill's routine, held while time stood still, runs on: two seconds
  // later the current checkpoint takes the knight.
  if (my && knight) {
    if (auto* box = knight->GetComponent<engine::Collider2D>()) box->SetEnabled(true);
    engine::Vector3 at = RespawnPos(*my);
    // Comes back 1.5 above the respawn point, with z forced to 0: a point at y 2 gives 3.5.
    knight->RespawnAt({at.x, at.y + kContinueRise, 0});
  }
  if (!my) return;
  Show(my->gameoverSplash, false);
  // The lives and the hearts are set together; three lives match heart indexes 0 to 2.
  my->life = 3;
  my->isGameOver = false;
  if (UIManager* hud = UIManager::Instance())
    for (int i = 0; i < 3; ++i) hud->ShowHeart(i, true);
}

// While the game is over, the requested object is ignored and the game-over splash is shown
// instead.
void PauseGame::SetTrue(engine::GameObject* object) {
  MyManager* my = MyManager::Instance();
  if (my && my->isGameOver) {
    AdsControl::Instance().showAds();
    Show(my->gameoverSplash, true);
    return;
  }
  if (object) object->SetActive(true);
}

void PauseGame::SetFalse(engine::GameObject* object) {
  if (object) object->SetActive(false);
}

// The reward is paid within this call, so the shop is already back when it returns.
void PauseGame::ShowAdsForCoin() { AdsControl::Instance().ShowRewardVideo(); }

void PauseGame::ShowShopAfterReward() {
  SetItemText();
  Show(shopPanel, true);
  Show(bonusCoinPanel, false);
}

}  // namespace game::sidegames::platformer::screens
