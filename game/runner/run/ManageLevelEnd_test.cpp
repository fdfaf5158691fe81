// The end of a run in the runner test level: the win popup's count-up, stars
// and totals, the recorder's save before the buttons work, the rate prompt,
// the last level played, the tutorial flags, the next levels the buttons
// name, and the loss.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/core/Strings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/KillAtCommit.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/run/Manage.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::run {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;

// Both paths are relative to the manager's transform, as T() looks them up from there.
constexpr const char* kWin = "Level Win_Lose SCENA/Popup za WIN HOLDER/";
constexpr const char* kLose = "Level Win_Lose SCENA/Popup za LOSE HOLDER/Popup za LOSE/";

// Listed as the first base of EndFixture, so dataDir is set before the level is built. On the way
// out the level goes first, then PlayerPrefs closes, and the folder member is removed last.
struct DataDir {
  engine::testing::TempFolder folder;
  DataDir() { engine::Settings::Set("dataDir", folder.path().string()); }
  ~DataDir() {
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }
};

// A first world's level, its missions asking `goal` points for three stars.
struct EndFixture : DataDir, testlevel::RunnerLevelFixture {
  // `stage` is zero-based, so 5 means the sixth level; `frame` is the length of one simulated step
  // in seconds.
  explicit EndFixture(int goal = 500, int stage = 0, double frame = 0.02)
      : RunnerLevelFixture(frame) {
    // An empty scene for closeDoorAndPlay to navigate to when a test follows an exit to its end.
    h.RegisterScene("MathGame", 3, [](engine::Scene&) {});
    // These are statics that outlive a test, so each fixture puts them back. Tutorial 2 and shop 1
    // are the values at which the win buttons store no flags.
    StagesParser::odgledaoTutorial = 2;
    StagesParser::otvaraoShopNekad = 1;
    StagesParser::bonusLevel = false;
    StagesParser::currSetIndex = 0;
    StagesParser::currStageIndex = stage;
    StagesParser::currentLevel = stage + 1;
    StagesParser::isJustOpened = false;
    // Entries read level#stars#points. Levels up to `stage` are open with 0 stars and the rest are
    // locked with -1: stage 0 gives "1#0#0", "2#-1#0" and so on.
    for (int i = 0; i < StagesParser::kLevels; ++i)
      StagesParser::allLevels[i] = std::to_string(i + 1) + (i <= stage ? "#0#0" : "#-1#0");
    StagesParser::currentMoney = 1000;
    StagesParser::currentPoints = 5000;
    StagesParser::currentBananas = 2;
    StagesParser::ClearSaved();
    // The goal and the totals above are in place before Begin() starts the level.
    missions::MissionManager::points3Stars = goal;
    Begin();
    h.Step();
  }
  engine::Transform* T(const std::string& path) const { return manage->transform()->Find(path); }
  std::string Text(const std::string& path) const {
    return T(path)->gameObject()->GetComponent<engine::TextMesh>()->text;
  }
  bool ColliderOn(const std::string& path) const {
    return T(path)->gameObject()->GetComponent<engine::Collider>()->enabled();
  }
  // Projects the object through the GUI camera and taps that screen point, so the press takes the
  // real input path and a disabled collider ignores it.
  void TapOn(const std::string& path) {
    auto* gui = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
    engine::Vector3 at = gui->WorldToScreenPoint(T(path)->position());
    input.Tap({at.x, at.y});
  }
  // Finishes the run and waits until the win buttons work.
  bool Win(float activeSeconds, int points) {
    // Both values are set just before the message, so the result depends on them and not on how
    // long the test level has run.
    manage->aktivnoVreme = activeSeconds;
    Manage::points = points;
    manage->gameObject()->SendMessage("ShowWinScreen");
    // Found through the manager's current holder and not kWin, so the same helper serves the bonus
    // popup. Its collider turning on is the sign that the result is saved.
    engine::Transform* next = manage->Win_CompletedScreenHolder->Find("Popup za WIN/Button Next_Win");
    return h.RunUntil(
        [next] { return next->gameObject()->GetComponent<engine::Collider>()->enabled(); }, 20);
  }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
};

