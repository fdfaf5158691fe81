// The date service against a loopback date page: a good answer, bad ones,
// the setting left empty, the counting on and what a pause stores.
#include "game/maps/rewards/TimeManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "tests/support/LoopbackEventLog.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::maps {
namespace {

using engine::PlayerPrefs;

// The second good case covers the trimming of outer blanks, a leap day, and zero for both hour and
// minute. The bad ones cover a wrong number of fields, days, months, hours and minutes out of
// range, signs, stray letters, a missing month and a field of five digits.
TEST(DatePage, ParsesFiveFieldsOfARealDateOnly) {
  EXPECT_EQ(TimeManager::ParseDatePage("27/12/2026/18/05"), (CalendarTime{2026, 12, 27, 18, 5, 0}));
  EXPECT_EQ(TimeManager::ParseDatePage(" 29/2/2028/0/0\n"), (CalendarTime{2028, 2, 29, 0, 0, 0}));
  for (const char* bad : {"", "27/12/2026/18", "27/12/2026/18/05/00", "29/2/2027/1/1",
                          "32/1/2026/1/1", "1/13/2026/1/1", "1/1/2026/24/0", "1/1/2026/1/60",
                          "-1/1/2026/1/1", "1/1/2026/1/1x", "<html>1/1/2026/1/1</html>",
                          "1//2026/1/1", "99999/1/2026/1/1"})
    EXPECT_EQ(TimeManager::ParseDatePage(bad), std::nullopt) << bad;
}

// Runs the component in a one-object scene against a local page whose replies are scripted. The
// preferences live in a temporary folder, so no test sees another's keys.
class TimeManagerTest : public ::testing::Test {
 protected:
  TimeManagerTest() {
    engine::Settings::Set("dataDir", data.path().string());
    engine::Settings::Set("caBundle", page.CaBundlePath());
    // currentDate is static and outlives the harness, so a date left by an earlier test would make
    // HasDate true too soon.
    TimeManager::currentDate = TimeManager::kNoDate;
  }
  // The harness goes first, so the scene is gone before the store is closed and the settings are
  // reset.
  ~TimeManagerTest() override {
    h.reset();
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  // The address has to be set before Launch, because the component fetches as it wakes.
  void Start(const std::string& url) {
    engine::Settings::Set("datePageUrl", url);
    h = std::make_unique<engine::testing::Harness>();
    h->RegisterScene("Hub", 0, [](engine::Scene&) {
      engine::GameObject::Create("Clock")->AddComponent<TimeManager>();
    });
    h->Launch();
  }
  // Waits for the request count, then runs two more frames so the routine can act on the answer.
  // The comma expression makes those steps part of a true result.
  bool Fetched(std::size_t count) {
    return engine::testing::RunUntilNetwork(*h, [&] { return page.ProbeCount() >= count; }) &&
           (h->Step(2), true);
  }

  engine::testing::TempFolder data;
  engine::testing::LoopbackEventLog page;
  std::unique_ptr<engine::testing::Harness> h;
};

TEST_F(TimeManagerTest, AGoodAnswerSetsTheDateCountsOnAndStoresTheReferenceOnce) {
  page.ScriptProbe({.body = "31/12/2026/23/59"});
  Start(page.ProbeUrl());
  // The object was created as "Clock", so finding it under this name shows that Awake claimed the
  // singleton and renamed it.
  ASSERT_NE(engine::GameObject::Find("TimeManager"), nullptr) << "renamed";
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h, [] { return TimeManager::HasDate(); }));
  EXPECT_EQ(TimeManager::currentDate, (CalendarTime{2026, 12, 31, 23, 59, 0}));
  EXPECT_EQ(PlayerPrefs::GetInt("scheduledNotification"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("yearsNotification"), 2026);
  EXPECT_EQ(PlayerPrefs::GetInt("minutessNotification"), 59);

  // From 23:59:00 it takes 60 counts to reach 00:00:00 on 1 January. Each count waits a second and
  // a frame, about 61 seconds in all, so 61.5 leaves a little room.
  h->RunFor(61.5);  // a second of game time (and a frame) per step
  EXPECT_EQ(TimeManager::currentDate.year, 2027);
  EXPECT_EQ(TimeManager::currentDate.minute, 0);

  // Scripted before the resume, which sends its request at once.
  page.ScriptProbe({.body = "1/6/2030/10/10"});
  h->engine().SetApplicationPaused(true);
  // The pause stores the date as counted on, 2027, and not 2026 as the page gave it.
  EXPECT_EQ(PlayerPrefs::GetInt("year"), 2027);
  EXPECT_EQ(PlayerPrefs::GetInt("month"), 1);
  h->engine().SetApplicationPaused(false);  // fetches anew
  ASSERT_TRUE(engine::testing::RunUntilNetwork(
      *h, [] { return TimeManager::currentDate.year == 2030; }));
  EXPECT_EQ(PlayerPrefs::GetInt("yearsNotification"), 2026) << "the reference stays";
}

TEST_F(TimeManagerTest, ABadAnswerOrNoAnswerIsTheNoDateValueAndAPauseStoresNothing) {
  struct Case {
    engine::testing::LoopbackServer::Reply reply;
    const char* log;
  };
  // The second body is longer than kMaxBody (5000 against 4096) and so fails although it arrived.
  // The last two do not count as a success and take the other log line.
  const std::vector<Case> cases{{{.body = "tomorrow"}, "ParseError"},
                                {{.body = std::string(5000, '1')}, "ParseError"},
                                {{.status = 500}, "[TimeManager] date page failed"},
                                {{.closeConnection = true}, "[TimeManager] date page failed"}};
  Start(page.ProbeUrl());
  // The first fetch has to finish before the loop, or its answer could be mistaken for a scripted
  // one.
  ASSERT_TRUE(Fetched(1));  // the wake's own fetch
  for (const Case& c : cases) {
    page.ScriptProbe(c.reply);
    // A real date is put in first, so a false HasDate afterwards proves that the bad answer
    // cleared it.
    TimeManager::currentDate = {2026, 1, 1, 0, 0, 0};
    // Two cases expect the same text, so a line left from the previous case would end the wait too
    // early.
    engine::Log::Clear();
    engine::GameObject::Find("TimeManager")->GetComponent<TimeManager>()->GetCurrentTime();
    // The answer's own log line says it arrived; the date may be cleared sooner.
    ASSERT_TRUE(engine::testing::RunUntilNetwork(*h, [&] { return h->LogContains(c.log); }))
        << c.log;
    EXPECT_FALSE(TimeManager::HasDate()) << c.log;
  }
  // The last case left no date, so this pause must write none of the date keys.
  h->engine().SetApplicationPaused(true);
  EXPECT_FALSE(PlayerPrefs::HasKey("year"));
  EXPECT_FALSE(PlayerPrefs::HasKey("scheduledNotification"));
}

TEST_F(TimeManagerTest, AnEmptySettingSendsNothing) {
  Start("");
  h->Step(3);
  EXPECT_FALSE(TimeManager::HasDate());
  EXPECT_EQ(page.ProbeCount(), 0u);
}

}  // namespace
}  // namespace game::maps
