#pragma once
// The interface texts of the runner-era screens, English by default and
// replaced by position from "xmls/inGameText/Language" + the language suffix,
// and the fitting of texts into rows and boxes.
//
//   LanguageManager::chosenLanguage = "_de";  LanguageManager::RefreshTexts();
//   playLabel->text = LanguageManager::Play;
//   std::string rows = LanguageManager::SplitTextIntoRows(LanguageManager::TutorialGlide, 20);
//
// Only the suffixes of the language picker steer which file is read; any
// other reads the English file. Missing positions keep their English text.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"
#include "game/frame/store/PlayerPrefsKeys.h"

namespace game::frame {

class LanguageManager : public engine::Behaviour<LanguageManager> {
 public:
  inline static std::string chosenLanguage = "_en";
  static constexpr std::string_view kTextsPath = "xmls/inGameText/Language";
  static constexpr std::string_view kLanguageKey = PlayerPrefsKeys::CHOOSEN_LANGUAGE;
  // The picker's suffixes; flag numbers 1 to 15 in this order.
  static constexpr std::array<std::string_view, 15> kLanguages{"_en", "_us", "_es",  "_ru", "_pt",
                                                               "_br", "_fr", "_th",  "_ch", "_tch",
                                                               "_de", "_it", "_srb", "_tr", "_ko"};
  static bool IsKnownLanguage(std::string_view suffix);

  struct TextSlot {
    int position;  // of its element in the file
    std::string* field;
    std::string_view english;
  };
  // Every text field, in position order.
  static const std::vector<TextSlot>& Texts();

  // Reloads every text from the file of chosenLanguage, then tells every
  // label and screen that follows the language (LanguageChanged).
  static void RefreshTexts();
  // Raised after each RefreshTexts; listeners re-read the texts they show.
  inline static engine::Event<> LanguageChanged;
  // Sets every text from the given interface-text document of `language`
  // (null: none there); what it lacks or what does not read stays English.
  static void ApplyTexts(const std::string* xml, const std::string& language);

  // Rows of fewer than rowLimit characters joined by line breaks; each token
  // keeps a trailing space ("_jp"/"_ch": one token per character, no spaces).
  static std::string SplitTextIntoRows(const std::string& originalText, int rowLimit);
  static std::string SplitInHalf(const std::string& toSplit);  // returns it as is
  // Fits the label's character size to its collider's box.
  static void AdjustFontSize(engine::TextMesh* toAdjust, bool rowSplit);
  // The same row fit, one token per step with a pause after each.
  static engine::Routine helpfunk(engine::Ref<engine::TextMesh> toAdjust);

  // Set-up: kept across scenes, texts loaded, stored language taken.
  void Awake() override;

  // The texts, by the position of their element in the file.
  static std::string Collect;               // 0
  static std::string LogIn;                 // 1
  static std::string Free;                  // 2
  static std::string Coins;                 // 3
  static std::string Music;                 // 4
  static std::string Sound;                 // 5
  static std::string Language;              // 6
  static std::string Settings;              // 7
  static std::string ResetProgress;         // 8
  static std::string ResetTutorials;        // 9
  static std::string LogOut;                // 10
  static std::string Leaderboard;           // 11
  static std::string InviteAndEarn;         // 12
  static std::string InviteFriendsAndEarn;  // 13
  static std::string FreeCoins;             // 14
  static std::string Shop;                  // 15
  static std::string Customize;             // 16
  static std::string PowerUps;              // 17
  static std::string WatchVideo;            // 18
  static std::string Banana;                // 19
  static std::string DoubleCoins;           // 20
  static std::string CoinsMagnet;           // 21
  static std::string Shield;                // 22
  static std::string New;                   // 23
  static std::string Preview;               // 24
  static std::string Buy;                   // 25
  static std::string Equip;                 // 26
  static std::string Unequip;               // 27
  static std::string ShareAndEarn;          // 28
  static std::string PostAndEarn;           // 29
  static std::string TweetAndEarn;          // 30
  static std::string LogInAndEarn;          // 31
  static std::string Level;                 // 32
  static std::string Mission;               // 33
  static std::string Invite;                // 34
  static std::string BonusLevel;            // 35
  static std::string Unlock;                // 36
  static std::string No;                    // 37
  static std::string Yes;                   // 38
  static std::string NoVideo;               // 39
  static std::string NotEnoughBananas;      // 40
  static std::string Loading;               // 41
  static std::string Tip;                   // 42
  static std::string Tips;                  // 43
  static std::string ComingSoon;            // 44
  static std::string TapScreenToStart;      // 45
  static std::string Pause;                 // 46
  static std::string KeepPlaying;           // 47
  static std::string LevelFailed;           // 48
  static std::string LevelCompleted;        // 49
  static std::string RateThisGame;          // 50
  static std::string DoYouLikeOurGame;      // 51
  static std::string Cancel;                // 52
  static std::string Rate;                  // 53
  static std::string Congratulations;       // 54
  static std::string NewLevelsComingSoon;   // 55
  static std::string TutorialTapJump;       // 56
  static std::string TutorialGlide;         // 57
  static std::string TutorialSwipe;         // 58
  static std::string NoInternet;            // 59
  static std::string CheckInternet;         // 60
  static std::string HowWouldYouRate;       // 61
  static std::string Downloading;           // 62
  static std::string Maintenance;           // 63
  static std::string BeBackSoon;            // 64
  static std::string Ok;                    // 65
  static std::string Reward;                // 66
  static std::string DailyReward;           // 67
  static std::string Day;                   // 68
  static std::string Play;                  // 69
  static std::string Mirowen;               // 70
  static std::string SavannaIsland;         // 71
  static std::string JungleIsland;          // 72
  static std::string TempleIsland;          // 73
  static std::string VolcanoIsland;         // 74
  static std::string Completed;             // 75
  static std::string Share;                 // 76
  static std::string FollowUsOnFacebook;    // 77
  static std::string LoadingTip1;           // 78
  static std::string LoadingTip2;           // 79
  static std::string LoadingTip3;           // 80
  static std::string FrozenIsland;          // 83
};

}  // namespace game::frame