TEST(LevelEnd, TheWinCountsThePointsUpAndGivesStarsByTheGoal) {
  struct Case {
    float active;
    int points, goal;
    int finalPoints, stars;
    const char* goalText;
  };
  // A win in 30 s adds the goal to the points, 120 + 500 = 620, while one in 40.5 s adds nothing.
  // 350 of 500 is exactly 70 percent and earns two stars, 349 just one. A goal of 0 or -10 is
  // displayed as 500.
  for (Case c : {Case{30, 120, 500, 620, 3, "500"}, Case{40.5f, 350, 500, 350, 2, "500"},
                 Case{40.5f, 349, 500, 349, 1, "500"}, Case{41, 500, 500, 500, 3, "500"},
                 Case{50, 0, 500, 0, 1, "500"}, Case{50, 3, 2, 3, 3, "2"},
                 Case{50, 0, 0, 0, 1, "500"}, Case{50, 40, 0, 40, 3, "500"},
                 Case{50, 40, -10, 40, 1, "500"},
                 // A row asking INT_MAX on a fast win: the points stop at INT_MAX.
                 Case{30, 120, INT_MAX, INT_MAX, 3, "2147483647"}}) {
    // A fresh fixture per case, since a win changes the stored entry, the totals and the star
    // count.
    EndFixture f(c.goal);
    const std::string at = std::to_string(c.points) + "/" + std::to_string(c.goal);
    ASSERT_TRUE(f.Win(c.active, c.points)) << at;
    EXPECT_EQ(Manage::points, c.finalPoints) << at;
    EXPECT_EQ(f.manage->starsGained, c.stars) << at;
    EXPECT_EQ(f.Text(std::string(kWin) +
                     "Popup za WIN/Polje za unos poena Na Level WIN/Points Number level win"),
              std::to_string(c.finalPoints))
        << at;
    EXPECT_EQ(f.Text(std::string(kWin) + "Popup za WIN/ProgressBarHolder/3StarsPtsText"),
              c.goalText)
        << at;
    // No points do not beat the stored 0: the entry stays.
    EXPECT_EQ(StagesParser::allLevels[0], c.finalPoints > 0 ? "1#" + std::to_string(c.stars) + "#" +
                                                                  std::to_string(c.finalPoints)
                                                            : "1#0#0")
        << at;
    // The fireworks have to match the count exactly: the first starsGained are active and the
    // others stay off.
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(f.T(std::string(kWin) + "Popup za WIN/Stars/Stars Polja " + std::to_string(s) +
                    "/Star Vatromet")
                    ->gameObject()
                    ->activeSelf(),
                s <= c.stars)
          << at << " star " << s;
  }
}

TEST(LevelEnd, TheStarsAndTheEndOfTheCountUpDoNotDependOnTheFrameRate) {
  struct Case {
    double frame;
    int points, stars;
  };
  // 350 and 349 lie on either side of the two-star limit, so a count-up that overshoots or loses
  // part of a step at some frame length would change the stars. At 0.25 s per frame a single point
  // is counted in very few steps.
  for (Case c : {Case{0.1, 350, 2}, Case{0.1, 349, 1}, Case{1.0 / 30, 350, 2},
                 Case{1.0 / 30, 500, 3}, Case{1.0 / 144, 350, 2}, Case{0.25, 1, 1}}) {
    EndFixture f(500, 0, c.frame);
    ASSERT_TRUE(f.Win(60, c.points)) << c.frame << " " << c.points;
    EXPECT_EQ(f.manage->starsGained, c.stars) << c.frame << " " << c.points;
  }
}

