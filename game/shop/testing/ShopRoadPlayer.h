#pragma once
// The shop's road as a child plays it, by taps on what the screens show:
// from the hub (in the language chosen in its settings) to the wardrobe,
// where a hat costs more than the child has; coins earned offline by the
// video card; the hat bought and worn; the hub's monkey wearing it; a
// runner level (opened straight through its loading screen) where the
// runner wears it too; and back to the hub. Headless and window hands share
// it, as they share RoadPlayer.
//
//   game::testing::RoadPlayer road(hands);  game::shop::testing::ShopRoadPlayer shop(road, "_ch");
//   ASSERT_TRUE(road.AgreeToPrivacy());  ASSERT_TRUE(shop.Run());
#include <chrono>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/runner/run/RunScenes.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/WatchVideoProperties.h"
#include "game/testing/RoadPlayer.h"

namespace game::shop::testing {

class ShopRoadPlayer {
 public:
  static constexpr const char* kHat = "VaziduZivivaz/ROOT/Hip/Spine/Chest/Neck/Head/0/Hat";
  static constexpr const char* kRunnerLevel = "_Level 1 Banana";

  ShopRoadPlayer(game::testing::RoadPlayer& road, std::string language)
      : road_(road), language_(std::move(language)) {}

  // "<step>: why" of the step that went wrong.
  std::string failure;

  bool Run() {
    return ChooseLanguage() && TooFewCoins() && EarnCoins() && BuyAndWearHat() && HubWearsHat() &&
           RunnerWearsHat() && BackToHub();
  }

  // The first hat of the wardrobe is worn by the model under `holder`.
  static bool Wears(std::string_view holder) {
    engine::GameObject* root = engine::GameObject::Find(holder);
    engine::Transform* hat = root ? root->transform()->Find(kHat) : nullptr;
    return hat && hat->gameObject()->activeInHierarchy();
  }

  // ---- the steps ----

  bool ChooseLanguage() {
    Shot("hub");
    if (language_ == "_en") return true;
    constexpr const char* kTabs = "Settings i Language Scena/Settings Tabs";
    constexpr const char* kLanguages = "Settings i Language Scena/Language Tabs";
    if (!road_.Tap("ButtonSettings")) return Failed("language", "no settings");
    road_.RunFor(0.8);
    if (!road_.Tap(std::string(kTabs) + "/1 Language"))
      return Failed("language", "no language tab");
    road_.RunFor(1.5);  // the list takes swipes once it has come in
    const std::string flag = std::string(kLanguages) + "/" + std::to_string(FlagOf(language_));
    for (int swipe = 0; swipe < 10 && !Drawn(flag); ++swipe) {
      engine::GameObject* obj = engine::GameObject::Find(flag);
      if (!obj || !road_.Swipe(kLanguages, obj->transform()->position().y < 0 ? 200.0f : -200.0f))
        return Failed("language", "no swipe brings the flag");
      road_.RunFor(1.0);
    }
    if (!road_.Tap(flag)) return Failed("language", "no flag");
    road_.RunFor(0.5);
    if (frame::LanguageManager::chosenLanguage != language_)
      return Failed("language", "not chosen");
    for (int back = 0; back < 2; ++back) {  // the languages, then the settings close
      if (!road_.Tap("Settings i Language Scena/BackButtonSettings"))
        return Failed("language", "no way back");
      road_.RunFor(1.2);
    }
    return true;
  }

  // A fresh child has no coins: the first hat (unlocked from the start) is
  // too dear, and the coins held shake and flash.
  bool TooFewCoins() {
    if (!road_.Tap("Custumization")) return Failed("wardrobe", "no wardrobe button");
    road_.RunFor(1.8);
    if (!CentreFirstHat()) return Failed("wardrobe", "the first hat is not in the middle");
    Shot("wardrobe");
    if (ShopManagerFull::BuyButtonState != 1)
      return Failed("too few coins", "the buy button is not short of coins");
    if (!road_.Tap("Shop/3 Customize/Buy Button")) return Failed("too few coins", "no buy button");
    if (!CoinsShake()) return Failed("too few coins", "the coins held did not answer");
    road_.RunFor(0.15);
    Shot("too-few-coins");
    road_.RunFor(1.0);
    return frame::StagesParser::currentMoney == 0 || Failed("too few coins", "coins were taken");
  }

  // The video card's stand-in pays at once, offline.
  bool EarnCoins() {
    if (!road_.Tap("ButtonFreeCoins")) return Failed("coins", "no coins tab");
    road_.RunFor(1.0);
    Shot("free-coins");
    const int before = frame::StagesParser::currentMoney;
    if (!road_.Tap("Shop/1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo"))
      return Failed("coins", "no video card");
    road_.RunFor(0.3);
    if (frame::StagesParser::currentMoney != before + frame::StagesParser::watchVideoReward ||
        !WatchVideoProperties::odgledanVideo)
      return Failed("coins", "the video paid nothing");
    Shot("coins-earned");
    road_.RunFor(0.8);
    return true;
  }

