/*
 * Stands in for an ad service by logging each request and paying the reward on the spot.
 */
#include "game/sidegames/platformer/state/AdsControl.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/sidegames/platformer/state/KnightWallet.h"

namespace game::sidegames::platformer::state {

AdsControl& AdsControl::Instance() {
  return engine::Singleton<AdsControl>::FindOrCreate(_instance, "AdsControl");
}

void AdsControl::Awake() {
  // An instance that fails to claim the shared slot stops here, before the log line.
  if (!engine::Singleton<AdsControl>::Claim(_instance, *this)) return;
  engine::Log::Info("[AdsControl] 广告系统已禁用，使用本地占位实现。");
}

void AdsControl::showAds() { engine::Log::Info("[AdsControl] showAds 调用被忽略（广告已移除）。"); }

void AdsControl::ShowRewardVideo() {
  engine::Log::Info("[AdsControl] ShowRewardVideo 触发，直接发放奖励。");
  // Paid before the event, so listeners that redraw their labels read the new total.
  KnightWallet::AddCoins(MoneyEarnEachTimeShow);
  onRewarded.Invoke();
}

}  // namespace game::sidegames::platformer::state