TEST(LevelEnd, TheWinCarriesCoinsBananasAndABetterBestIntoTheTotals) {
  EndFixture f;
  Manage::coinsCollected = 40;
  Manage::bananas = 3;
  // A stored best of 100 makes just the difference count: 620 - 100 = 520, and 5000 + 520 = 5520.
  // The coins give 1000 + 40 and the bananas 2 + 3.
  StagesParser::allLevels[0] = "1#2#100";
  ASSERT_TRUE(f.Win(60, 620));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 1040);
  // The message can arrive twice for one run; the totals must come out the same as after the
  // first.
  f.manage->gameObject()->SendMessage("ShowWinScreen");  // a late second finish
  f.h.RunFor(1.0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 1040) << "the coins are carried once";
  EXPECT_EQ(StagesParser::currentPoints, 5520);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalPoints"), 5520);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas"), 5);
  EXPECT_EQ(StagesParser::ServerUpdate, 1);
  EXPECT_EQ(f.Text(std::string(kWin) + "Popup za WIN/Header za win popup/Text/Level No"), "1");
  EXPECT_FALSE(f.T(std::string(kWin) + "FB Share")->gameObject()->activeSelf());
  EXPECT_TRUE(f.T("Level Win_Lose SCENA/Partikli Level Finish Win")->gameObject()->activeSelf());
  EXPECT_FALSE(f.T("Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS")->gameObject()->activeSelf());
}

TEST(LevelEnd, AStoredBestThatIsNotBeatenStaysTheResultWhileTheBarShowsTheRun) {
  EndFixture f;
  // The stored 800 beats the run's 600. Manage::points takes over the stored best, while the
  // popup's text and stars come from the run itself.
  StagesParser::allLevels[0] = "1#3#800";
  ASSERT_TRUE(f.Win(60, 600));
  EXPECT_EQ(Manage::points, 800);
  // With no better best there is nothing to add, so the total is not even written and the key
  // stays absent.
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalPoints"));
  EXPECT_EQ(StagesParser::currentPoints, 5000);
  EXPECT_EQ(f.Text(std::string(kWin) +
                   "Popup za WIN/Polje za unos poena Na Level WIN/Points Number level win"),
            "600");
  EXPECT_EQ(f.manage->starsGained, 3);  // 600 of 500 fills the bar
  EXPECT_EQ(StagesParser::allLevels[0], "1#3#800");
}

TEST(LevelEnd, ABrokenSavedEntryIsReportedAndTheRunIsRecordedWithoutIt) {
  EndFixture f;
  // The points field is missing and the stars do not parse. The old best then counts as 0, so all
  // 450 points are added: 5000 + 450 = 5450. 450 of 500 is 90 percent, hence two stars.
  StagesParser::allLevels[0] = "1#x";
  ASSERT_TRUE(f.Win(60, 450));
  EXPECT_TRUE(
      f.h.LogContains("[Manage] the saved entry of level 1 is broken", engine::LogLevel::Error));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalPoints"), 5450);
  EXPECT_EQ(StagesParser::allLevels[0], "1#2#450");
}

TEST(LevelEnd, TheWinButtonsWorkOnlyOnceTheResultIsSaved) {
  EndFixture f;
  // Sets the run up by hand because Win() waits until the buttons work, and this test looks at the
  // time before that.
  Manage::points = 300;
  f.manage->aktivnoVreme = 60;
  f.manage->gameObject()->SendMessage("ShowWinScreen");
  const std::string next = std::string(kWin) + "Popup za WIN/Button Next_Win";
  f.h.RunFor(1);
  EXPECT_FALSE(f.ColliderOn(next));
  // Falls while the collider is still off, so the exit must not start.
  f.TapOn(next);
  f.h.RunFor(1);
  EXPECT_FALSE(f.manage->exiting);
  ASSERT_TRUE(f.h.RunUntil([&] { return f.ColliderOn(next); }, 10));
  EXPECT_TRUE(f.ColliderOn(std::string(kWin) + "Popup za WIN/Button Mapa_Win"));
  EXPECT_TRUE(f.ColliderOn(std::string(kWin) + "Popup za WIN/Button Restart_Win"));
  // By the time the buttons respond, the recorder's pending result has been taken up and cleared.
  EXPECT_FALSE(StagesParser::HasSaved());
  EXPECT_EQ(PlayerPrefs::GetInt("PoslednjiOdigranNivo"), 1);
  EXPECT_EQ(f.manage->makniPopup, 0);  // no rate prompt outside the sixth level
  f.TapOn(next);
  EXPECT_TRUE(f.manage->exiting);
  EXPECT_EQ(StagesParser::nivoZaUcitavanje,
            4);  // the recorder unlocked no world: back to the levels
  // One second covers the 0.75 s that closeDoorAndPlay waits before it navigates.
  f.h.RunFor(1);
  EXPECT_EQ(f.Scene(), "MathGame");
  EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "lesson_02_count");
}

