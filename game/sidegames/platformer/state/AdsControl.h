#pragma once
// The advertising service's stand-in: it shows nothing and grants a reward
// at once. One for the whole run of the app.
//
//   AdsControl::Instance().ShowRewardVideo();  // +50 coins
#include "engine/core/Component.h"

namespace game::sidegames::platformer::state {

class AdsControl : public engine::Behaviour<AdsControl> {
 public:
  static AdsControl& Instance();
  int MoneyEarnEachTimeShow = 50;

  void showAds();
  void ShowBannerAds() {}
  void HideBannerAds() {}
  bool GetRewardAvailable() const { return true; }
  void ShowRewardVideo();

  void Awake() override;

 private:
  inline static engine::Ref<AdsControl> _instance;
};

}  // namespace game::sidegames::platformer::state
