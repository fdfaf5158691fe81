// Progress sync against the loopback back end: reports queued without a
// token, the retries on game time, the queue across restarts, and the login
// sync that sends, keeps or fetches.
#include "game/net/PlayerProgressManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Base64.h"
#include "engine/util/Guid.h"
#include "engine/util/WallClock.h"
#include "tests/support/BackendFixture.h"

using engine::PlayerPrefs;
using game::net::PlayerProgressManager;
using game::testing::LoopbackGateway;

namespace {

// A report recorded with a playedAt of zero carries exactly this value, since the fixture pins the
// wall clock here.
constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC

// Every row is completed, with a best time of 31000, two attempts and the same last play time. The
// login sync test looks for these constants in the player prefs, so a change here needs the same
// change there.
api::math_level Level(std::uint32_t map, std::uint32_t level, std::uint32_t stars,
                      std::uint32_t score) {
  api::math_level l;
  l.set_map_id(map);
  l.set_level_id(level);
  l.set_completed(true);
  l.set_stars(stars);
  l.set_score(score);
  l.set_best_time_ms(31000);
  l.set_attempts(2);
  l.set_last_played_at(1767000000);
  return l;
}

class ProgressTest : public game::testing::BackendFixture {
 protected:
  // The clock source is static, so the destructor has to take it out again; otherwise later tests,
  // such as the snapshot ones without this fixture, would run on the frozen time.
  ProgressTest() {
    engine::WallClock::SetSource([] { return engine::WallClock::FromUnixSeconds(kNow); });
  }
  ~ProgressTest() override { engine::WallClock::Reset(); }

  // Looked up afresh on each call, so no test holds on to a manager across Restart().
  PlayerProgressManager& progress() { return PlayerProgressManager::Instance(); }

  // Picks the merges out of the gateway's request record. Failed sends, resends and sends that
  // never got an answer count as well, so an index into the result is a send, not a report.
  std::vector<api::progress_merge> Merges() const {
    std::vector<api::progress_merge> merges;
    for (const auto& r : gateway.Requests())
      if (r.up.data_case() == api::up_msg::kProgressMerge) merges.push_back(r.up.progress_merge());
    return merges;
  }
  // Waits combine this with a merge count, because the gateway records a merge before the client
  // has its answer: the hanging reply in the restart test is counted although it never completes.
  std::size_t InFlight() const { return engine::WebRequests::Current()->InFlight(); }
  bool RunUntil(const std::function<bool()>& done) {
    return engine::testing::RunUntilNetwork(*h, done);
  }
  // A failed send that starts its wait shows itself through its log line, so the tests wait for
  // the text. A matching line from earlier satisfies the wait at once, which is why repeated syncs
  // clear the log first.
  bool RunUntilLogged(std::string_view line) {
    return RunUntil([this, line] { return h->LogContains(line); });
  }
  std::uint64_t UserId() { return pm().currentUserId; }
};

TEST_F(ProgressTest, ResultsReportedWithoutATokenStayQueuedUntilTheLoginSyncSendsThem) {
  // A playedAt of zero asks for the current time, so the merge below carries kNow. A nonzero
  // value, such as the 12345 at the end of this test, goes out unchanged.
  progress().RecordLevelComplete(3, 2, 3, 120, 45000, /*playedAt=*/0);
  progress().RecordUnlockMap(4);
  h->RunFor(1);
  EXPECT_EQ(gateway.RequestCount(), 0u) << "no token: nothing is sent and no login is tried";
  // A level result and a map unlock are held as two separate deltas, and each becomes its own
  // merge.
  ASSERT_EQ(progress().pendingDeltas().size(), 2u);

  LogIn();
  // LogIn() alone gives the token but leaves the queue as it is. This call, or the next report,
  // starts the sending.
  progress().OnLoginSync();
  ASSERT_TRUE(RunUntil([this] { return Merges().size() == 2 && InFlight() == 0; }));
  // The extra frames leave time for the last reply to be worked in after the request itself has
  // ended, before the manager's state is read.
  h->Step(2);

  auto merges = Merges();
  EXPECT_EQ(merges[0].base_key(), 0u);
  ASSERT_EQ(merges[0].delta().level_completes_size(), 1);
  const auto& done = merges[0].delta().level_completes(0);
  EXPECT_EQ(done.map_id(), 3u);
  EXPECT_EQ(done.level_id(), 2u);
  EXPECT_EQ(done.stars(), 3u);
  EXPECT_EQ(done.score(), 120u);
  EXPECT_EQ(done.time_ms(), 45000u);
  EXPECT_EQ(done.played_at(), static_cast<std::uint64_t>(kNow));
  EXPECT_EQ(merges[1].base_key(), 1u) << "the second goes against the key the first one gave";
  EXPECT_EQ(merges[1].delta().unlock_map_ids_size(), 1);
  EXPECT_TRUE(engine::Guid::IsGuid(merges[0].delta_id()));
  // A sync that has reports to deliver takes its new key from the merge replies and does not pull
  // the snapshot as well.
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kProgressFetch), 0u);

  EXPECT_TRUE(progress().pendingDeltas().empty());
  // Each applied merge moves the key on by one: the first turns 0 into 1, the second 1 into 2. The
  // prefs hold the key as text.
  EXPECT_EQ(PlayerProgressManager::localServerKey(), 2u);
  EXPECT_EQ(PlayerPrefs::GetString("player_progress_server_key"), "2");
  auto copy = gateway.backend().ServerCopy(UserId());
  ASSERT_EQ(copy.levels_size(), 1);
  EXPECT_EQ(copy.levels(0).stars(), 3u);
  ASSERT_EQ(copy.unlocked_map_ids_size(), 1);
  EXPECT_TRUE(
      h->LogContains("[PlayerProgressManager] 增量上报完成 -> applied=True, newServerKey=1"));

  // With a token held a report is sent at once, its time as given.
  progress().RecordLevelComplete(3, 3, 1, 10, 0, /*playedAt=*/12345);
  ASSERT_TRUE(RunUntil([this] { return Merges().size() == 3 && InFlight() == 0; }));
  EXPECT_EQ(Merges()[2].delta().level_completes(0).played_at(), 12345u);
  EXPECT_EQ(Merges()[2].base_key(), 2u);
  ExpectNoSecretsLogged();
}