TEST(LevelEnd, TheLastLevelPlayedOnlyRises) {
  // Stage 3 is level 4. The stored 9 is higher and stays; in the second half the stored 2 is lower
  // and rises to 4.
  EndFixture f(500, 3);
  PlayerPrefs::SetInt("PoslednjiOdigranNivo", 9);
  ASSERT_TRUE(f.Win(60, 100));
  EXPECT_EQ(PlayerPrefs::GetInt("PoslednjiOdigranNivo"), 9);
  EndFixture g(500, 3);
  PlayerPrefs::SetInt("PoslednjiOdigranNivo", 2);
  ASSERT_TRUE(g.Win(60, 100));
  EXPECT_EQ(PlayerPrefs::GetInt("PoslednjiOdigranNivo"), 4);
}

TEST(LevelEnd, TheSixthLevelAsksForARatingUntilRatedAndThreeStarsOnlyClose) {
  // Stage 5 is the sixth level, the one that raises the rate prompt. Popup code 1 is what BackKey
  // uses to close it.
  EndFixture f(500, 5);
  const std::string rate = "RATE HOLDER/AnimationHolderGlavni/AnimationHolder/RATE Popup/";
  ASSERT_TRUE(f.Win(60, 100));
  EXPECT_EQ(f.manage->makniPopup, 1);
  EXPECT_FLOAT_EQ(f.T("RATE HOLDER")->GetChild(0)->localPosition().y, 0);  // raised into view
  // Index 2 means three stars: renderers 0 to 2 light up, the popup closes, and neither the
  // network nor the rated flag is touched.
  f.TapOn(rate + "RateGameHolder/RateGame2");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(f.T(rate + "RateGameHolder/RateGame" + std::to_string(i) + "/On")
                  ->gameObject()
                  ->GetComponent<engine::Renderer>()
                  ->enabled(),
              i <= 2)
        << i;
  f.h.RunFor(1);
  EXPECT_FALSE(PlayerPrefs::HasKey("AlreadyRated"));
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  f.TapOn(rate + "RateGameHolder/RateGame4");  // four or more: the network is checked first
  f.h.RunFor(1);
  // The test level has no probe, which counts as offline. RateGame is therefore not reached and
  // the game is not marked as rated.
  EXPECT_TRUE(
      f.h.LogContains("[Manage] no connectivity probe in the scene", engine::LogLevel::Error));
  EXPECT_FALSE(PlayerPrefs::HasKey("AlreadyRated"));

  // Same level and result, but with the flag already stored: no prompt is raised.
  EndFixture rated(500, 5);
  PlayerPrefs::SetInt("AlreadyRated", 1);
  ASSERT_TRUE(rated.Win(60, 100));
  EXPECT_EQ(rated.manage->makniPopup, 0);
}

