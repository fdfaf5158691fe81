/*
 * Tests the clock at a fixed instant, so the results do not depend on the machine's time or zone.
 * The overrides are shared by the whole process, so the fixture resets them after each test.
 */
#include "engine/util/WallClock.h"

#include <gtest/gtest.h>

using engine::WallClock;
using std::chrono::hours;
using std::chrono::minutes;

class WallClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 2023-11-14 22:13:20 UTC
    WallClock::SetSource([] { return WallClock::FromUnixSeconds(1'700'000'000); });
  }
  void TearDown() override { WallClock::Reset(); }
};

TEST_F(WallClockTest, InjectedInstantGivesUnixSecondsAndLocalTime) {
  EXPECT_EQ(WallClock::UtcNowSeconds(), 1'700'000'000);
  // The offsets cross midnight both ways and include a half hour: 22:13 less 23 hours is 23:13 the
  // day before, and 22:13 plus 5:30 is 03:43.
  const std::pair<std::chrono::seconds, const char*> cases[] = {
      {hours(0), "22:13:20"},
      {hours(2), "00:13:20"},  // past midnight
      {hours(-23), "23:13:20"},
      {hours(5) + minutes(30), "03:43:20"},
  };
  for (auto [offset, text] : cases) {
    WallClock::SetUtcOffset(offset);
    EXPECT_EQ(WallClock::LocalTimeText(), text) << offset.count();
  }
  WallClock::SetUtcOffset(hours(2));
  // Two hours after 22:13 on the 14th is the 15th: the date must move with the hour.
  EXPECT_EQ(WallClock::LocalNow().tm_mday, 15);
}

TEST_F(WallClockTest, FormatPadsToTwoDigits) {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(WallClock::FormatTime(t), "09:05:03");
}
