// The chest's countdown and the daily series on an injected clock and stored
// keys, across a pause, a resume and an app restart.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/WallClock.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/maps/rewards/DailyRewards.h"
#include "game/maps/rewards/RacunanjeVremena.h"
#include "game/maps/rewards/TimeReward.h"

namespace game::maps {
namespace {

using engine::PlayerPrefs;
using engine::WallClock;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  return engine::GameObject::Create(name, parent->transform());
}

// Automatic play is off, so a clip found playing was started by the code under test.
void AddClips(engine::GameObject* obj, std::initializer_list<const char*> names) {
  auto* animation = obj->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  for (const char* n : names) animation->AddClip(std::make_shared<engine::AnimationClip>(n, 0.5));
}

// The chest, the coin panel and the daily panel as the hub holds them.
void BuildRewards(engine::Scene&) {
  auto* chest = engine::GameObject::Create("Kovceg");
  chest->AddComponent<engine::BoxCollider2D>();
  // Two states let the test tell a chest that was switched to collecting from one left idle.
  chest->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState(
      TimeReward::kCollectState, 1, true);
  auto* text = Child(chest, "Text");
  for (const char* n : {"Collect", "Coin Number", "Coin"})
    Child(text, n)->AddComponent<engine::TextMesh>();
  Child(chest, "Novcici");
  auto* coins = engine::GameObject::Create("CoinsReward");
  AddClips(coins, {"CoinsRewardOdlazak"});
  Child(coins, "Coins Number")->AddComponent<engine::TextMesh>();
  AddClips(engine::GameObject::Create("DailyReward"), {"DailyDolazak"});
  // PrikaziDailyReward builds these names from "DailyReward" and the day, so there is one clip for
  // each of the six days.
  AddClips(engine::GameObject::Create("SpotLight"),
           {"DailyReward1", "DailyReward2", "DailyReward3", "DailyReward4", "DailyReward5",
            "DailyReward6"});
  // The tile names match those PrikaziDailyReward looks up. "Tab" is the only child because that
  // method animates child 0, and the particle object carries the one name it plays.
  for (const char* day : {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6 - Magic Box"}) {
    auto* tab = Child(engine::GameObject::Create(day), "Tab");
    tab->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState(
        "CollectDailyRewardTab", 1, true);
    Child(tab, "DailyRewardParticlesIdle")->AddComponent<engine::ParticleSystem>();
  }
  auto* hub = engine::GameObject::Create("Hub");
  hub->AddComponent<RacunanjeVremena>();  // first, so a resume recomputes before the chest
  hub->AddComponent<TimeReward>();
  hub->AddComponent<DailyRewards>();
}

// 2026-03-31 10:00:00, zone UTC.
constexpr std::int64_t kStart = 1774951200;

// Runs the hub's three reward components on a clock that moves only when a test changes `now`. The
// preferences sit in a temporary folder and survive StartApp, which is how a restart is imitated.
class TimedRewardsTest : public ::testing::Test {
 protected:
  TimedRewardsTest() {
    engine::Settings::Set("dataDir", data.path().string());
    // A fixed offset keeps calendar dates, and so the day series, independent of the machine's
    // time zone.
    WallClock::SetUtcOffset(std::chrono::seconds(0));
    // The source reads `now` at each call, so changing the member moves the clock. It holds a
    // pointer to this fixture, which is why the destructor resets the clock.
    WallClock::SetSource([this] { return WallClock::FromUnixSeconds(now); });
  }
  ~TimedRewardsTest() override {
    h.reset();
    PlayerPrefs::Close();
    WallClock::Reset();
    engine::Settings::Reset();
  }

  // A fresh process: statics as at launch, the store read again.
  void StartApp(engine::testing::HarnessOptions options = {}) {
    // The old scene must be gone and the store closed before the statics are set back, or the
    // previous run could still change them.
    h.reset();
    PlayerPrefs::Close();
    // These statics outlive the harness. Left alone, they would carry the last run's values into
    // the new one and hide whether the store was read.
    RacunanjeVremena::UkupnoSekundi = 0;
    TimeReward::VremeBrojaca = TimeReward::kFullTime;
    TimeReward::PokupiTimeNagradu = false;
    DailyRewards::LevelReward = 0;
    // The total is loaded from the store by hand, since this scene has nothing else that does it.
    frame::StagesParser::currentMoney = PlayerPrefs::GetInt("TotalMoney");
    h = std::make_unique<engine::testing::Harness>(options);
    h->RegisterScene("Hub", 0, BuildRewards);
    h->Launch();
    // One frame lets the chest write its label, so tests can read the first countdown text
    // straight away.
    h->Step();
  }
  // The clock moves between the two calls: the pause stores the old time, and the resume measures
  // `seconds` against it. No frame runs in between.
  void Pause(std::int64_t seconds) {
    h->engine().SetApplicationPaused(true);
    now += seconds;
    h->engine().SetApplicationPaused(false);
  }
  static std::string Shown(const char* path) {
    return engine::GameObject::Find(path)->GetComponent<engine::TextMesh>()->text;
  }
  static bool ChestPartShown(const char* path) {
    return engine::GameObject::Find("Kovceg")->transform()->Find(path)->gameObject()->activeSelf();
  }
  static bool ChestCollectable() {
    return engine::GameObject::Find("Kovceg")->GetComponent<engine::BoxCollider2D>()->enabled();
  }

  engine::testing::TempFolder data;
  std::int64_t now = kStart;
  std::unique_ptr<engine::testing::Harness> h;
};

// Follows one countdown through play, a pause and two restarts until it is ready, then collects it
// and checks the coins, the panel and the new countdown.
TEST_F(TimedRewardsTest, ChestCountsDownAcrossPauseAndRestartAndPaysOnce) {
  StartApp();  // first launch: no keys
  // Written by RacunanjeVremena as it wakes, because no leave time was stored.
  EXPECT_EQ(PlayerPrefs::GetString("VremeQuit"), "2026-03-31T10:00:00");
  EXPECT_FALSE(TimeReward::PokupiTimeNagradu);
  EXPECT_FALSE(ChestCollectable());
  EXPECT_EQ(Shown("Kovceg/Text/Collect"), "02:59:59");
  EXPECT_FALSE(ChestPartShown("Novcici"));

  h->RunFor(60);
  Pause(3600);  // an hour away
  EXPECT_EQ(PlayerPrefs::GetInt("ProveriVreme"), 1);
  EXPECT_EQ(RacunanjeVremena::UkupnoSekundi, 3600);
  h->Step();  // a frame after the minute played and the hour away
  // 10800 less 60 played and 3600 away is 7140, or 01:59:00. The few frames around them take it
  // just below that, and truncation shows 01:58:59.
  EXPECT_EQ(Shown("Kovceg/Text/Collect"), "01:58:59");
  EXPECT_NEAR(TimeReward::VremeBrojaca, 10800 - 60 - 3600, 0.1);

  h->engine().Quit();
  const float stored = PlayerPrefs::GetFloat("VremeBrojaca");
  EXPECT_NEAR(stored, TimeReward::VremeBrojaca, 0.01);
  // About 7140 seconds are left, so 3000 away still leaves some 4140 to wait.
  now += 3000;  // not long enough
  StartApp();
  EXPECT_EQ(RacunanjeVremena::UkupnoSekundi, 3000);
  EXPECT_FALSE(TimeReward::PokupiTimeNagradu);
  // The last term is the one frame StartApp runs after loading.
  EXPECT_NEAR(TimeReward::VremeBrojaca, stored - 3000 - 1.0 / 60, 0.1);

  h->engine().Quit();
  // The 4200 seconds exceed the roughly 4140 left, so the remainder falls to about -60 and the
  // chest is ready at the start.
  now += 4200;  // three hours in all since the first launch, less the minute played
  StartApp();
  EXPECT_TRUE(TimeReward::PokupiTimeNagradu);
  EXPECT_TRUE(ChestCollectable());
  EXPECT_EQ(Shown("Kovceg/Text/Collect"), frame::LanguageManager::Collect);
  EXPECT_TRUE(ChestPartShown("Novcici"));
  EXPECT_TRUE(engine::GameObject::Find("Kovceg")->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName(TimeReward::kCollectState));

  auto* reward = engine::GameObject::Find("Hub")->GetComponent<TimeReward>();
  reward->PokupiNagradu();
  reward->PokupiNagradu();  // already taken
  EXPECT_EQ(frame::StagesParser::currentMoney, 100);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 100);
  EXPECT_FALSE(TimeReward::PokupiTimeNagradu);
  // Exact equality holds because no frame has run since the reward was taken.
  EXPECT_EQ(TimeReward::VremeBrojaca, TimeReward::kFullTime);
  // The count-up has not begun: the label shows the new total of 100 less the 100 just paid.
  EXPECT_EQ(Shown("CoinsReward/Coins Number"), "0");
  h->RunFor(1.5 + 1.0);  // the delay, then the ten steps of the count-up
  EXPECT_EQ(Shown("CoinsReward/Coins Number"), "100");
  // The panel's leaving clip is due 1.2 seconds after the 1.5-second delay, at 2.7. This run
  // reaches 2.8, while the half-second clip is still playing.
  h->RunFor(0.3);
  EXPECT_TRUE(engine::GameObject::Find("CoinsReward")
                  ->GetComponent<engine::Animation>()
                  ->IsPlaying("CoinsRewardOdlazak"));
  h->Step();
  EXPECT_EQ(Shown("Kovceg/Text/Collect").substr(0, 5), "02:59") << "counting again";
}

// An hour on a slow device, half of it with the game paused: the chest has
// lost an hour, to the frame, as the clock on the wall says.
TEST_F(TimedRewardsTest, TheChestCountsAnHourAtTwentyFramesASecondByTheClock) {
  StartApp({.frameDelta = 0.05});
  const float atStart = TimeReward::VremeBrojaca;
  // 36000 frames of 0.05 seconds are 1800 seconds, half of the hour.
  h->Step(36000);
  // Game time stands still for the second half hour, so a countdown fed by scaled time would lose
  // only 1800 seconds.
  h->SetTimeScale(0);
  h->Step(36000);
  // The tolerance is little more than one frame of 0.05 seconds, so drift from summing 72000 small
  // steps would show.
  EXPECT_NEAR(TimeReward::VremeBrojaca, atStart - 3600, 0.06);
  EXPECT_EQ(Shown("Kovceg/Text/Collect").substr(0, 5), "01:59");
}

// Each case writes the keys by hand and starts the app, so only the loading and the subtraction
// are tested.
TEST_F(TimedRewardsTest, TheChestStartsFromTheStoredCountdownLessTheTimeAway) {
  struct Case {
    float stored;
    int away;
    bool ready;
    const char* firstFrame;  // the label after one frame, when waiting
  };
  // 7200 less 3600 leaves 3600, and the first frame makes it 00:59:59. 10799 seconds away is the
  // shortest absence that readies a full countdown, and 0.5 is under the one-second limit. In the
  // last case the leave time lies an hour ahead, counts as 0 seconds away, and leaves the 600
  // whole.
  for (Case c : std::vector<Case>{{7200, 3600, false, "00:59:59"},
                                  {10800, 10799, true, nullptr},
                                  {10800, 50000, true, nullptr},
                                  {0.5f, 0, true, nullptr},
                                  {600, -3600, false, "00:09:59"}}) {  // clock turned back
    PlayerPrefs::SetFloat("VremeBrojaca", c.stored);
    PlayerPrefs::SetString("VremeQuit", CalendarTime::FromSecondNumber(now - c.away).ToText());
    PlayerPrefs::Save();
    StartApp();
    EXPECT_EQ(TimeReward::PokupiTimeNagradu, c.ready) << c.stored << " " << c.away;
    EXPECT_EQ(ChestCollectable(), c.ready);
    if (c.firstFrame) EXPECT_EQ(Shown("Kovceg/Text/Collect"), c.firstFrame) << c.away;
    // Quitting saves the countdown and the leave time again, but the next case overwrites both
    // before it starts.
    h->engine().Quit();
  }
}

TEST_F(TimedRewardsTest, AnUnreadableLeaveTimeTakesNothingOffAndShowsNoPanel) {
  PlayerPrefs::SetFloat("VremeBrojaca", 5000);
  PlayerPrefs::SetString("VremeQuit", "Tuesday, March 31, 2026 10:00:00 AM");  // a culture's text
  // A day within the series, so a change to it could only come from a decision that should not be
  // made here.
  PlayerPrefs::SetInt("LevelReward", 2);
  PlayerPrefs::Save();
  StartApp();
  // Izracunaj returns early and leaves the 0 that StartApp put there.
  EXPECT_EQ(RacunanjeVremena::UkupnoSekundi, 0);
  EXPECT_NEAR(TimeReward::VremeBrojaca, 5000, 0.1);
  EXPECT_EQ(DailyRewards::LevelReward, 2);
  // PrikaziDailyReward logs this line first, so its absence shows that the panel was not reached.
  EXPECT_FALSE(h->LogContains("Trenutni dan nagrade je"));
}

// A corrupt save: the countdown beyond three hours either way starts over
// and a reward day outside the series starts the days again, both logged.
TEST_F(TimedRewardsTest, StoredValuesOutOfRangeFallBackToAFreshStart) {
  // Two values far outside on either side, and 10801, just one second over the limit.
  for (float stored : {1e30f, -1e30f, 10801.0f}) {
    PlayerPrefs::SetFloat("VremeBrojaca", stored);
    // Leaving and returning at the same moment takes nothing off and gives SameDay, so the results
    // come from the range checks alone.
    PlayerPrefs::SetString("VremeQuit", CalendarTime::FromSecondNumber(now).ToText());
    PlayerPrefs::SetInt("LevelReward", 2147483647);
    PlayerPrefs::Save();
    StartApp();
    EXPECT_NEAR(TimeReward::VremeBrojaca, TimeReward::kFullTime, 0.5) << stored;
    EXPECT_EQ(Shown("Kovceg/Text/Collect"), "02:59:59") << stored;
    EXPECT_TRUE(h->LogContains("[TimeReward] the stored VremeBrojaca")) << stored;
    // The day falls back to 0, and SameDay then leaves it there.
    EXPECT_EQ(DailyRewards::LevelReward, 0);
    EXPECT_TRUE(h->LogContains("[DailyRewards] the stored LevelReward 2147483647 is out of range"));
    h->engine().Quit();
  }
  // The value is capped at 1,000,000,000 seconds: 277777 hours are 999,997,200, and the remaining
  // 2800 are 46 minutes and 40 seconds.
  EXPECT_EQ(TimeReward::FormatCountdown(1e30f), "277777:46:40");
  EXPECT_EQ(TimeReward::FormatCountdown(-5), "00:00:00");
}

CalendarTime Date(int y, int m, int d, int hour = 12) { return {y, m, d, hour, 0, 0}; }

// Tries the decision on pairs of dates without a scene: ends of months of different lengths, the
// turn of the year, February with and without a leap day, and a date in the past.
TEST(DailySeries, ComparesCalendarDates) {
  using O = DailyRewards::Outcome;
  struct Case {
    CalendarTime stored, now;
    O outcome;
  };
  // The hours differ only where they must not matter. From 28 February to 1 March is one day in
  // 2027 but two in 2028, so the same pair of dates gives NextDay in one year and Reset in the
  // other.
  const std::vector<Case> cases{
      {Date(2026, 6, 5, 8), Date(2026, 6, 5, 23), O::SameDay},
      {Date(2026, 6, 5, 23), Date(2026, 6, 6, 0), O::NextDay},  // an hour, but the next day
      {Date(2026, 3, 31), Date(2026, 4, 1), O::NextDay},
      {Date(2026, 4, 30), Date(2026, 5, 1), O::NextDay},
      {Date(2026, 1, 31), Date(2026, 2, 1), O::NextDay},
      {Date(2026, 12, 31), Date(2027, 1, 1), O::NextDay},
      {Date(2027, 2, 28), Date(2027, 3, 1), O::NextDay},
      {Date(2028, 2, 28), Date(2028, 2, 29), O::NextDay},  // leap day
      {Date(2028, 2, 29), Date(2028, 3, 1), O::NextDay},
      {Date(2028, 2, 28), Date(2028, 3, 1), O::Reset},  // the leap day was skipped
      {Date(2026, 2, 27), Date(2026, 3, 1), O::Reset},
      {Date(2026, 6, 3), Date(2026, 6, 5), O::Reset},
      {Date(2026, 5, 5), Date(2026, 6, 5), O::Reset},
      {Date(2025, 12, 31), Date(2027, 1, 1), O::Reset},
      {Date(2026, 6, 6), Date(2026, 6, 5), O::SameDay},  // the clock turned back
  };
  for (const Case& c : cases)
    EXPECT_EQ(DailyRewards::Decide(c.stored, c.now), c.outcome)
        << c.stored.ToText() << " -> " << c.now.ToText();
}

// Plays the series through a sequence of restarts, with the leave time and the day carried from
// one to the next by the store alone.
TEST_F(TimedRewardsTest, TheSeriesMovesOnByDayAndShowsThePanel) {
  StartApp();  // first launch: the leave time is written, the same day shows nothing
  EXPECT_EQ(DailyRewards::LevelReward, 0);
  EXPECT_TRUE(h->LogContains("Nije novi dan jos uvek"));
  // SameDay returns before the save, so the key is still absent after the first launch.
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelReward"));

  // `after` is the number of seconds since the previous visit and `day` the expected series day; a
  // null `log` means the text is not checked for that visit.
  struct Visit {
    std::int64_t after;
    int day;
    const char* log;
  };
  // 31 March → 1 April → ... → day 6 → day 1, then a gap.
  for (Visit v : std::vector<Visit>{{86400, 1, "Dobio si nagradu! Prelazak iz meseca u mesec:1"},
                                    {86400, 2, "Dobio si nagradu! Novi dan je. Dan: 2"},
                                    {3600, 2, "Nije novi dan jos uvek"},
                                    {86400, 3, nullptr},
                                    {86400, 4, nullptr},
                                    {86400, 5, nullptr},
                                    {86400, 6, "Dobio si nagradu! Novi dan je. Dan: 6"},
                                    {86400, 1, "Proslo 6 dana. Redovan bio ali resetuj :1"},
                                    {3 * 86400, 1, "Resetuj rewards, isti mesec je samo sto je"}}) {
    // Quitting stores the leave time, so it has to come before the clock moves or the gap would be
    // 0.
    h->engine().Quit();
    now += v.after;
    StartApp();
    EXPECT_EQ(DailyRewards::LevelReward, v.day) << v.after;
    // Holds for the same-day visit too: nothing is saved then, and the 2 from the visit before
    // remains.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), v.day);
    if (v.log) EXPECT_TRUE(h->LogContains(v.log)) << v.log;
  }
  // The last visit came after a gap of three days, so these checks also show that a reset plays
  // the panel, for day 1.
  EXPECT_TRUE(engine::GameObject::Find("DailyReward")
                  ->GetComponent<engine::Animation>()
                  ->IsPlaying("DailyDolazak"));
  EXPECT_TRUE(
      engine::GameObject::Find("SpotLight")->GetComponent<engine::Animation>()->IsPlaying("DailyReward1"));
  auto* tab = engine::GameObject::Find("Day 1/Tab");
  EXPECT_TRUE(tab->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName(
      "CollectDailyRewardTab"));
  EXPECT_TRUE(engine::GameObject::Find("Day 1/Tab/DailyRewardParticlesIdle")
                  ->GetComponent<engine::ParticleSystem>()
                  ->isPlaying());
}

}  // namespace
}  // namespace game::maps
