/*
 * Runs the knight menu: on waking it opens the levels, fills the counts and listens for wallet
 * changes and rewards. A level click goes through SelectLevel, which hands the index to
 * KnightState, and LoadLevel, which starts the Loading routine that feeds the progress bar.
 * Purchases go to the wallet, and a refusal leads to the bonus panel. Once a load has begun,
 * loading_ blocks both a second load and the way back.
 */
#include "game/sidegames/platformer/screens/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/sidegames/platformer/screens/LevelButton.h"
#include "game/sidegames/platformer/state/AdsControl.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/KnightWallet.h"

namespace game::sidegames::platformer::screens {
using state::AdsControl;

using engine::PlayerPrefs;

namespace {

// The last level index the menu opens when it wakes: levels 1 to 24 are always playable.
constexpr int kLastOpenLevel = 23;

void SetLabel(engine::ui::Text* label, int value) {
  if (label) label->SetText(std::to_string(value));
}

}  // namespace

MainMenu* MainMenu::Instance() { return instance_.Get(); }

void MainMenu::Awake() {
  instance_ = this;
  // Must come before UnlockLevel, which reads this entry back to decide which buttons are open.
  PlayerPrefs::SetInt("level", kLastOpenLevel);
  PlayerPrefs::Save();
  UnlockLevel();
  SetItemText();
  state::KnightWallet::Changed.Add(this, [this] { SetItemText(); });
  AdsControl::Instance().onRewarded.Add(this, [this] { ShowShopAfterReward(); });
}

void MainMenu::OnDestroy() {
  // Clears the pointer only if it is still this menu's, so one that has since woken keeps its
  // place.
  if (instance_.Get() == this) instance_ = nullptr;
}

void MainMenu::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) Back();
}

// An index up to and including the stored level is open: with 23 stored, 0 to 23 take presses. A
// locked button gets the locked picture and no raycasts, so it can never become the selected one.
void MainMenu::UnlockLevel() {
  int open = PlayerPrefs::GetInt("level");
  for (int j = 0; j < int(buttonImage.size()); ++j) {
    engine::ui::Image* image = buttonImage[j].Get();
    if (!image) continue;
    bool unlocked = j <= open;
    image->SetSprite(unlocked && j < int(buttonSprite.size()) ? buttonSprite[j] : lockedSprite);
    image->SetRaycastTarget(unlocked);
    if (unlocked)
      if (auto* button = image->GetComponent<LevelButton>()) button->levelIndex = j;
  }
}

void MainMenu::SetItemText() {
  int coins = state::KnightWallet::Coins();
  SetLabel(coinTextIAP.Get(), coins);
  SetLabel(bonusCoinText.Get(), coins);
  SetLabel(coinText.Get(), coins);
  SetLabel(gemText.Get(), state::KnightWallet::Gems());
  SetLabel(shurikenText.Get(), state::KnightWallet::Stars());
}

// Relies on LevelButton::OnPointerDown having set selectedButton; without it nothing is loaded and
// the error is logged.
void MainMenu::SelectLevel() {
  LevelButton* button = selectedButton ? selectedButton->GetComponent<LevelButton>() : nullptr;
  if (!button) {
    engine::Log::Error("[MainMenu] SelectLevel without a pressed level button");
    return;
  }
  state::KnightState::Current().SelectLevel(button->levelIndex);
  LoadLevel();
}

void MainMenu::LoadLevel() {
  // A second tap while the game is loading starts no second load.
  if (loading_) return;
  // Set before the routine starts, so a further tap or Back is already refused during its first
  // frame.
  loading_ = true;
  StartRoutine(Loading());
}

// Loads by name, or by the fallback index when no name is set, and updates the bar once a frame
// until the load is done. Without a load object the loop is skipped.
engine::Routine MainMenu::Loading() {
  auto load = targetSceneName.empty() ? engine::SceneManager::LoadSceneAsync(fallbackSceneIndex)
                                      : engine::SceneManager::LoadSceneAsync(targetSceneName);
  SetTrue(loadDingScreen.Get());
  while (load && !load->isDone) {
    ShowProgress(load->progress);
    co_await engine::NextFrame{};
  }
}

void MainMenu::ShowProgress(float loadProgress) {
  // A load progress of 0.9 counts as full: 0.45 shows 50%, and anything from 0.9 up shows 100%.
  float p = std::clamp(loadProgress / 0.9f, 0.0f, 1.0f);
  if (slider) slider->SetValue(p);
  // The slack keeps a rounding error of the share (0.45 / 0.9) from showing 49.
  if (progressText) progressText->SetText(std::to_string(int(p * 100 + 1e-3f)) + "%");
}

void MainMenu::SetTrue(engine::GameObject* obj) {
  if (obj) obj->SetActive(true);
}

void MainMenu::SetFalse(engine::GameObject* obj) {
  if (obj) obj->SetActive(false);
}

// 0 and 1 are purchases, 2 and 3 swap the shop and coin-pack panels, and other values only refresh
// the counts.
void MainMenu::BuyItem(int index) {
  switch (index) {
    case 0:
      Buy(300, state::KnightWallet::Goods::Stars, 10);
      break;
    case 1:
      Buy(500, state::KnightWallet::Goods::Gems, 1);
      break;
    case 2:
      Show("ShopPanel", false);
      Show("BuyCoinsPanel", true);
      break;
    case 3:
      Show("ShopPanel", true);
      Show("BuyCoinsPanel", false);
      break;
    default:
      break;
  }
  SetItemText();
}

// A refused purchase swaps the shop for the bonus panel, where free coins are offered.
void MainMenu::Buy(int price, state::KnightWallet::Goods goods, int amount) {
  if (state::KnightWallet::Buy(price, goods, amount)) return;
  Show("ShopPanel", false);
  Show("BonusCoin", true);
}

// Takes the name of a child of the menu's own object; an unknown one is logged and changes
// nothing.
void MainMenu::Show(std::string_view child, bool shown) {
  engine::Transform* t = transform()->Find(child);
  if (!t) {
    engine::Log::Error("[MainMenu] no panel " + std::string(child));
    return;
  }
  t->gameObject()->SetActive(shown);
}

void MainMenu::AddCoins(int amount) { state::KnightWallet::AddCoins(amount); }

void MainMenu::ShowAdsForCoin(int) {
  AdsControl::Instance().ShowRewardVideo();
  SetItemText();
  engine::Log::Info("show reward video for free coin");
}

// Runs from the onRewarded event, not from the button, so the bonus panel gives way to the shop
// only once a reward is reported.
void MainMenu::ShowShopAfterReward() {
  SetItemText();
  SetTrue(shopPanel.Get());
  SetFalse(bonusCoinPanel.Get());
}

void MainMenu::MoreGames() {
  std::string url = state::KnightState::Current().moreGamesUrl();
  if (url.empty()) return;
  engine::Application::OpenURL(url);
}

void MainMenu::Back() {
  // Escape and the Home button both end here; leaving now would start another scene load on top of
  // the level's.
  if (loading_) return;
  engine::Log::Info("[MainMenu] back to " + std::string(kBackScene));
  engine::SceneManager::LoadScene(kBackScene);
}

}  // namespace game::sidegames::platformer::screens
