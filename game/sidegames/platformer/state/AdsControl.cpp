#include "game/sidegames/platformer/state/AdsControl.h"

#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/platformer/screens/MainMenu.h"
#include "game/sidegames/platformer/state/MyManager.h"
#include "game/sidegames/platformer/screens/PauseGame.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer::state {
using screens::MainMenu;
using screens::PauseGame;


AdsControl& AdsControl::Instance() {
  return engine::Singleton<AdsControl>::FindOrCreate(_instance, "AdsControl");
}

void AdsControl::Awake() {
  if (!engine::Singleton<AdsControl>::Claim(_instance, *this)) return;
  engine::Log::Info("[AdsControl] 广告系统已禁用，使用本地占位实现。");
}

void AdsControl::showAds() { engine::Log::Info("[AdsControl] showAds 调用被忽略（广告已移除）。"); }

void AdsControl::ShowRewardVideo() {
  engine::Log::Info("[AdsControl] ShowRewardVideo 触发，直接发放奖励。");
  engine::PlayerPrefs::SetInt("coin", engine::PlayerPrefs::GetInt("coin") + MoneyEarnEachTimeShow);
  engine::PlayerPrefs::Save();
  const std::string& scene = engine::SceneManager::GetActiveScene().name();
  if (scene == kMenuScene) {
    if (MainMenu* menu = MainMenu::Instance()) menu->ShowShopAfterReward();
    return;
  }
  if (scene != kGameScene) return;
  PauseGame* pause = engine::FindObjectOfType<PauseGame>(true);
  MyManager* my = MyManager::Instance();
  if (!pause || !my) return;
  // The live count follows the store, so the next SetItemValue keeps the reward.
  my->coin += MoneyEarnEachTimeShow;
  pause->ShowShopAfterReward();
}

}  // namespace game::sidegames::platformer::state