TEST_F(ProgressTest, ThreeFailedMergesWaitTwoFourAndEightSecondsOfGameTimeThenRequeue) {
  LogIn();
  // Only two failures are scripted here, because the third send is to fail in another way: through
  // a well-formed reply that says fail.
  gateway.Script(api::up_msg::kProgressMerge, LoopbackGateway::Reply::Status(503).Times(2));
  progress().RecordLevelComplete(1, 1, 2, 50, 9000, 0);

  ASSERT_TRUE(RunUntilLogged("[PlayerProgressManager] 上报失败(1/3)，2s后重试: ❌ 请求失败"));
  EXPECT_EQ(InFlight(), 0u);
  h->SetTimeScale(0);  // the wait counts game time, which stands still now
  // At normal speed 300 frames would be 5 s, far beyond the 2 s wait, so a wait on real time or on
  // a frame count would have resent by now.
  h->Step(300);
  EXPECT_EQ(InFlight(), 0u);
  h->SetTimeScale(1);
  // 2 s at 60 frames a second are 120 frames: 119 leave the wait one short and one more starts the
  // resend. The later waits are cut the same way, 239 + 1 for 4 s and 479 + 1 for 8 s.
  h->Step(119);
  EXPECT_EQ(InFlight(), 0u);
  h->Step(1);  // 2 s of 1/60 s frames
  EXPECT_EQ(InFlight(), 1u);

  ASSERT_TRUE(RunUntilLogged("上报失败(2/3)，4s后重试"));
  // The third answer says fail: a failed send like the others.
  api::down_msg refused;
  refused.mutable_progress_merge_reply()->set_result(api::fail);
  // The key in a refusing reply must be ignored. With 99 here, the later check for a local key of
  // 0 would fail if it were taken over.
  refused.mutable_progress_merge_reply()->set_server_key(99);
  // Scripted once both 503 replies are used up, so this answer meets the third send.
  gateway.Script(api::up_msg::kProgressMerge, LoopbackGateway::Reply::Answer(refused).Times(1));
  h->Step(239);
  EXPECT_EQ(InFlight(), 0u);
  h->Step(1);
  EXPECT_EQ(InFlight(), 1u);

  ASSERT_TRUE(RunUntilLogged("上报失败(3/3)，8s后重试: 服务器返回失败(progress_merge_reply)"));
  EXPECT_TRUE(progress().pendingDeltas().empty()) << "the delta waits outside the queue";
  h->Step(479);
  EXPECT_TRUE(progress().pendingDeltas().empty());
  // Frame 480 ends the last wait. It puts the delta back into the queue but sends nothing, so the
  // merge count stays at three until another report comes.
  h->Step(1);
  ASSERT_EQ(progress().pendingDeltas().size(), 1u);
  EXPECT_EQ(PlayerProgressManager::localServerKey(), 0u) << "a refused merge gives no key";

  auto merges = Merges();
  ASSERT_EQ(merges.size(), 3u);
  for (const auto& m : merges) {
    EXPECT_EQ(m.delta_id(), merges[0].delta_id()) << "a resend is the same report";
    // None of the three sends was applied, so the server's key did not move between them.
    EXPECT_EQ(m.base_key(), merges[0].base_key());
  }
  EXPECT_TRUE(engine::Guid::IsGuid(merges[0].delta_id()));
  h->RunFor(20);
  EXPECT_EQ(Merges().size(), 3u) << "no fourth send on its own";

  // The next report drains the queue: the one that failed first, then itself.
  progress().RecordUnlockMap(2);
  ASSERT_TRUE(RunUntil([this] { return Merges().size() == 5 && InFlight() == 0; }));
  EXPECT_EQ(Merges()[3].delta().level_completes_size(), 1);
  EXPECT_EQ(Merges()[3].delta_id(), merges[0].delta_id());
  EXPECT_EQ(Merges()[4].delta().unlock_map_ids(0), 2u);
  EXPECT_TRUE(progress().pendingDeltas().empty());
}

