// Runs as a child plays them, by taps and held presses on the screen only:
// through the loading screen, the start tap on the cover, jumps over gaps and
// onto baboons, coins and a power-up, then the end popups and their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/RunScenes.h"
#include "game/runner/run/testing/RunnerGameWorld.h"
#include "game/testing/RunnerPlayer.h"

namespace game::runner::run {
namespace {

using frame::StagesParser;
using game::testing::RunnerPlayer;
using player::MonkeyController2D;
using testing::RunnerGameWorld;
using State = MonkeyController2D::State;

struct Road : RunnerGameWorld {
  game::testing::HarnessRunnerHands hands{*h};
  RunnerPlayer run{hands};
};

// The seventh level of the first world asks for 96 coins and 130 m: the run
// meets a gap, coins, a baboon and a power-up on the way, its missions end
// it, and the win popup counts the points up to its stars.
TEST(RunnerRoad, AWorldLevelIsWonByItsMissionsAndTheWinPopupCountsUpToItsStars) {
  Road g;
  RunnerGameWorld::ChooseLevel(0, 6);
  ASSERT_TRUE(g.ThroughLoadingScreen(WorldLevelName(0))) << g.Active();
  ASSERT_TRUE(g.run.Start());
  const std::string next = std::string(RunnerPlayer::kWin) + "Button Next_Win";
  ASSERT_TRUE(g.run.PlayUntil([&] { return RunnerPlayer::ButtonOn(next); }, 120))
      << "monkey at " << MonkeyController2D::Instance()->transform()->position().x;
  EXPECT_TRUE(g.run.seen.gapJumped);
  EXPECT_TRUE(g.run.seen.coin);
  EXPECT_TRUE(g.run.seen.stomp);
  EXPECT_TRUE(g.run.seen.powerUp);
  EXPECT_EQ(MonkeyController2D::Instance()->state, State::completed);
  EXPECT_GE(Manage::coinsCollected, 96);

  // The count-up has ended on the run's points, the bar on their share of
  // the three-star points, and the stars earned are the ones recorded.
  Manage* m = Manage::Instance();
  EXPECT_EQ(RunnerPlayer::TextOf(std::string(RunnerPlayer::kWin) +
                       "Polje za unos poena Na Level WIN/Points Number level win"),
            std::to_string(m->pointsForDisplay));
  const float share = RunnerPlayer::ShareOfThreeStars(m->pointsForDisplay);
  auto* bar = RunnerPlayer::UnderManager(std::string(RunnerPlayer::kWin) +
                                         "ProgressBarHolder/ProgressBarPivot");
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->localScale().x, std::min(share, 1.0f), 1e-4);
  EXPECT_EQ(m->starsGained, share >= 1 ? 3 : share >= 0.7f ? 2 : 1);
  auto entry = StagesParser::ParseLevelEntry(StagesParser::allLevels[6]);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->stars, m->starsGained);
  ASSERT_TRUE(g.run.TapOn(next));
  EXPECT_TRUE(g.run.InTheLesson()) << g.Active();
}

// The bonus level appends its finish piece after the start pieces: the run
// ends at its line with the win popup.
TEST(RunnerRoad, TheBonusLevelIsPlayedByTapsToItsFinishAndItsNextButtonOpensTheLesson) {
  Road g;
  RunnerGameWorld::ChooseLevel(1, 4);
  StagesParser::bonusLevel = true;
  ASSERT_TRUE(g.ThroughLoadingScreen(kBonusLevel)) << g.Active();
  ASSERT_TRUE(g.run.Start());
  const std::string next = std::string(RunnerPlayer::kBonusWin) + "Button Next_Win";
  ASSERT_TRUE(g.run.PlayUntil([&] { return RunnerPlayer::ButtonOn(next); }, 60))
      << "monkey at " << MonkeyController2D::Instance()->transform()->position().x;
  EXPECT_EQ(MonkeyController2D::Instance()->state, State::completed);
  EXPECT_GT(Manage::coinsCollected, 0);
  ASSERT_TRUE(g.run.TapOn(next));
  EXPECT_TRUE(g.run.InTheLesson()) << g.Active();
  StagesParser::bonusLevel = false;
}

// A world level lost at a gap: no jumps, a fall into the first gap, and the
// lose popup at once (the shipped levels offer no revive), whose map button
// opens the counting lesson.
TEST(RunnerRoad, AWorldLevelLostAtAGapShowsTheLosePopupAndItsMapButtonOpensTheLesson) {
  Road g;
  RunnerGameWorld::ChooseLevel(0, 2);
  ASSERT_TRUE(g.ThroughLoadingScreen(WorldLevelName(0))) << g.Active();
  ASSERT_TRUE(g.run.Start());
  auto* lose = RunnerPlayer::UnderManager(RunnerPlayer::kLose);
  ASSERT_TRUE(lose);
  ASSERT_TRUE(g.run.PlayUntil([&] { return lose->gameObject()->activeSelf(); }, 60, false));
  EXPECT_EQ(MonkeyController2D::Instance()->state, State::wasted);
  EXPECT_EQ(Manage::Instance()->makniPopup, 0) << "no keep-playing offer";
  g.run.RunFor(0.6);
  ASSERT_TRUE(g.run.TapOn(std::string(RunnerPlayer::kLose) + "/Popup za LOSE/Button Mapa_Failed"));
  EXPECT_TRUE(g.run.InTheLesson()) << g.Active();
}

// In a fresh data folder the tutorial was never watched: the first level is
// the tutorial level, whose run ends by itself after 35 s of active time. A run lost before then stays lost: no
// timed finish turns the failed screen into a win, and nothing is saved as won.
TEST(RunnerRoad, ARunLostBeforeTheTutorialsTimedFinishStaysLostAndNothingIsSavedAsWon) {
  Road g;
  ASSERT_FALSE(engine::PlayerPrefs::HasKey("OdgledaoTutorial"));
  StagesParser::odgledaoTutorial = 0;  // as a first start reads it; earlier tests left theirs
  RunnerGameWorld::ChooseLevel(0, 0, false);
  ASSERT_TRUE(g.ThroughLoadingScreen(kTutorialLevel)) << g.Active();
  const std::string levelsBefore = engine::PlayerPrefs::GetString("AllLevels");
  ASSERT_TRUE(g.run.Start());
  auto* lose = RunnerPlayer::UnderManager(RunnerPlayer::kLose);
  ASSERT_TRUE(lose);
  ASSERT_TRUE(g.run.PlayUntil([&] { return lose->gameObject()->activeSelf(); }, 30, false));
  ASSERT_LT(Manage::Instance()->aktivnoVreme, 35);
  g.run.RunFor(120);
  EXPECT_EQ(MonkeyController2D::Instance()->state, State::wasted);
  EXPECT_TRUE(lose->gameObject()->activeSelf());
  EXPECT_FALSE(RunnerPlayer::UnderManager("Level Win_Lose SCENA/Popup za WIN HOLDER")
                   ->gameObject()
                   ->activeSelf());
  EXPECT_EQ(Manage::Instance()->starsGained, 0);
  EXPECT_EQ(StagesParser::allLevels[1], "2#-1#0") << "level 2 stays shut";
  EXPECT_EQ(engine::PlayerPrefs::GetString("AllLevels"), levelsBefore);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("PoslednjiOdigranNivo"));
}

}  // namespace
}  // namespace game::runner::run
