#pragma once
// The advertising service's stand-in: it shows nothing and grants a reward
// at once. One for the whole run of the app.
//
//   AdsControl::Instance().ShowRewardVideo();  // +50 coins
//   AdsControl::Instance().onRewarded.Add(this, [this] { ShowShopAfterReward(); });
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::sidegames::platformer::state {

class AdsControl : public engine::Behaviour<AdsControl> {
 public:
  static AdsControl& Instance();
  int MoneyEarnEachTimeShow = 50;

  void showAds();
  void ShowBannerAds() {}
  void HideBannerAds() {}
  bool GetRewardAvailable() const { return true; }
  // The reward is paid at once (one commit), then onRewarded is raised:
  // the menu's and the pause's shops come back over their free-coins panels.
  void ShowRewardVideo();
  engine::Event<> onRewarded;

  void Awake() override;

 private:
  inline static engine::Ref<AdsControl> _instance;
};

}  // namespace game::sidegames::platformer::state