// Faults after which the client cannot know whether the merge was applied:
// the resend carries the report's first delta id, so the back end applies it once.
TEST_F(ProgressTest, AResendAfterALostAnswerCarriesItsFirstDeltaId) {
  LogIn();
  struct Case {
    const char* name;
    LoopbackGateway::Reply fault;
    bool applied;  // the first send reached the server copy
  };
  const Case cases[] = {
      {"down", LoopbackGateway::Reply::Status(503), false},
      {"500 after applying", LoopbackGateway::Reply::Status(500).AfterApplying(), true},
      {"cut reply", LoopbackGateway::Reply::Cut(), true},
      {"slow, then cut", LoopbackGateway::Reply::Cut().Delayed(0.3), true},
      {"slow past the time-out", LoopbackGateway::Reply::Slow(2.5), true},
  };
  // One second puts the reply delayed by 0.3 s inside the limit and the one delayed by 2.5 s
  // beyond it.
  engine::Settings::Set("gatewayTimeoutSeconds", 1);
  // Each case reports a map of its own, 21 to 25, so the server copy grows by one row per case and
  // map - 20 is the number of rows expected.
  std::uint32_t map = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = Merges().size();
    // The cases are const, so the fault is copied before Times(1) limits it to the first send. The
    // resend then gets the back end's normal answer.
    gateway.Script(api::up_msg::kProgressMerge, LoopbackGateway::Reply(c.fault).Times(1));
    progress().RecordLevelComplete(++map, 1, 2, 40, 5000, 0);
    // Two merges per case: the send that meets the fault and one resend.
    ASSERT_TRUE(RunUntil([&] { return Merges().size() == before + 2 && InFlight() == 0; }));
    h->Step(2);
    auto merges = Merges();
    EXPECT_EQ(merges[before].delta_id(), merges[before + 1].delta_id());
    // An applied first send has already moved the server's key. In the second case it goes out at
    // key 1 and is applied, so the resend must start from 2 or more; after a plain 503 the key may
    // be unchanged.
    EXPECT_GE(merges[before + 1].base_key(), merges[before].base_key() + (c.applied ? 1 : 0))
        << "the resend asks for the key afresh";
    EXPECT_TRUE(progress().pendingDeltas().empty());
    auto copy = gateway.backend().ServerCopy(UserId());
    ASSERT_EQ(copy.levels_size(), static_cast<int>(map - 20));
    EXPECT_EQ(copy.levels(copy.levels_size() - 1).attempts(), 1u) << "applied once";
  }
}

