#pragma once
// The first island's bonus gate as a child opens it, by taps from the hub:
// coins earned from the shop's video card and spent on the gate's bananas,
// the islands map, the first island's map, a tap on the gate and Yes on its
// offer; the monkey climbs to the chest and the chest's lesson plays; back on
// the map the chest opens and its reward is collected, once. It needs the
// level after the gate open (the first island's first five levels played).
//
//   game::testing::BonusGateRoad gate(road, [&](const std::string& s) { Shoot(s); });
//   ASSERT_TRUE(gate.Run()) << gate.failure;
#include <array>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/testing/RoadPlayer.h"

namespace game::testing {

class BonusGateRoad {
 public:
  // The first gate of the first island: after level 5, for 3 bananas.
  static constexpr const char* kGate = "Bonus_1_5_3";
  static constexpr int kPrice = 3;
  static constexpr const char* kIslandMap = "_Mapa 1 Banana";
  static constexpr const char* kShop = "Shop";
  static constexpr const char* kUnlockYes =
      "_GUI/UNLOCK HOLDER/AnimationHolderGlavni/AnimationHolder/UNLOCK Popup/Button_UnlockBonusYES";
  static constexpr const char* kCollect =
      "_GUI/REWARD HOLDER/AnimationHolderGlavni/AnimationHolder/RewardCollectPopup/"
      "Button_CollectReward";
  // The island map's popup states: the gate's offer, the chest's reward.
  static constexpr int kOffer = 2, kTvOffer = 4, kReward = 7;

  using S = frame::StagesParser;

  BonusGateRoad(RoadPlayer& road, std::function<void(const std::string&)> shot)
      : road_(road), shot_(std::move(shot)) {}

  // "<step>: why" of the step that went wrong.
  std::string failure;

  // What a new process starts without: the monkey's place at the chest and
  // the gate it came through (they outlive scenes, not the app), and the
  // coins, bananas and power-ups held in memory, which a launch on a fresh
  // data folder would otherwise store as its starting amounts.
  static void ForgetTheRoad() {
    S::currentMoney = S::currentBananas = 0;
    S::powerup_doublecoins = S::powerup_magnets = S::powerup_shields = 0;
    S::pozicijaMajmuncetaNaMapi = {};
    S::bonusName.clear();
    S::bonusID = 0;
    S::bonusLevel = false;
    S::dodatnaProveraIzasaoIzBonusa = false;
  }

  // From the hub to the reward collected, back on the island's map.
  bool Run() {
    return BuyBananas() && road_.OpenIslandsFromHub() && road_.OpenIsland(0) && OpenGate() &&
           PlayChestLesson() && CollectReward();
  }

 private:
  static int Popup() { return maps::KameraMovement::makniPopup; }
  static std::array<int, 3> PowerUps() {
    return {S::powerup_doublecoins, S::powerup_magnets, S::powerup_shields};
  }

  // Videos watched until the coins buy the gate's bananas, then the bananas.
  bool BuyBananas() {
    if (!road_.Tap("FreeCoins")) return Failed("bananas", "no coins button in the hub");
    road_.RunFor(1.5);
    const int wanted = kPrice - S::currentBananas;
    for (int video = 0; S::currentMoney < wanted * S::bananaCost; ++video) {
      if (video > 20) return Failed("bananas", "the videos pay nothing");
      if (!road_.Tap(std::string(kShop) + "/1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo"))
        return Failed("bananas", "no video card");
      road_.RunFor(0.4);
    }
    Shot("coins-for-bananas");
    if (!road_.Tap("ButtonShop")) return Failed("bananas", "no bananas tab");
    road_.RunFor(1.0);
    while (S::currentBananas < kPrice) {
      const int before = S::currentBananas;
      if (!road_.Tap(std::string(kShop) + "/2 Shop - BANANA/Shop Banana"))
        return Failed("bananas", "no banana card");
      road_.RunFor(0.4);
      if (S::currentBananas != before + 1) return Failed("bananas", "a banana was not bought");
    }
    Shot("bananas-bought");
    if (!road_.Tap("ButtonBackShop")) return Failed("bananas", "no way out of the shop");
    road_.RunFor(1.5);
    return true;
  }

