/*
 * Keeps the interface texts as static strings and fits texts into rows and boxes. One macro list
 * gives each text its position, field and English default, and generates both the definitions and
 * the slot table. RefreshTexts loads the file for chosenLanguage, ApplyTexts writes the fields,
 * and LanguageChanged then tells listeners to read them again. The row splitters depend on
 * chosenLanguage too. AdjustFontSize fits a label within one call, while helpfunk is a coroutine
 * that spreads a similar search over many frames.
 */
#include "game/frame/text/LanguageManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/BoundedXml.h"
#include "game/frame/text/LabelFit.h"
#include "game/frame/text/TextTokens.h"

namespace game::frame {

// position, field, English default
#define LANGUAGE_TEXTS(X)                                                                     \
  X(0, Collect, "Collect")                                                                    \
  X(1, LogIn, "Log In")                                                                       \
  X(2, Free, "Free")                                                                          \
  X(3, Coins, "Coins")                                                                        \
  X(4, Music, "Music")                                                                        \
  X(5, Sound, "Sound")                                                                        \
  X(6, Language, "Language")                                                                  \
  X(7, Settings, "Settings")                                                                  \
  X(8, ResetProgress, "Reset Progress")                                                       \
  X(9, ResetTutorials, "Reset Tutorials")                                                     \
  X(10, LogOut, "Log Out")                                                                    \
  X(11, Leaderboard, "Leaderboard")                                                           \
  X(12, InviteAndEarn, "Invite and earn")                                                     \
  X(13, InviteFriendsAndEarn, "Invite friends and earn")                                      \
  X(14, FreeCoins, "Free Coins")                                                              \
  X(15, Shop, "Shop")                                                                         \
  X(16, Customize, "Customize")                                                               \
  X(17, PowerUps, "Power-Ups")                                                                \
  X(18, WatchVideo, "Watch Video")                                                            \
  X(19, Banana, "Banana")                                                                     \
  X(20, DoubleCoins, "Double Coins")                                                          \
  X(21, CoinsMagnet, "Coins Magnet")                                                          \
  X(22, Shield, "Shield")                                                                     \
  X(23, New, "New")                                                                           \
  X(24, Preview, "Preview")                                                                   \
  X(25, Buy, "Buy")                                                                           \
  X(26, Equip, "Equip")                                                                       \
  X(27, Unequip, "Unequip")                                                                   \
  X(28, ShareAndEarn, "Share and earn")                                                       \
  X(29, PostAndEarn, "Post and earn")                                                         \
  X(30, TweetAndEarn, "Tweet and earn")                                                       \
  X(31, LogInAndEarn, "Log In and earn")                                                      \
  X(32, Level, "Level")                                                                       \
  X(33, Mission, "Mission")                                                                   \
  X(34, Invite, "Invite")                                                                     \
  X(35, BonusLevel, "Bonus Level")                                                            \
  X(36, Unlock, "Unlock")                                                                     \
  X(37, No, "No")                                                                             \
  X(38, Yes, "Yes")                                                                           \
  X(39, NoVideo, "No videos available, please try again later")                               \
  X(40, NotEnoughBananas, "Not enough bananas")                                               \
  X(41, Loading, "Loading")                                                                   \
  X(42, Tip, "Tip")                                                                           \
  X(43, Tips, "Tips")                                                                         \
  X(44, ComingSoon, "Coming Soon")                                                            \
  X(45, TapScreenToStart, "Tap Screen To Start!")                                             \
  X(46, Pause, "Pause")                                                                       \
  X(47, KeepPlaying, "Keep Playing")                                                          \
  X(48, LevelFailed, "Level Failed")                                                          \
  X(49, LevelCompleted, "Level Completed")                                                    \
  X(50, RateThisGame, "Rate this game")                                                       \
  X(51, DoYouLikeOurGame, "Do you like our game?")                                            \
  X(52, Cancel, "Cancel")                                                                     \
  X(53, Rate, "Rate")                                                                         \
  X(54, Congratulations, "Congratulations!")                                                  \
  X(55, NewLevelsComingSoon, "New levels coming soon!")                                       \
  X(56, TutorialTapJump, "1-TAP anywhere to JUMP\n2-TAP and HOLD to JUMP HIGHER")             \
  X(57, TutorialGlide, "When in the AIR you can TAP and HOLD to GLIDE slowly to the ground")  \
  X(58, TutorialSwipe, "SWIPE DOWN at great heights to perform a deadly super drop!")         \
  X(59, NoInternet, "No internet")                                                            \
  X(60, CheckInternet, "Check your internet connection")                                      \
  X(61, HowWouldYouRate, "How would you rate our game?")                                      \
  X(62, Downloading, "Downloading...")                                                        \
  X(63, Maintenance, "Maintenance")                                                           \
  X(64, BeBackSoon, "We'll be back soon")                                                     \
  X(65, Ok, "OK")                                                                             \
  X(66, Reward, "Reward")                                                                     \
  X(67, DailyReward, "Daily Reward")                                                          \
  X(68, Day, "Day")                                                                           \
  X(69, Play, "Play")                                                                         \
  X(70, Mirowen, "Mirowen")                                                                   \
  X(71, SavannaIsland, "Savanna Island")                                                      \
  X(72, JungleIsland, "Jungle Island")                                                        \
  X(73, TempleIsland, "Temple Island")                                                        \
  X(74, VolcanoIsland, "Volcano Island")                                                      \
  X(75, Completed, "Completed")                                                               \
  X(76, Share, "Share")                                                                       \
  X(77, FollowUsOnFacebook, "Follow us on Facebook")                                          \
  X(78, LoadingTip1, "Don't miss Tips and Tricks in the Loading Screen, they can be useful.") \
  X(79, LoadingTip2, "Want to keep playing? Spend one of your bananas to continue running.")  \
  X(80, LoadingTip3, "Jump on enemies' heads to knock'em out.")                               \
  X(83, FrozenIsland, "Frozen Island")

// A new text needs a row in the list and a declaration in the header. Rows must stay in ascending
// position order, because ApplyTexts walks the slots once, in step with the file; gaps are fine,
// as between 80 and 83.
#define DEFINE_TEXT(position, field, english) std::string LanguageManager::field = english;
LANGUAGE_TEXTS(DEFINE_TEXT)
#undef DEFINE_TEXT

namespace {

// Goes by chosenLanguage, so that must be set before a text is split or fitted. Where this holds,
// callers join tokens with an empty separator.
bool PerCharacter() {
  return LanguageManager::chosenLanguage == "_jp" || LanguageManager::chosenLanguage == "_ch";
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void LogRowEnd(std::size_t next, std::size_t count) {
  engine::Log::Info(std::to_string(next) + (next < count ? "<" : ">=") + std::to_string(count));
  engine::Log::Info(std::to_string(count) + "##" + std::to_string(next));
}

}  // namespace

const std::vector<LanguageManager::TextSlot>& LanguageManager::Texts() {
#define TEXT_SLOT(position, field, english) {position, &LanguageManager::field, english},
  // Built on the first call and then reused. The slots point at static strings and view literals,
  // so they stay valid while the program runs.
  static const std::vector<TextSlot> slots{LANGUAGE_TEXTS(TEXT_SLOT)};
#undef TEXT_SLOT
  return slots;
}

bool LanguageManager::IsKnownLanguage(std::string_view suffix) {
  return std::find(kLanguages.begin(), kLanguages.end(), suffix) != kLanguages.end();
}

void LanguageManager::Awake() {
  gameObject()->SetName("LanguageManager");
  engine::DontDestroyOnLoad(gameObject());
  RefreshTexts();
  if (engine::PlayerPrefs::HasKey(kLanguageKey)) {
    std::string stored = engine::PlayerPrefs::GetString(kLanguageKey);
    if (IsKnownLanguage(stored)) {
      chosenLanguage = stored;
    } else {
      engine::Log::Warning("[LanguageManager] unknown stored language \"" + stored +
                           "\", using _en");
      chosenLanguage = "_en";
    }
  }
  engine::Log::Info("Chosen Languafe iz Language Mangaer: " + chosenLanguage);
}

void LanguageManager::RefreshTexts() {
  // Works on a copy, so that an unknown suffix falls back to English for this read while
  // chosenLanguage keeps its value.
  std::string language = chosenLanguage;
  if (!IsKnownLanguage(language)) {
    engine::Log::Warning("[LanguageManager] unknown language \"" + language +
                         "\", reading the _en texts");
    language = "_en";
  }
  // For "_de" the path is "xmls/inGameText/Language_de". An empty result becomes a null pointer,
  // which ApplyTexts answers with the English defaults.
  std::optional<std::string> xml = engine::Resources::LoadText(std::string(kTextsPath) + language);
  ApplyTexts(xml ? &*xml : nullptr, language);
  // Must come after ApplyTexts, or listeners would copy the old texts. It is raised even when no
  // file was read, since the fields may have changed back to English.
  LanguageChanged.Invoke();
}

// Every field is written on each call, from the file or with its English default, so no text of an
// earlier language survives. A failed load leaves slot at the first entry, and the fallback loop
// at the end then covers the whole table.
void LanguageManager::ApplyTexts(const std::string* xml, const std::string& language) {
  pugi::xml_document doc;
  std::size_t count = 0;  // element children of the root
  const std::vector<TextSlot>& slots = Texts();
  auto slot = slots.begin();
  if (!xml) {
    engine::Log::Warning("[LanguageManager] no interface texts for " + language +
                         ", using the English texts");
  } else if (std::string why;
             !engine::LoadBoundedXml(doc, *xml, std::string(kTextsPath) + language, &why)) {
    engine::Log::Warning("[LanguageManager] interface texts for " + language + " do not parse (" +
                         why + "), using the English texts");
  } else {
    // One walk: the slots are in position order.
    for (pugi::xml_node n : doc.document_element().children()) {
      // Comments and other non-element nodes do not count, so adding one to the file does not
      // shift the positions.
      if (n.type() != pugi::node_element) continue;
      // count is the position of the current element. After element 80 the slot waits at 83, so
      // elements 81 and 82 are counted but not stored; once the slots are used up, further
      // elements are only counted. An element without text stores an empty string, not the English
      // default.
      for (; slot != slots.end() && slot->position == static_cast<int>(count); ++slot)
        *slot->field = n.text().get();
      ++count;
    }
    engine::Log::Info("Ukupno ima " + std::to_string(count) + " xml elemenata");
  }

  // Must be taken before the next loop, which moves slot to the end. The table has 82 slots, so a
  // file with 50 elements fills positions 0 to 49 and leaves 32.
  const auto missing = slots.end() - slot;
  for (; slot != slots.end(); ++slot) *slot->field = slot->english;
  if (missing > 0 && count > 0)
    engine::Log::Warning("[LanguageManager] interface texts for " + language + " have " +
                         std::to_string(count) + " elements; " + std::to_string(missing) +
                         " texts stay English");
}

// Fills rows greedily. With rowLimit 10, "Invite friends and earn" becomes "Invite ", "friends "
// and "and earn ": the row "Invite " counts 7 and "friends" 7 more, which is not below 10, while
// "and " with "earn" gives 8.
std::string LanguageManager::SplitTextIntoRows(const std::string& originalText, int rowLimit) {
  // Breaks already in the text are dropped, even when it is short enough to be returned at once.
  std::string text = engine::Strings::Replace(originalText, "\n", " ");
  if (TextTokens::Length(text) < rowLimit) return text;

  const bool perCharacter = PerCharacter();
  const std::string separator = perCharacter ? "" : " ";
  std::vector<std::string> rows;
  std::string row;
  for (const std::string& token : TextTokens::Split(text, perCharacter)) {
    const int length = TextTokens::Length(token);
    // A token that reaches the limit alone is never cut: it gets a row of its own, which may
    // exceed the limit. The row before it must be stored first to keep the order.
    if (length >= rowLimit) {
      if (!row.empty()) rows.push_back(row);
      rows.push_back(token + separator);
      row.clear();
    } else if (row.empty() || TextTokens::Length(row) + length < rowLimit) {
      // The new token's own separator is not counted, so a row can reach rowLimit with its
      // trailing space: 7 + 2 is below 10, and the row then holds 10.
      row += token + separator;
    } else {
      rows.push_back(row);
      row = token + separator;
    }
  }
  if (!row.empty()) rows.push_back(row);
  return TextTokens::Join(rows, "\n");
}

std::string LanguageManager::SplitInHalf(const std::string& toSplit) { return toSplit; }

// With rowSplit the text is rewritten with line breaks as well, and the label itself serves as the
// ruler: each candidate row is put into label.text and measured. A null label, or one BoxOf
// refuses, is left untouched.
void LanguageManager::AdjustFontSize(engine::TextMesh* toAdjust, bool rowSplit) {
  engine::Vector2 box;
  if (!toAdjust || !LabelFit::BoxOf(*toAdjust, box)) return;
  engine::TextMesh& label = *toAdjust;

  LabelFit::Grow(label, box);
  if (!rowSplit) {
    // Only a text that overflows both ways shrinks.
    while (LabelFit::Taller(label, box) && LabelFit::Wider(label, box)) label.characterSize *= 0.9f;
    return;
  }

  const bool perCharacter = PerCharacter();
  const std::string separator = perCharacter ? "" : " ";
  const std::vector<std::string> tokens = TextTokens::Split(label.text, perCharacter);
  const std::size_t count = tokens.size();
  float size = label.characterSize;
  bool taller = false, wider = false, abandoned = false;
  // Each pass tries one size, 0.9 times the last: from 10 it goes to 9, 8.1 and 7.29. The first
  // size at which every token fits the width and the joined rows fit the box is kept.
  do {
    abandoned = false;
    label.characterSize = size;
    std::vector<std::string> rows;
    std::string row = tokens[0];
    label.text = row;
    // A single token wider than the box cannot be helped by a line break, only by a smaller size,
    // so the pass is given up at once.
    if (LabelFit::Wider(label, box)) {
      engine::Log::Info("again");
      abandoned = true;
    }
    for (std::size_t i = 1; i < count && !abandoned; ++i) {
      label.text = row + separator + tokens[i];
      if (!LabelFit::Wider(label, box)) {
        row = label.text;
        continue;
      }
      rows.push_back(row);
      LogRowEnd(i, count);
      row = tokens[i];
      label.text = row;
      if (LabelFit::Wider(label, box)) {
        engine::Log::Info("again");
        abandoned = true;
      }
    }
    rows.push_back(row);
    // After an abandoned pass this text lacks the remaining tokens; the result does not suffer,
    // since another pass follows and starts again from the full token list.
    label.text = TextTokens::Join(rows, "\n");
    engine::Log::Info("enddd");
    taller = LabelFit::Taller(label, box);
    wider = LabelFit::Wider(label, box);
    // Prepares the next pass only. The label takes this size at the top of the loop, so a pass
    // that fits leaves its own size in place.
    size *= 0.9f;
  } while (abandoned || taller || wider);
  engine::Log::Info(std::string(TrueFalse(taller)) + "###" + TrueFalse(wider) + "###" +
                    TrueFalse(abandoned));
}

// The label is held by a Ref passed by value and tested again after each wait, because it may be
// destroyed meanwhile. The box, the tokens and the per-character choice are taken once at the
// start, so later changes to the collider, text or language are not picked up.
engine::Routine LanguageManager::helpfunk(engine::Ref<engine::TextMesh> toAdjust) {
  engine::Vector2 box;
  if (!toAdjust || !LabelFit::BoxOf(*toAdjust, box)) co_return;
  {
    // The plain reference lives in a block without waits, so it is not used after the label could
    // have gone.
    engine::TextMesh& label = *toAdjust;
    LabelFit::Grow(label, box);
    // Shrinks only while the next smaller size would still overflow both ways. With a box 10 wide,
    // text 12 wide and a height far over, 10.8 is still too wide and gets taken, 9.72 is not, so
    // the row search starts at width 10.8.
    for (engine::Vector2 t = LabelFit::TextSize(label); t.x * 0.9f > box.x && t.y * 0.9f > box.y;
         t = LabelFit::TextSize(label))
      label.characterSize *= 0.9f;
  }

  const bool perCharacter = PerCharacter();
  const std::string separator = perCharacter ? "" : " ";
  const std::vector<std::string> tokens = TextTokens::Split(toAdjust->text, perCharacter);
  const std::size_t count = tokens.size();
  float size = toAdjust->characterSize;
  bool noRoom = false, taller = false;
  do {
    noRoom = false;
    toAdjust->characterSize = size;
    std::vector<std::string> rows;
    std::string row = tokens[0];
    toAdjust->text = row;
    if (LabelFit::Wider(*toAdjust, box)) {
      engine::Log::Info("again");
      noRoom = true;
    }
    for (std::size_t i = 1; i < count && !noRoom; ++i) {
      toAdjust->text = row + separator + tokens[i];
      // A frame and then 0.1 seconds pass before each measurement, so ten tokens that fit in one
      // row take at least 0.9 seconds per pass. A label of one token never gets here, and all its
      // passes run without a pause.
      co_await engine::NextFrame{};
      co_await engine::WaitForSeconds{0.1};
      if (!toAdjust) co_return;
      if (!LabelFit::Wider(*toAdjust, box)) {
        row = toAdjust->text;
        continue;
      }
      rows.push_back(row);
      LogRowEnd(i, count);
      row = tokens[i];
      toAdjust->text = row;
      co_await engine::NextFrame{};
      co_await engine::WaitForSeconds{0.1};
      if (!toAdjust) co_return;
      if (LabelFit::Wider(*toAdjust, box)) {
        engine::Log::Info("again");
        noRoom = true;
      }
    }
    rows.push_back(row);
    toAdjust->text = TextTokens::Join(rows, "\n");
    engine::Log::Info("enddd");
    taller = LabelFit::Taller(*toAdjust, box);
    size *= 0.9f;
  } while (noRoom || taller);
}

#undef LANGUAGE_TEXTS

}  // namespace game::frame
