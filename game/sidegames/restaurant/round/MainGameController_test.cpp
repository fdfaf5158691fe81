// The restaurant round: seating, the clock, and how a career round ends.
#include "game/sidegames/restaurant/round/MainGameController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/KeyValueStore.h"
#include "game/frame/testing/KillAtCommit.h"
#include "game/sidegames/restaurant/testing/RestaurantRound.h"

namespace game::sidegames::restaurant {
namespace {

using engine::PlayerPrefs;
using testing::RestaurantRound;

// Plays of a clip, by real time, from the listener's record.
std::vector<double> PlaysOf(const std::string& clip) {
  // The times keep the order of the record, and an empty result means the clip is not in it.
  std::vector<double> at;
  for (const auto& p : engine::AudioListener::plays())
    if (p.clip == clip) at.push_back(p.time);
  return at;
}

int Count(std::string_view fragment) {
  int n = 0;
  for (const auto& e : engine::Log::Recent()) n += e.text.find(fragment) != std::string::npos;
  return n;
}

TEST(RestaurantRound, OneSeatSeatsExactlyOneCustomerUntilItHasWalkedOff) {
  RestaurantRound r({}, {}, 1);
  r.h.Step();
  ASSERT_EQ(RestaurantRound::Customers().size(), 1u);
  // The highest count over 150 frames of 0.02 s is kept, since a look at the end alone would miss
  // a second customer who had already gone.
  int most = 0;
  for (int i = 0; i < 150; ++i) {  // 3 s: the start routine and the first retry have run
    r.h.Step();
    most = std::max(most, int(RestaurantRound::Customers().size()));
  }
  EXPECT_EQ(most, 1);
  EXPECT_FALSE(RestaurantRound::Round()->IsInvoking("TrySpawnCustomer"));
  EXPECT_TRUE(r.h.LogContains("无可用座位或游戏已结束，暂不创建顾客。"));

  CustomerController* first = RestaurantRound::Customers()[0];
  first->OrderIsIncorrect();
  // The Ref is taken while the customer still exists: it turns false once the object is destroyed,
  // when the raw pointer in first may no longer be used.
  engine::Ref<engine::GameObject> gone = first->gameObject();
  ASSERT_TRUE(r.h.RunUntil([&] { return !gone; }, 10));
  // The flag is read before the next step, because that step seats a new customer and takes the
  // seat again.
  EXPECT_TRUE(RestaurantRound::Round()->availableSeatForCustomers[0]);
  r.h.Step();
  EXPECT_EQ(RestaurantRound::Customers().size(), 1u);  // the next one comes in at once
  // Seat checks every frame, but a line only when the seats changed.
  EXPECT_LE(Count("可用座位索引: "), 6);
}

TEST(RestaurantRound, FourSeatsFillWithinTheFirstSecondsAndNoMore) {
  RestaurantRound r;
  r.h.RunFor(12);
  EXPECT_EQ(RestaurantRound::Customers().size(), 4u);
  // A false entry means the seat is taken.
  for (bool free : RestaurantRound::Round()->availableSeatForCustomers) EXPECT_FALSE(free);
}

struct CareerWin {
  int advanceBefore, advanceAfter;
};

class RestaurantCareerWin : public ::testing::TestWithParam<CareerWin> {};

TEST_P(RestaurantCareerWin, WithTenSecondsLeftPaysThePrizeAndAdvancesOnlyWhenBehind) {
  RestaurantRound r({{"gameMode", "CAREER"}},
                    {{"careerGoalBallance", 500}, {"careerAvailableTime", 60}, {"careerPrize", 300},
                     {"careerLevelID", 3}, {"userLevelAdvance", GetParam().advanceBefore},
                     {"PlayerMoney", 1000}, {"canUseCandy", 1}});
  // 60 s less 50.5 s leaves about 9.5 s, which the label rounds up to 10.
  r.h.RunFor(50.5);
  EXPECT_EQ(RestaurantRound::Label("TimeText"), "00 : 10");
  EXPECT_EQ(RestaurantRound::Label("MissionText"), "$500");
  RestaurantRound::SetMoney(500);
  r.h.Step();
  EXPECT_TRUE(RestaurantRound::State().gameIsFinished());
  EXPECT_TRUE(r.h.LogContains("Wow, You beat the level! :)"));
  // The stored coins rise by the prize alone, 1000 + 300 = 1300; the 500 made in the round is not
  // added.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 1300);
  EXPECT_EQ(PlayerPrefs::GetInt("userLevelAdvance"), GetParam().advanceAfter);
  EXPECT_TRUE(engine::GameObject::Find("End-Next"));
  EXPECT_EQ(PlaysOf("LevelCompleted").size(), 1u);
  // The clock stands at the time left; the money is on disk.
  r.h.RunFor(3);
  EXPECT_EQ(RestaurantRound::Label("TimeText"), "00 : 10");
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 1300);
  EXPECT_EQ(PlayerPrefs::GetInt("userLevelAdvance"), GetParam().advanceAfter);
}

// Winning level 3 lifts an advance of 2 to 3, leaves 3 as it is and must not pull 7 back to 3.
INSTANTIATE_TEST_SUITE_P(Progress, RestaurantCareerWin,
                         ::testing::Values(CareerWin{2, 3}, CareerWin{7, 7}, CareerWin{3, 3}));

TEST(RestaurantRound, CareerLossComesWhenTheClockShowsZeroThenTheLossClipTwoSecondsAfter) {
  RestaurantRound r({{"gameMode", "CAREER"}}, {{"careerGoalBallance", 500}, {"careerAvailableTime", 3}});
  // With about 0.5 s of the 3 s left, the label rounds up to 1 while gameTime rounds down to 0.
  // The round must still be running at that point, so a gameTime of 0 alone does not mean a loss.
  r.h.RunFor(2.5);
  EXPECT_EQ(RestaurantRound::Label("TimeText"), "00 : 01");
  EXPECT_EQ(RestaurantRound::State().gameTime(), 0);
  EXPECT_FALSE(RestaurantRound::State().gameIsFinished());
  ASSERT_TRUE(r.h.RunUntil([] { return RestaurantRound::State().gameIsFinished(); }, 1));
  EXPECT_EQ(RestaurantRound::Label("TimeText"), "00 : 00");
  EXPECT_TRUE(r.h.LogContains("Time is up! You have failed :("));
  EXPECT_FALSE(engine::GameObject::Find("End-Next"));
  EXPECT_TRUE(engine::GameObject::Find("EndGamePlane"));
  r.h.RunFor(2.1);
  auto timeUp = PlaysOf("TimeUp"), lost = PlaysOf("LevelFailed");
  ASSERT_EQ(timeUp.size(), 1u);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_NEAR(lost[0] - timeUp[0], 2.0, 0.03);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 0);
}

