#pragma once
// A child's first ten minutes, scripted: the consent, the language chosen in
// the settings (its flag swiped into view), the first island's first five
// levels played lesson by lesson (each level's guide line heard) and the next
// one opened, a picture book and back, a card map and back, the castle and
// back, the settings' Reset Progress asked and declined, and the first
// island's bonus gate opened with bananas bought from the shop's video coins,
// its chest's reward collected (BonusGateRoad). Every screen is
// left by its way out (the back key or its close button) and the script
// checks where that leads; a screen left without a way out fails the run.
//
//   game::testing::FirstTenMinutes play(road, input, "_en");
//   play.onScreen = [&](const std::string& name) { Shoot(name); };
//   ASSERT_TRUE(play.Run());
//   EXPECT_TRUE(play.trapped.empty());
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/frame/text/LanguageManager.h"
#include "game/maps/hub/ResetConfirm.h"
#include "game/testing/BonusGateRoad.h"
#include "game/testing/LabelOverflow.h"
#include "game/testing/RoadPlayer.h"

namespace game::testing {

class FirstTenMinutes {
 public:
  static constexpr const char* kSettingsTabs = "Settings i Language Scena/Settings Tabs";
  static constexpr const char* kLanguageTabs = "Settings i Language Scena/Language Tabs";
  static constexpr const char* kIslandMap = "_Mapa 1 Banana";
  static constexpr int kLevelsPlayed = 5;
  static constexpr float kSwipePixels = 200;

  // `backKey` presses the back key for one frame (the hands' own way).
  // The road's own screens come through onScreen too.
  FirstTenMinutes(RoadPlayer& road, std::function<void()> backKey, std::string language)
      : road_(road), backKey_(std::move(backKey)), language_(std::move(language)) {
    road_.onScreen = [this](const std::string& name) { Shot(name); };
  }

  // A screen reached, by name (screenshots).
  std::function<void(const std::string&)> onScreen;
  // The measured check that every label of the current scene fits its box
  // runs on each screen reached; a message per label that does not fit is
  // recorded in `overflowing`. Unset: no check.
  std::function<std::vector<std::string>()> labelFitCheck = [] {
    std::vector<std::string> out;
    for (const LabelOverflow& o : MeasureLabels()) out.push_back(o.Describe());
    return out;
  };
  std::vector<std::string> overflowing;
  // "<scene>: why" for each screen whose way out did not lead where expected.
  std::vector<std::string> trapped;
  // Where each checked way out led: "<from> -> <to>".
  std::vector<std::string> waysOut;

  bool Run() {
    return road_.AgreeToPrivacy() && ChooseLanguage() && FirstIsland() && PictureBook() &&
           CardMap() && Castle() && SettingsResetDeclined() && BonusGate();
  }
  // Why the bonus gate's road failed, "" when it did not.
  std::string gateFailure;

 private:
  void Shot(const std::string& name) {
    if (onScreen) onScreen(name);
    if (labelFitCheck)
      for (const std::string& label : labelFitCheck()) overflowing.push_back(name + ": " + label);
  }
  // The back key on the current screen must lead to `expected`.
  bool BackTo(const std::string& expected) {
    const std::string from = RoadPlayer::Active();
    backKey_();
    if (!road_.RunUntil([&] { return RoadPlayer::Active() == expected; },
                        std::chrono::seconds(20)))
      return Trapped(from, "the back key led to " + RoadPlayer::Active() + ", not " + expected);
    waysOut.push_back(from + " -> " + expected);
    road_.RunFor(1.5);
    return true;
  }
  bool Trapped(const std::string& scene, const std::string& why) {
    trapped.push_back(scene + ": " + why);
    engine::Log::Error("[FirstTenMinutes] " + scene + ": " + why);
    return false;
  }
  static int FlagOf(const std::string& language) {
    const auto& all = frame::LanguageManager::kLanguages;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == language) return static_cast<int>(i) + 1;
    return 1;
  }

  bool ChooseLanguage() {
    Shot("hub-first");
    if (!road_.Tap("ButtonSettings")) return false;
    road_.RunFor(0.8);
    if (!road_.Tap(std::string(kSettingsTabs) + "/1 Language")) return false;
    road_.RunFor(0.8);
    const std::string flag = std::string(kLanguageTabs) + "/" + std::to_string(FlagOf(language_));
    if (!SwipeIntoView(flag)) return Trapped("MainScene", "no swipe brought the flag of " + language_);
    if (!road_.Tap(flag)) return false;
    road_.RunFor(0.5);
    Shot("language");
    if (frame::LanguageManager::chosenLanguage != language_)
      return Trapped("MainScene", "the flag did not choose " + language_);
    backKey_();  // the languages, then the settings close
    road_.RunFor(0.8);
    backKey_();
    road_.RunFor(0.8);
    return true;
  }