  // The gate offers itself; Yes pays and opens it; the monkey climbs to the
  // chest (a TV on the way declined) and the door closes on the chest's lesson.
  bool OpenGate() {
    road_.RunFor(0.5);
    if (!road_.Tap(kGate)) return Failed("gate", "no gate on the map");
    road_.RunFor(0.6);
    if (Popup() != kOffer) return Failed("gate", "a tap on the gate offers nothing");
    Shot("gate-offer");
    const int bananas = S::currentBananas;
    if (!road_.Tap(kUnlockYes)) return Failed("gate", "no Yes on the offer");
    road_.RunFor(0.1);
    if (S::currentBananas != bananas - kPrice) return Failed("gate", "the gate took no bananas");
    if (!GateOpen()) return Failed("gate", "the gate stays shut");
    if (!road_.RunUntil([] { return S::bonusLevel || Popup() == kTvOffer; }))
      return Failed("gate", "the monkey never reached the chest");
    if (Popup() == kTvOffer) {
      road_.RunFor(0.6);
      if (!road_.Tap("Button_WatchVideoNO")) return Failed("gate", "no No on the TV");
      if (!road_.RunUntil([] { return S::bonusLevel; }))
        return Failed("gate", "the monkey never reached the chest");
    }
    Shot("at-the-chest");
    return road_.WaitForScene("MathGame") || Failed("gate", "no lesson at the chest");
  }
  static bool GateOpen() {
    engine::GameObject* gate = engine::GameObject::Find(kGate);
    engine::Transform* open = gate ? gate->transform()->Find("GateOpen") : nullptr;
    auto* drawn = open ? open->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    return drawn && drawn->enabled();
  }

  // The chest's lesson answered to its result; its way on leads back to the
  // island's map (through the level selection when the lesson has more).
  bool PlayChestLesson() {
    if (!road_.PlayLesson("chest-lesson") || !road_.NextFromPopup())
      return Failed("lesson", "the chest's lesson did not end");
    if (!road_.RunUntil([] {
          return RoadPlayer::Active() == kIslandMap || RoadPlayer::Active() == "LevelSelection";
        }))
      return Failed("lesson", "the lesson led to " + RoadPlayer::Active());
    if (RoadPlayer::Active() == "LevelSelection") {
      road_.RunFor(1.5);
      if (!road_.Tap("BackButton")) return Failed("lesson", "no way back from the level selection");
    }
    return road_.WaitForScene(kIslandMap) || Failed("lesson", "not back on the island's map");
  }

  // The chest opens by itself and offers its reward; Collect pays it once.
  bool CollectReward() {
    if (!road_.RunUntil([] { return Popup() == kReward; }, std::chrono::seconds(10)))
      return Failed("reward", "the chest offers no reward");
    road_.RunFor(0.6);
    Shot("chest-reward");
    const std::array<int, 3> before = PowerUps();
    if (!road_.Tap(kCollect)) return Failed("reward", "no Collect on the reward");
    road_.RunFor(0.3);
    const std::array<int, 3> after = PowerUps();
    int gained = 0;
    for (int k = 0; k < 3; ++k) gained += after[k] - before[k];
    if (gained <= 0 || Popup() != 0) return Failed("reward", "the reward was not paid");
    const std::string stored = std::to_string(after[0]) + "#" + std::to_string(after[1]) + "#" +
                               std::to_string(after[2]);
    if (engine::PlayerPrefs::GetString("PowerUps") != stored)
      return Failed("reward", "the reward was not stored");
    road_.RunFor(1.0);  // the popup has gone
    Shot("chest-collected");
    return true;
  }

  void Shot(const std::string& name) {
    if (shot_) shot_(name);
  }
  bool Failed(const std::string& step, const std::string& why) {
    failure = step + ": " + why;
    engine::Log::Error("[BonusGateRoad] " + failure + " (scene " + RoadPlayer::Active() + ")");
    return false;
  }

  RoadPlayer& road_;
  std::function<void(const std::string&)> shot_;
};

}  // namespace game::testing