TEST(RestaurantRound, TheGoalMetInTheFrameTheClockReachesZeroIsAWin) {
  RestaurantRound r({{"gameMode", "CAREER"}},
                    {{"careerGoalBallance", 500}, {"careerAvailableTime", 3}, {"careerPrize", 40}});
  // Stops one 0.02 s frame short of the 3 s, at about 2.98 s, so the next step is the one that
  // uses up the clock. The 1e-6 absorbs rounding in the summed frame times.
  ASSERT_TRUE(r.h.RunUntil([] { return engine::Time::timeSinceLevelLoad() + 0.02 >= 3 - 1e-6; }, 5));
  EXPECT_FALSE(RestaurantRound::State().gameIsFinished());
  RestaurantRound::SetMoney(500);  // paid late in this frame
  // In this step the goal is met and the time is up at once, and the goal must take precedence:
  // the prize of 40 is paid.
  r.h.Step();
  EXPECT_TRUE(RestaurantRound::State().gameIsFinished());
  EXPECT_TRUE(r.h.LogContains("Wow, You beat the level! :)"));
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerMoney"), 40);
}

TEST(RestaurantRound, FreePlayCountsUpRoundedUpAndCheersTheGoalOnce) {
  RestaurantRound r;
  // Ten frames are 0.2 s, shown as 1. Another 59 s make 59.2 s, rounded up to 60 and carried into
  // the minutes as 01 : 00.
  r.h.Step(10);
  EXPECT_EQ(RestaurantRound::Label("TimeText"), "00 : 01");
  EXPECT_EQ(RestaurantRound::Label("MissionText"), "$10000");
  r.h.RunFor(59);
  EXPECT_EQ(RestaurantRound::Label("TimeText"), "01 : 00");
  RestaurantRound::SetMoney(10000);
  // The money stays at the goal for about 150 frames, so a cheer repeated on each check would show
  // up in the counts below.
  r.h.RunFor(3);
  EXPECT_FALSE(RestaurantRound::State().gameIsFinished());
  EXPECT_EQ(Count("Wow, You beat the goal in freeplay mode."), 1);
  EXPECT_EQ(PlaysOf("LevelCompleted").size(), 1u);
  EXPECT_EQ(RestaurantRound::Label("MoneyText"), "$10000");
}