TEST(LevelEnd, TheWinExitsSetTheTutorialFlagsAndNameTheNextLevel) {
  struct Case {
    const char* button;
    int tutorial, set, stage;
    bool justOpened;
    int wantLevel, wantTutorial, wantSet;
    const char* wantFlags;
  };
  // Flags 0 and 1 each move one step and are stored with the shop flag 1, giving "1#1" and "2#1".
  // An opened world sends both buttons to scene 3 with set 1 selected. Set 5, stage 19 is the last
  // level and leads to scene 18.
  for (Case c : {Case{"Button Mapa_Win", 0, 0, 0, false, 3, 1, 0, "1#1"},
                 Case{"Button Mapa_Win", 1, 0, 0, false, 3, 2, 0, "2#1"},
                 Case{"Button Mapa_Win", 2, 0, 0, true, 3, 2, 1, ""},
                 Case{"Button Next_Win", 2, 0, 0, true, 3, 2, 1, ""},
                 Case{"Button Next_Win", 2, 5, 19, false, 18, 2, 5, ""},
                 Case{"Button Mapa_Win", 2, 5, 19, false, 18, 2, 5, ""}}) {
    EndFixture f(500, c.stage);
    StagesParser::currSetIndex = c.set;
    // Stage and set are zero-based while currentLevel counts from 1: 5 * 20 + 19 + 1 = 120.
    StagesParser::currentLevel = c.set * 20 + c.stage + 1;
    // The fixture opens entries of the first world alone, so entry 119 would still be locked with
    // -1; it is opened here before the win.
    StagesParser::allLevels[c.set * 20 + c.stage] =
        std::to_string(c.set * 20 + c.stage + 1) + "#0#0";
    StagesParser::odgledaoTutorial = c.tutorial;
    const std::string at =
        std::string(c.button) + " " + std::to_string(c.tutorial) + " " + std::to_string(c.set);
    ASSERT_TRUE(f.Win(60, 100)) << at;
    // Set after the win is recorded, so the button sees exactly these values and the recorder
    // cannot replace them.
    if (c.justOpened) {
      StagesParser::isJustOpened = true;
      StagesParser::lastUnlockedWorldIndex = 1;
    }
    f.TapOn(std::string(kWin) + "Popup za WIN/" + c.button);
    EXPECT_EQ(StagesParser::nivoZaUcitavanje, c.wantLevel) << at;
    EXPECT_EQ(StagesParser::odgledaoTutorial, c.wantTutorial) << at;
    EXPECT_EQ(StagesParser::currSetIndex, c.wantSet) << at;
    if (c.justOpened) {
      EXPECT_FALSE(StagesParser::isJustOpened) << at;
      EXPECT_EQ(StagesParser::currStageIndex, 0) << at;
      EXPECT_EQ(StagesParser::worldToFocus, 1) << at;
    }
    // An empty wantFlags marks the cases where the tutorial is over and nothing is stored, so
    // there is nothing to compare.
    if (*c.wantFlags) EXPECT_EQ(PlayerPrefs::GetString("OdgledaoTutorial"), c.wantFlags) << at;
    if (c.tutorial == 0) {
      EXPECT_EQ(StagesParser::loadingTip, 2) << at;
      EXPECT_EQ(PlayerPrefs::GetInt("VecPokrenuto"), 1) << at;
    }
    EXPECT_TRUE(f.manage->exiting) << at;
  }
}

TEST(LevelEnd, TheLossKeepsOnlyTheCoinTotalAndItsButtonsLeaveAtOnce) {
  struct Case {
    const char* button;
    int wantLevel;
  };
  // Map names the island of set 0, 0 + 4 = 4. Home names the hub, 1. Restart names the build index
  // of the test scene itself, 0.
  for (Case c : {Case{"Button Mapa_Failed", 4}, Case{"Button Home_Failed", 1},
                 Case{"Button Restart_Failed", 0}}) {
    EndFixture f;
    Manage::coinsCollected = 70;
    Manage::points = 900;
    f.manage->gameObject()->SendMessage("showFailedScreen");
    EXPECT_FALSE(Manage::pauseEnabled);
    EXPECT_TRUE(f.T("Level Win_Lose SCENA/Popup za LOSE HOLDER")->gameObject()->activeSelf());
    // The total is written, but without the run's 70 coins: it stays 1000. Points and the level
    // entry are untouched.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 1000) << c.button;
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalPoints"));
    EXPECT_EQ(StagesParser::allLevels[0], "1#0#0");
    f.TapOn(std::string(kLose) + c.button);
    EXPECT_EQ(StagesParser::nivoZaUcitavanje, c.wantLevel) << c.button;
    // All three buttons end up in the same scene, since closeDoorAndPlay navigates to MathGame
    // whatever number was named.
    f.h.RunFor(1);
    EXPECT_EQ(f.Scene(), "MathGame") << c.button;
  }
}