  // The flags stand in a list that shows a few at a time: swiped on, a
  // little at a time, until the one wanted is drawn.
  bool SwipeIntoView(const std::string& flag) {
    for (int swipe = 0; swipe < 10; ++swipe) {
      engine::GameObject* obj = engine::GameObject::Find(flag);
      auto* drawing = obj ? obj->GetComponent<engine::Renderer>() : nullptr;
      if (!drawing) return false;
      if (drawing->enabled()) return true;
      if (swipe == 0) road_.RunFor(0.5);  // the list takes swipes once it has come in
      const bool below = obj->transform()->position().y < 0;
      if (!road_.Swipe(kLanguageTabs, below ? kSwipePixels : -kSwipePixels)) return false;
      road_.RunFor(1.0);
    }
    return false;
  }

  // The first island's first levels answered lesson by lesson, the next
  // level's first lesson opened and left by the back key.
  bool FirstIsland() {
    if (!road_.OpenIslandsFromHub() || !road_.OpenIsland(0)) return false;
    for (int level = 1; level <= kLevelsPlayed; ++level)
      if (!PlayLevel(level)) return false;
    const int next = kLevelsPlayed + 1;
    if (!road_.PlayMapLevel(next) || !road_.PlaySubLevel(1)) return false;
    road_.RunFor(1.0);
    road_.CheckGuideHeard();
    Shot("lesson-" + std::to_string(next) + "-1");
    return BackTo("LevelSelection") && BackTo("_Mapa 1 Banana") && BackTo("All Maps") &&
           BackTo("MainScene");
  }
  // Each lesson of the level in turn; the last one's result leads back to
  // the island's map.
  bool PlayLevel(int level) {
    if (!road_.PlayMapLevel(level)) return false;
    const std::string name = "lesson-" + std::to_string(level) + "-";
    for (int sub = 1;; ++sub) {
      if (!road_.PlaySubLevel(sub) || !road_.PlayLesson(name + std::to_string(sub)) ||
          !road_.NextFromPopup())
        return false;
      if (!road_.RunUntil([] {
            return RoadPlayer::Active() == "LevelSelection" || RoadPlayer::Active() == kIslandMap;
          }))
        return Trapped(RoadPlayer::Active(), "after " + name + std::to_string(sub));
      if (RoadPlayer::Active() == kIslandMap) break;
    }
    if (!road_.WaitForScene(kIslandMap)) return false;
    Shot("island-map-after-level-" + std::to_string(level));
    return true;
  }

  // The book card of the books' card map, the close button, the map again.
  bool PictureBook() {
    if (!OpenBooksMap()) return false;
    if (!road_.Tap("LevelCard_12") || !road_.WaitForScene("PicStory")) return false;
    road_.RunFor(1.0);
    Shot("picture-book");
    if (!road_.Tap("Canvas/CloseButton")) return Trapped("PicStory", "no close button");
    if (!road_.WaitForScene("All Maps Common"))
      return Trapped("PicStory", "the close button led to " + RoadPlayer::Active());
    waysOut.push_back("PicStory -> All Maps Common");
    return BackTo("MainScene");
  }
  bool OpenBooksMap() {
    if (!road_.Tap("ButtonFacebook") || !road_.WaitForScene("All Maps Common")) return false;
    road_.RunFor(1.0);
    return true;
  }
  bool CardMap() {
    if (!road_.Tap("SafeBtn") || !road_.WaitForScene("All Maps Common")) return false;
    road_.RunFor(1.0);
    Shot("card-map");
    return BackTo("MainScene");
  }
  bool Castle() {
    if (!road_.Tap("KNIGHT HOLDER") || !road_.WaitForScene("KnightMenu")) return false;
    Shot("castle");
    return BackTo("MainScene");
  }
  bool SettingsResetDeclined() {
    if (!road_.Tap("ButtonSettings")) return false;
    road_.RunFor(0.8);
    Shot("settings");
    if (!road_.Tap(std::string(kSettingsTabs) + "/4 Reset Progres")) return false;
    road_.RunFor(0.5);
    if (!maps::ResetConfirm::Showing())
      return Trapped("MainScene", "Reset Progress erased without asking");
    Shot("reset-asked");
    if (!road_.Tap(std::string(maps::ResetConfirm::kPopup) + "/CancelBtn")) return false;
    road_.RunFor(0.5);
    if (maps::ResetConfirm::Showing()) return Trapped("MainScene", "the reset dialog stays");
    Shot("reset-declined");
    return true;
  }
  // Settings closed, the hub's way to the gate and its chest.
  bool BonusGate() {
    backKey_();
    road_.RunFor(0.8);
    if (RoadPlayer::Active() != "MainScene") return Trapped("MainScene", "the settings led away");
    BonusGateRoad gate(road_, [this](const std::string& name) { Shot(name); });
    if (gate.Run()) return true;
    gateFailure = gate.failure;
    return false;
  }

  RoadPlayer& road_;
  std::function<void()> backKey_;
  std::string language_;
};

}  // namespace game::testing