// A child plays on through an outage and flaky answers (down, 500 after
// applying, a cut reply, one slower than the time-out): every report of the play-through
// reaches the server once, each resend with its first delta id.
TEST_F(ProgressTest, EveryReportOfAPlayThroughUnderFaultsArrivesOnce) {
  using Reply = LoopbackGateway::Reply;
  LogIn();
  auto play = [this](std::uint32_t map) { progress().RecordLevelComplete(map, 1, 3, 10, 4000, 0); };
  // The row count alone does not end the wait: the server can hold a row while the request is
  // still open on the client or while other reports are still queued.
  auto arrived = [this](int levels) {
    return RunUntil([this, levels] {
      return gateway.backend().ServerCopy(UserId()).levels_size() == levels && InFlight() == 0 &&
             progress().pendingDeltas().empty();
    });
  };
  // Three failures use up all the sends the first report gets on its own.
  gateway.Script(api::up_msg::kProgressMerge, Reply::Status(503).Times(3));
  play(1);  // three sends while the server is down; it waits in the queue
  ASSERT_TRUE(RunUntilLogged("上报失败(3/3)"));
  // Nine seconds outlast the 8 s wait after the third failure, so map 1 is back in the queue when
  // the next play is recorded.
  h->RunFor(9);
  play(2);  // the backlog drains behind it
  ASSERT_TRUE(arrived(2));
  gateway.Script(api::up_msg::kProgressMerge, Reply::Status(500).AfterApplying().Times(1));
  play(3);
  // Recorded while map 3 is still unresolved. The single scripted fault meets map 3, which was
  // recorded first.
  play(4);
  ASSERT_TRUE(arrived(4));
  gateway.Script(api::up_msg::kProgressMerge, Reply::Cut().Times(1));
  play(5);
  ASSERT_TRUE(arrived(5));
  engine::Settings::Set("gatewayTimeoutSeconds", 1);
  gateway.Script(api::up_msg::kProgressMerge, Reply::Slow(2.5).Times(1));
  play(6);
  ASSERT_TRUE(arrived(6));
  EXPECT_TRUE(h->LogContains("请求超时")) << "the slow answer came after the client gave up";
  h->Step(2);

  // Groups the delta ids by reported map. A set of one id means that all sends for that map
  // carried the same one; index 0 exists in every merge because this test records level results
  // only.
  std::map<std::uint32_t, std::set<std::string>> idsByMap;
  for (const auto& merge : Merges())
    idsByMap[merge.delta().level_completes(0).map_id()].insert(merge.delta_id());
  ASSERT_EQ(idsByMap.size(), 6u);
  for (const auto& [map, ids] : idsByMap) EXPECT_EQ(ids.size(), 1u) << "map " << map;
  const auto copy = gateway.backend().ServerCopy(UserId());
  for (const auto& level : copy.levels())
    EXPECT_EQ(level.attempts(), 1u) << "map " << level.map_id() << " applied once";
  // At least 12: the six reports, three failed sends for map 1, and one resend each after the 500,
  // the cut reply and the slow one.
  EXPECT_GE(Merges().size(), 6u + 3u + 1u + 1u + 1u);
}

// The lesson's and the popup's reports come in the same frame: one merge is
// in flight at a time, and the second goes against the key the first returned.
TEST_F(ProgressTest, ReportsMadeTogetherMergeOneAfterAnotherWithFreshBaseKeys) {
  LogIn();
  progress().RecordLevelComplete(101, 3, 3, 0, 7000, 0);
  progress().RecordUnlockMap(13);
  progress().RecordLevelComplete(1, 12, 3, 0, 7000, 0);
  ASSERT_TRUE(RunUntil([this] { return Merges().size() == 3 && InFlight() == 0; }));
  h->Step(2);
  auto merges = Merges();
  EXPECT_EQ(merges[0].base_key(), 0u);
  EXPECT_EQ(merges[1].base_key(), 1u);
  EXPECT_EQ(merges[2].base_key(), 2u);
  // One key request serves all three merges, because the second and third take their base key from
  // the reply before them.
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kProgressGetKey), 1u);
  // Never two merges at once: each arrived after the answer to the one before.
  EXPECT_EQ(PlayerProgressManager::localServerKey(), 3u);
  // The merges keep the order of recording: the result for map 101 first, the unlock second, the
  // result for level 12 last.
  EXPECT_EQ(merges[0].delta().level_completes(0).map_id(), 101u);
  EXPECT_EQ(merges[2].delta().level_completes(0).level_id(), 12u);
}