TEST(RestaurantRound, AnUnknownModeIsAnErrorAndNoRoundStarts) {
  RestaurantRound r({{"gameMode", "ARCADE"}});
  r.h.RunFor(5);
  EXPECT_TRUE(r.h.LogContains("unknown gameMode", engine::LogLevel::Error));
  EXPECT_TRUE(RestaurantRound::Customers().empty());
  EXPECT_FALSE(RestaurantRound::State().gameIsFinished());
}

TEST(RestaurantRound, AddOnDecorationsShowByTheirShopKeys) {
  // The value decides, not the presence of the key: shopItem-2 is stored as 0 and AddOn2 stays
  // hidden.
  RestaurantRound r({}, {{"shopItem-1", 1}, {"shopItem-3", 1}, {"shopItem-2", 0}});
  EXPECT_TRUE(engine::GameObject::Find("AddOn1"));
  EXPECT_FALSE(engine::GameObject::Find("AddOn2"));
  EXPECT_TRUE(engine::GameObject::Find("AddOn3"));
}

}  // namespace
}  // namespace game::sidegames::restaurant

namespace game::sidegames::restaurant {
namespace {

// What a career win leaves on the device, read back as the next start would.
std::string StoredResult(const std::filesystem::path& folder) {
  // Opens the folder with a store of its own instead of asking PlayerPrefs, so values held only in
  // memory do not count. The default of -1 tells a missing key from a stored 0.
  engine::KeyValueStore stored(folder);
  return "coins " + std::to_string(stored.GetInt("PlayerMoney", -1)) + " | advance " +
         std::to_string(stored.GetInt("userLevelAdvance", -1));
}

// Level 3 won with level 2 the last done, killed at each store commit of its
// prize: the device holds the prize and the advance together, or neither.
TEST(RestaurantCareerWin, AKillAtAnyCommitOfThePrizeLeavesAllOfItOrNone) {
  using game::frame::testing::KillAtCommit;
  // Plays the same win in a fresh round and returns the number of commits and what the folder then
  // holds. A kill of 0 lets them all through.
  auto play = [](int kill) {
    RestaurantRound r({{"gameMode", "CAREER"}},
                      {{"careerGoalBallance", 500}, {"careerAvailableTime", 60}, {"careerPrize", 300},
                       {"careerLevelID", 3}, {"userLevelAdvance", 2}, {"PlayerMoney", 1000}});
    // The starting values are committed before the kill can strike, so a prize lost whole reads as
    // 1000 and 2, not as missing keys.
    PlayerPrefs::Save();
    r.h.RunFor(2);
    const int commits = KillAtCommit::Run(kill, [&] {
      RestaurantRound::SetMoney(500);
      r.h.Step();
      EXPECT_TRUE(RestaurantRound::State().gameIsFinished());
    });
    return std::make_pair(commits, StoredResult(r.data.path()));
  };
  const auto [commits, all] = play(0);
  EXPECT_EQ(all, "coins 1300 | advance 3");
  // Without at least one commit the loop below would check nothing.
  ASSERT_GE(commits, 1);
  for (int k = 1; k <= commits; ++k) {
    SCOPED_TRACE("killed at commit " + std::to_string(k));
    const std::string found = play(k).second;
    // A mix such as coins 1300 with advance 2 fails.
    EXPECT_TRUE(found == "coins 1000 | advance 2" || found == all) << found;
  }
}

}  // namespace
}  // namespace game::sidegames::restaurant