TEST(LevelEnd, ABonusLevelKeepsItsCoinsAndEnablesTheButtonsAtOnce) {
  // Set here for the base fixture to be built with it. The body of EndFixture clears the flag
  // again, which is why it is set a second time below.
  StagesParser::bonusLevel = true;
  StagesParser::bonusID = 1;
  EndFixture f;
  StagesParser::bonusLevel = true;
  Manage::coinsCollected = 25;
  Manage::bananas = 4;
  f.manage->Win_CompletedScreenHolder = f.T("Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS");
  f.manage->gameObject()->SendMessage("ShowWinScreen");
  // Two steps are enough because a bonus win has no count-up and no level result to wait for.
  f.h.Step(2);
  EXPECT_TRUE(
      f.ColliderOn("Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS/Popup za WIN/Button Next_Win"));
  // Just the coins are carried, 1000 + 25; the 4 bananas, the last level played and the stars are
  // left out.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 1025);
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalBananas"));
  EXPECT_FALSE(PlayerPrefs::HasKey("PoslednjiOdigranNivo"));
  EXPECT_EQ(f.manage->starsGained, 0);
  // Next goes back to this island, whatever a world just opened would say.
  StagesParser::isJustOpened = true;
  StagesParser::lastUnlockedWorldIndex = 2;
  f.TapOn("Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS/Popup za WIN/Button Next_Win");
  // The bonus branch of NextWin returns first: set 0 gives scene 4, and the opened world keeps its
  // flag for a later exit.
  EXPECT_EQ(StagesParser::nivoZaUcitavanje, 4);
  EXPECT_EQ(StagesParser::currSetIndex, 0);
  EXPECT_TRUE(StagesParser::isJustOpened);
  // Statics outlive the fixture, and EndFixture does not reset lastUnlockedWorldIndex, so the
  // changes are undone by hand.
  StagesParser::isJustOpened = false;
  StagesParser::lastUnlockedWorldIndex = 0;
  StagesParser::bonusLevel = false;
}

// What a restart would find of a win of level 1 in the store at `data`.
std::string OnDevice(const std::filesystem::path& data) {
  // Opens a store of its own on the folder, so it reports what was committed and not what
  // PlayerPrefs holds in memory.
  engine::KeyValueStore stored(data);
  const auto levels = engine::Strings::Split(stored.GetString("AllLevels", "_"), '_');
  // A missing key reads as -1, which keeps "never written" apart from a stored 0.
  auto n = [&](const char* key) { return std::to_string(stored.GetInt(key, -1)); };
  return "coins " + n("TotalMoney") + " | points " + n("TotalPoints") + " | bananas " +
         n("TotalBananas") + " | levels " + levels.at(0) + " " + levels.at(1) + " | bonus " +
         stored.GetString("BonusLevel", "none") + " | island " + n("TrenutniNivoNaOstrvu0") +
         " | stars " + n("CurrentStars") + " | played " + n("PoslednjiOdigranNivo");
}

// The totals and levels as a start reads them from the store, written back so
// the store holds all of them before the win.
void ReadTotals() {
  // The defaults match the fixture's seeds, so a wiped store and a new fixture start from the same
  // totals.
  StagesParser::currentMoney = PlayerPrefs::GetInt("TotalMoney", 1000);
  StagesParser::currentPoints = PlayerPrefs::GetInt("TotalPoints", 5000);
  StagesParser::currentBananas = PlayerPrefs::GetInt("TotalBananas", 2);
  const auto levels = engine::Strings::Split(PlayerPrefs::GetString("AllLevels"), '_');
  // Without the key the fixture's own entries stay; with it, entries beyond the shorter of the two
  // lists are left as they are.
  if (PlayerPrefs::HasKey("AllLevels"))
    for (int i = 0; i < StagesParser::kLevels && i < int(levels.size()); ++i)
      StagesParser::allLevels[i] = levels[i];
  PlayerPrefs::SetInt("TotalMoney", StagesParser::currentMoney);
  PlayerPrefs::SetInt("TotalPoints", StagesParser::currentPoints);
  PlayerPrefs::SetInt("TotalBananas", StagesParser::currentBananas);
  PlayerPrefs::SetString("AllLevels", StagesParser::JoinAllLevels());
  // Commits the starting state, so the `none` snapshot holds real totals and a difference can come
  // from the win alone.
  PlayerPrefs::Save();
}