// A refused token (HTTP 401, or a key request answered with fail) is
// dropped, and the next report logs in again before it is sent.
TEST_F(ProgressTest, AfterARefusedTokenTheNextReportLogsInAgainWithoutARestart) {
  struct Case {
    const char* name;
    std::function<void()> refuse;
  };
  api::down_msg failed;
  failed.mutable_progress_get_key_reply()->set_result(api::fail);
  const Case cases[] = {
      {"401", [this] { gateway.backend().RevokeTokens(); }},
      {"result fail",
       [this, failed] {
         // Scripted when its case runs. Set up any earlier, it would meet the key request of the
         // 401 case.
         gateway.Script(api::up_msg::kProgressGetKey,
                        LoopbackGateway::Reply::Answer(failed).Times(1));
       }},
  };
  LogIn();
  // Every report unlocks a map not used before, so each delivery lengthens the server's list by
  // one, which the wait below relies on.
  std::uint32_t map = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t logins = gateway.RequestCount(api::up_msg::kLoginDevice);
    c.refuse();
    const int unlocked = gateway.backend().ServerCopy(UserId()).unlocked_map_ids_size();
    progress().RecordUnlockMap(++map);
    // The empty token shows that the refusal was noticed. It has to be seen before the next wait,
    // because the new login fills the token again.
    ASSERT_TRUE(RunUntil([this] { return pm().currentToken.empty(); }));
    ASSERT_TRUE(RunUntil([&] {
      return gateway.backend().ServerCopy(UserId()).unlocked_map_ids_size() == unlocked + 1 &&
             InFlight() == 0;
    }));
    h->Step(2);
    // Exactly one more login: the refused report triggers it, and the report that follows reuses
    // its token.
    EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), logins + 1);
    EXPECT_TRUE(progress().pendingDeltas().empty());
    // And the report after it goes at once with the new token.
    const std::size_t merges = Merges().size();
    progress().RecordUnlockMap(++map);
    ASSERT_TRUE(RunUntil([&] { return Merges().size() == merges + 1 && InFlight() == 0; }));
    EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), logins + 1);
  }
  ExpectNoSecretsLogged();
}

TEST_F(ProgressTest, QueuedAndInterruptedSendsSurviveARestart) {
  progress().RecordLevelComplete(5, 1, 3, 300, 20000, 0);
  LogIn();
  // Set after LogIn() and before the next report, since that report starts the sending and the
  // hanging answer has to meet its first merge.
  gateway.Script(api::up_msg::kProgressMerge, LoopbackGateway::Reply::Hang().Times(1));
  progress().RecordUnlockMap(6);  // sends the level; its answer never comes
  ASSERT_TRUE(RunUntil([this] { return Merges().size() == 1; }));
  // Only the unlock is counted, because a delta being sent is outside the queue.
  ASSERT_EQ(progress().pendingDeltas().size(), 1u);

  const std::string cutShort = Merges()[0].delta_id();
  Restart();
  const auto restored = progress().pendingDeltas();
  // Two again: the delta that was in flight was stored too, so a stop in the middle of a send does
  // not lose it.
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0].level_completes(0).map_id(), 5u) << "the interrupted send comes first";
  EXPECT_EQ(restored[1].unlock_map_ids(0), 6u);
  EXPECT_TRUE(h->LogContains("[PlayerProgressManager] 已恢复 2 条待上报进度"));

  LogIn();
  progress().OnLoginSync();
  ASSERT_TRUE(RunUntil([this] { return progress().pendingDeltas().empty() && InFlight() == 0; }));
  h->Step(2);
  // Index 0 is the send that hung before the restart, so index 1 is the first one after it.
  EXPECT_EQ(Merges()[1].delta_id(), cutShort) << "the id was kept across the restart";
  auto copy = gateway.backend().ServerCopy(UserId());
  ASSERT_EQ(copy.levels_size(), 1);
  EXPECT_EQ(copy.levels(0).map_id(), 5u);
  EXPECT_EQ(copy.unlocked_map_ids_size(), 1);

  // What was delivered is gone from the store too.
  Restart();
  EXPECT_TRUE(progress().pendingDeltas().empty());
}

// Five plays of one level through an outage: the server counts five
// attempts and keeps the best of them, as if each had been sent at once.
TEST_F(ProgressTest, OfflineResultsOfOneLevelEachCountAsAnAttempt) {
  // The best values are spread over different plays: the second has the most stars, the last the
  // highest score (104), the shortest time (59996) and the latest date (1004). Keeping one whole
  // play would fail the checks.
  const std::uint32_t stars[] = {1, 3, 0, 2, 1};
  for (std::uint32_t i = 0; i < 5; ++i)
    progress().RecordLevelComplete(7, 1, stars[i], 100 + i, 60000 - i, 1000 + i);
  progress().RecordUnlockMap(8);
  progress().RecordUnlockMap(8);
  // The five results share one delta and the two unlocks of map 8 another, which is possible
  // because nothing has been sent yet.
  ASSERT_EQ(progress().pendingDeltas().size(), 2u) << "the results travel together";
  Restart();
  LogIn();
  progress().OnLoginSync();
  ASSERT_TRUE(RunUntil([this] { return progress().pendingDeltas().empty() && InFlight() == 0; }));
  h->Step(2);
  auto copy = gateway.backend().ServerCopy(UserId());
  ASSERT_EQ(copy.levels_size(), 1);
  EXPECT_EQ(copy.levels(0).attempts(), 5u);
  EXPECT_EQ(copy.levels(0).stars(), 3u);
  EXPECT_EQ(copy.levels(0).score(), 104u);
  EXPECT_EQ(copy.levels(0).best_time_ms(), 60000u - 4);
  EXPECT_EQ(copy.levels(0).last_played_at(), 1004u);
  EXPECT_EQ(copy.unlocked_map_ids_size(), 1);
}