  bool BuyAndWearHat() {
    if (!road_.Tap("ButtonCustomize")) return Failed("buy", "no wardrobe tab");
    road_.RunFor(1.8);
    if (!CentreFirstHat()) return Failed("buy", "the first hat is not in the middle");
    const int coins = frame::StagesParser::currentMoney;
    if (ShopManagerFull::BuyButtonState != 0) return Failed("buy", "the hat cannot be bought");
    if (!road_.Tap("Shop/3 Customize/Buy Button")) return Failed("buy", "no buy button");
    road_.RunFor(0.3);
    if (ShopManagerFull::BuyButtonState != 2 || frame::StagesParser::currentMoney >= coins)
      return Failed("buy", "the hat was not bought");
    Shot("hat-bought");
    if (!road_.Tap("Shop/3 Customize/Buy Button")) return Failed("wear", "no equip button");
    road_.RunFor(0.3);
    if (ShopManagerFull::BuyButtonState != 3 || frame::StagesParser::glava != 0)
      return Failed("wear", "the hat is not worn");
    Shot("hat-worn");
    return true;
  }

  bool HubWearsHat() {
    if (!road_.Tap("ButtonBackShop")) return Failed("hub", "no way out of the shop");
    road_.RunFor(1.5);
    if (!Wears("MonkeyHolder")) return Failed("hub", "the hub's monkey has no hat");
    Shot("hub-with-hat");
    return true;
  }

  // A runner level, straight through its loading screen.
  bool RunnerWearsHat() {
    frame::StagesParser::odgledaoTutorial = 1;
    frame::StagesParser::bonusLevel = false;
    frame::StagesParser::currSetIndex = 0;
    frame::StagesParser::currStageIndex = 0;
    frame::StagesParser::currentLevel = 1;
    frame::StagesParser::nivoZaUcitavanje = runner::run::WorldLevelBuildIndex(0);
    engine::SceneManager::LoadScene(runner::run::kLoadingScene);
    if (!road_.RunUntil([] { return game::testing::RoadPlayer::Active() == kRunnerLevel; },
                        std::chrono::seconds(20)))
      return Failed("runner", "the runner level never opened");
    road_.RunFor(2.5);  // the loading screen's cover has gone
    engine::GameObject* model = engine::GameObject::Find("VaziduZivivaz");
    engine::Transform* hat =
        model ? model->transform()->Find("ROOT/Hip/Spine/Chest/Neck/Head/0/Hat") : nullptr;
    if (!hat || !hat->gameObject()->activeInHierarchy())
      return Failed("runner", "the runner wears no hat");
    Shot("runner-with-hat");
    return true;
  }

  bool BackToHub() {
    engine::SceneManager::LoadScene("MainScene");
    if (!road_.WaitForScene("MainScene")) return Failed("back", "no hub");
    if (!Wears("MonkeyHolder")) return Failed("back", "the hat came off");
    Shot("hub-again");
    return true;
  }

 private:
  static int FlagOf(const std::string& language) {
    const auto& all = frame::LanguageManager::kLanguages;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == language) return static_cast<int>(i) + 1;
    return 1;
  }
  static bool Drawn(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    auto* drawing = obj ? obj->GetComponent<engine::Renderer>() : nullptr;
    return drawing && drawing->enabled();
  }
  // The hats list centred on its first hat, by a tap on that hat's card.
  bool CentreFirstHat() {
    if (ShopManagerFull::AktivanItemSesir == 0) return true;
    if (!road_.Tap("Shop/3 Customize/Customize Tabovi/1Hats/Hats 3")) return false;
    return road_.RunUntil([] { return ShopManagerFull::AktivanItemSesir == 0; },
                          std::chrono::seconds(3)) &&
           (road_.RunFor(0.5), true);
  }
  bool CoinsShake() {
    engine::GameObject* coins = engine::GameObject::Find("Shop/Shop Interface/Coins");
    auto* animation = coins ? coins->GetComponent<engine::Animation>() : nullptr;
    return animation && animation->IsPlaying("Not Enough Coins");
  }
  void Shot(const std::string& name) {
    if (road_.onScreen) road_.onScreen(name);
  }
  bool Failed(const std::string& step, const std::string& why) {
    failure = step + ": " + why;
    engine::Log::Error("[ShopRoadPlayer] " + failure);
    return false;
  }

  game::testing::RoadPlayer& road_;
  std::string language_;
};

}  // namespace game::shop::testing