// A win of level 1 (40 coins, 3 bananas, 120 points in 30 s: 620 with the
// three-star points; the stars of no world are loaded, so their total is 0)
// or of a bonus level (its coins and its flag), killed at
// each of its commits: the store keeps all of it or none, and winning the
// level again after the kill counts its points once.
TEST(LevelEnd, AKillAtAnyCommitOfAWinKeepsAllOfItOrNoneAndThePointsCountOnce) {
  using frame::testing::KillAtCommit;
  for (bool bonus : {false, true}) {
    SCOPED_TRACE(bonus ? "bonus level" : "level 1");
    engine::testing::TempFolder data;
    // `fresh` wipes the store for a first run; without it the store stays as the kill left it, as
    // after a restart of the game.
    auto start = [&](bool fresh) {
      auto f = std::make_unique<EndFixture>();
      // Set after construction because the EndFixture constructor turns bonusLevel off.
      StagesParser::bonusID = 1;
      StagesParser::bonusLevel = bonus;
      // Moves PlayerPrefs from the fixture's own folder to `data`, which outlives the fixture;
      // otherwise nothing would be left to inspect after the kill.
      PlayerPrefs::Open(data.path());
      if (fresh) PlayerPrefs::DeleteAll();
      ReadTotals();
      if (bonus)
        f->manage->Win_CompletedScreenHolder =
            f->T("Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS");
      Manage::coinsCollected = 40;
      Manage::bananas = 3;
      return f;
    };
    std::string none, all;
    int commits = 0;
    {
      auto f = start(true);
      none = OnDevice(data.path());
      // With 0 no commit is killed: this run counts the commits and yields the complete result as
      // `all`.
      commits = KillAtCommit::Run(0, [&] { ASSERT_TRUE(f->Win(30, 120)); });
      all = OnDevice(data.path());
    }
    // Level win: 120 + 500 = 620 points, 5000 + 620 = 5620, 2 + 3 = 5 bananas, and level 2 opens
    // from -1 to 0. Bonus win: 1000 + 40 coins and the bonus flag, while the other keys stay
    // unwritten at -1.
    EXPECT_EQ(all, bonus ? "coins 1040 | points 5000 | bananas 2 | levels 1#0#0 2#-1#0 | bonus "
                           "1 | island -1 | stars -1 | played -1"
                         : "coins 1040 | points 5620 | bananas 5 | levels 1#3#620 2#0#0 | bonus "
                           "none | island 1 | stars 0 | played 1");
    // One commit is what makes the win whole or absent; a second would leave room for a kill
    // between the two.
    EXPECT_EQ(commits, 1);
    for (int k = 1; k <= commits; ++k) {
      SCOPED_TRACE("killed at commit " + std::to_string(k));
      {
        // Lives in an inner scope, so its destructor closes PlayerPrefs before the next start
        // opens the same folder.
        auto f = start(true);
        ASSERT_EQ(OnDevice(data.path()), none);
        KillAtCommit::Run(k, [&] { ASSERT_TRUE(f->Win(30, 120)); });
        const std::string found = OnDevice(data.path());
        EXPECT_TRUE(found == none || found == all) << found;
      }
      // Totals and entries are read back from the killed store. From `none` the repeated win adds
      // its 40 coins and 620 points once and must land on `all`.
      auto again = start(false);
      ASSERT_TRUE(again->Win(30, 120));
      PlayerPrefs::Close();
      EXPECT_EQ(OnDevice(data.path()), all) << "the next win of the level";
    }
  }
  // The last round leaves the static on, which later tests must not inherit.
  StagesParser::bonusLevel = false;
}

}  // namespace
}  // namespace game::runner::run