// A long outage: reports stay bounded in size, and one once sent (it may
// have been applied) is never added to, across restarts too.
TEST_F(ProgressTest, OfflineResultsFillReportsOfBoundedSizeAndNeverASentOne) {
  // Two full reports and one result over, which forces a third report.
  const int total = 2 * PlayerProgressManager::kMaxResultsPerReport + 1;
  for (int i = 0; i < total; ++i) progress().RecordLevelComplete(7, 1 + i % 5, 1, i, 1000, 0);
  auto pending = progress().pendingDeltas();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].level_completes_size(), PlayerProgressManager::kMaxResultsPerReport);
  EXPECT_EQ(pending[2].level_completes_size(), 1);

  LogIn();
  // Leaves the first report sent but unanswered, the state in which nobody can tell whether it was
  // applied.
  gateway.Script(api::up_msg::kProgressMerge, LoopbackGateway::Reply::Hang().Times(1));
  progress().OnLoginSync();
  ASSERT_TRUE(RunUntil([this] { return Merges().size() == 1; }));
  const std::string sentId = Merges()[0].delta_id();
  Restart();  // the first report now waits, sent, at the head
  ASSERT_EQ(progress().pendingDeltas().size(), 3u);
  progress().RecordLevelComplete(7, 1, 3, 9999, 1, 3000);  // joins the newest unsent one
  pending = progress().pendingDeltas();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].level_completes_size(), PlayerProgressManager::kMaxResultsPerReport);
  // The third report held one result and had room, so the new result makes it two.
  EXPECT_EQ(pending[2].level_completes_size(), 2);

  LogIn();
  progress().OnLoginSync();
  ASSERT_TRUE(RunUntil([this] { return progress().pendingDeltas().empty() && InFlight() == 0; }));
  h->Step(2);
  EXPECT_EQ(Merges()[1].delta_id(), sentId);
  std::uint32_t attempts = 0;
  const auto copy = gateway.backend().ServerCopy(UserId());
  for (const auto& level : copy.levels())
    attempts += level.attempts();
  // All plays count once, including the one recorded after the restart. A lost result would make
  // the sum smaller, a report applied twice would make it larger.
  EXPECT_EQ(attempts, static_cast<std::uint32_t>(total + 1));
}

TEST_F(ProgressTest, ADamagedStoredQueueIsReportedAndSkipped) {
  api::progress_delta good;
  good.add_unlock_map_ids(8);
  const std::string goodText = engine::Base64::Encode(good.SerializeAsString());
  struct Case {
    std::string stored;
    std::size_t restored;
    const char* error;
  };
  // The first text is no list, so nothing can be restored from it. The second is a list of a
  // string that is not Base64, a number and one good delta; the bad entries are passed over and
  // the good one is kept.
  for (const auto& c : std::vector<Case>{
           {"not a list", 0, "无法恢复待上报队列"},
           {R"(["***", 7, ")" + goodText + R"("])", 1, "跳过无法解析的待上报记录 #0"},
       }) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString("player_progress_pending_deltas", c.stored);
    // Saved before Restart(), because the queue is read from the store when the manager starts.
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(progress().pendingDeltas().size(), c.restored);
    EXPECT_TRUE(h->LogContains(c.error, engine::LogLevel::Error));
  }
}

TEST_F(ProgressTest, LoginSyncWithAnEmptyQueueFetchesOnlyADifferingOrUnknownServerCopy) {
  LogIn();
  api::player_progress_snapshot copy;
  *copy.add_levels() = Level(2, 7, 3, 2147483647u);  // the largest score a row may hold
  *copy.add_levels() = Level(2, 8, 1, 15);
  copy.add_unlocked_map_ids(1);
  copy.add_unlocked_map_ids(2);

  struct Case {
    const char* what;
    std::uint64_t local, server;
    bool fetches;
    std::string line;
  };
  // A local key of 0 means that no key is known, so the third case fetches although both sides
  // hold 0. Otherwise equal keys skip the fetch.
  const std::vector<Case> cases = {
      {"keys differ", 5, 7, true,
       "[PlayerProgressManager] 本地key(5) != 服务器key(7)，执行一次快照拉取"},
      {"same key", 7, 7, false, "[PlayerProgressManager] 本地key与服务器一致(7)，无须拉取快照"},
      {"no key known, server at 0", 0, 0, true,
       "[PlayerProgressManager] 本地key(0) != 服务器key(0)，执行一次快照拉取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    // This pref is the witness: deleted before each sync, it comes back only when the snapshot is
    // written.
    PlayerPrefs::DeleteKey("MathLevel_2_7_Stars");
    PlayerPrefs::Save();
    gateway.backend().SetServerCopy(UserId(), copy, c.server);
    PlayerProgressManager::SetLocalServerKey(c.local);
    const std::size_t fetches = gateway.RequestCount(api::up_msg::kProgressFetch);
    progress().OnLoginSync();
    ASSERT_TRUE(RunUntilLogged(c.line));
    if (c.fetches) {
      ASSERT_TRUE(RunUntilLogged("[PlayerProgressManager] 已同步快照"));
    }
    EXPECT_EQ(gateway.RequestCount(api::up_msg::kProgressFetch), fetches + (c.fetches ? 1 : 0));
    EXPECT_EQ(PlayerPrefs::HasKey("MathLevel_2_7_Stars"), c.fetches);
    // A fetch takes over the server's key, 5 becoming 7 in the first case; without one the local
    // key stays.
    EXPECT_EQ(PlayerProgressManager::localServerKey(), c.fetches ? c.server : c.local);
  }

  // What the last fetch wrote.
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_2_7_Completed"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_2_7_Stars"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_2_7_Score"), 2147483647);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_2_7_BestTimeMs"), 31000);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_2_7_Attempts"), 2);
  // The last play time is kept as text, while the other fields of a row are stored as integers.
  EXPECT_EQ(PlayerPrefs::GetString("MathLevel_2_7_LastPlayedAt"), "1767000000");
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_2_8_Stars"), 1);
  // The last case ran with the server at 0, hence the key=0 in the final line.
  for (const char* line : {
           "[PlayerProgressManager] 恢复关卡进度: MapId=2, LevelId=7, Stars=3, Completed=True",
           "[PlayerProgressManager] 已应用 2 条数学关卡进度到本地",
           "[PlayerProgressManager] 已同步快照，设置本地key=0, maps=2, levels=2",
       })
    EXPECT_TRUE(h->LogContains(line)) << line;
}

// A start whose store was found damaged (and came back from an older copy)
// takes the server's copy back even though the keys agree.
TEST_F(ProgressTest, AStartWithARepairedStoreFetchesTheServerCopyWhateverTheKeys) {
  LogIn();
  api::player_progress_snapshot copy;
  *copy.add_levels() = Level(2, 7, 3, 90);
  gateway.backend().SetServerCopy(UserId(), copy, 7);
  // Both sides hold 7, which by itself would skip the fetch, so a fetch below can only come from
  // the repaired store.
  PlayerProgressManager::SetLocalServerKey(7);
  h.reset();
  // Closed before the file is overwritten, so that no open store still works on it and the next
  // start has to read the damaged text.
  PlayerPrefs::Close();
  std::ofstream(data.path() / engine::KeyValueStore::FileName, std::ios::trunc) << "scribbled";
  engine::Log::SetStderrEnabled(false);
  Restart();
  ASSERT_TRUE(PlayerPrefs::Store().repairedAtOpen());
  ASSERT_EQ(PlayerProgressManager::localServerKey(), 7u) << "the copy had the key";
  LogIn();
  progress().OnLoginSync();
  ASSERT_TRUE(RunUntilLogged("[PlayerProgressManager] 已同步快照"));
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_2_7_Stars"), 3);

  // Once taken back, the keys decide again.
  const std::size_t fetches = gateway.RequestCount(api::up_msg::kProgressFetch);
  progress().OnLoginSync();
  ASSERT_TRUE(RunUntilLogged("本地key与服务器一致(7)"));
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kProgressFetch), fetches);
}

TEST_F(ProgressTest, LoginSyncFailuresAreLoggedAndChangeNothing) {
  LogIn();
  // A key of 4 differs from the new account's 0 on the server, so in the second case the sync goes
  // past the key request and reaches the failing fetch.
  PlayerProgressManager::SetLocalServerKey(4);
  struct Case {
    api::up_msg::DataCase failing;
    std::string warning;
  };
  for (const auto& c : std::vector<Case>{
           {api::up_msg::kProgressGetKey, "[PlayerProgressManager] 获取进度key失败: ❌ 请求失败"},
           {api::up_msg::kProgressFetch, "[PlayerProgressManager] 拉取快照失败: ❌ 请求失败"},
       }) {
    SCOPED_TRACE(c.warning);
    gateway.Script(c.failing, LoopbackGateway::Reply::Status(500).Times(1));
    progress().OnLoginSync();
    ASSERT_TRUE(RunUntil([&] { return h->LogContains(c.warning, engine::LogLevel::Warning); }));
    EXPECT_EQ(PlayerProgressManager::localServerKey(), 4u);
  }
}

TEST(ProgressSnapshot, OnlyASnapshotWithLevelsIsWrittenAndLaterEntriesWin) {
  engine::testing::TempFolder data;
  // There is no fixture here, so the test points the store at its own folder and has to undo that
  // at the end.
  engine::Settings::Set("dataDir", data.path().string());
  engine::Log::Clear();

  PlayerProgressManager::ApplySnapshotToLocal(nullptr);
  EXPECT_TRUE(engine::Log::Contains("[PlayerProgressManager] 快照为空，跳过本地应用",
                                    engine::LogLevel::Warning));
  api::player_progress_snapshot snapshot;
  snapshot.add_unlocked_map_ids(3);
  // A snapshot with unlocked maps but no level rows writes no level and logs no applied count.
  PlayerProgressManager::ApplySnapshotToLocal(&snapshot);
  EXPECT_FALSE(PlayerPrefs::HasKey("MathLevel_1_1_Stars"));
  EXPECT_FALSE(engine::Log::Contains("条数学关卡进度到本地"));

  *snapshot.add_levels() = Level(1, 1, 1, 10);
  *snapshot.add_levels() = Level(1, 1, 3, 30);
  PlayerPrefs::SetInt("MathLevel_9_9_Stars", 2);  // not named by the snapshot: kept
  // The two rows for map 1, level 1 are applied in order, so the 3 stars and score 30 of the
  // second replace the 1 and 10 of the first.
  PlayerProgressManager::ApplySnapshotToLocal(&snapshot);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_1_1_Stars"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_1_1_Score"), 30);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_9_9_Stars"), 2);
  // Applying a snapshot saves the store itself. The value set by hand for map 9 is written out
  // with it.
  EXPECT_FALSE(PlayerPrefs::Store().hasUnsavedChanges());

  // The store is closed while its folder still exists, since the temporary folder is destroyed at
  // the end of the test.
  PlayerPrefs::Close();
  engine::Settings::Reset();
}

TEST(ProgressSnapshot, RowsOutOfRangeAreLoggedAndSkipped) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  // Four rows break one limit each: stars of 4294967295 and of 4, where 3 is the most; a score
  // above 2147483647; and too many attempts. The valid fifth row shows that a bad row does not
  // stop the ones after it.
  api::player_progress_snapshot snapshot;
  *snapshot.add_levels() = Level(1, 1, 4294967295u, 10);  // a -1 sent unsigned
  *snapshot.add_levels() = Level(1, 2, 4, 10);
  *snapshot.add_levels() = Level(1, 3, 2, 3000000000u);
  api::math_level tooManyAttempts = Level(1, 4, 1, 5);
  // One more than 2147483647, the largest signed 32-bit value.
  tooManyAttempts.set_attempts(2147483648u);
  *snapshot.add_levels() = tooManyAttempts;
  *snapshot.add_levels() = Level(1, 5, 3, 90);
  PlayerPrefs::SetInt("MathLevel_1_1_Stars", 2);
  PlayerProgressManager::ApplySnapshotToLocal(&snapshot);
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_1_1_Stars"), 2) << "the stored stars stay";
  for (const char* key : {"MathLevel_1_2_Stars", "MathLevel_1_3_Score", "MathLevel_1_4_Attempts"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("MathLevel_1_5_Stars"), 3);
  int skipped = 0;
  for (const auto& e : engine::Log::Recent())
    skipped += e.level == engine::LogLevel::Error && e.text.find("已跳过") != std::string::npos;
  // One error for each of the four bad rows.
  EXPECT_EQ(skipped, 4);
  PlayerPrefs::Close();
  engine::Settings::Reset();
}

}  // namespace
