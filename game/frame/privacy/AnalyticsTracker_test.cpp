// Events against the loopback event log: the query's exact order and
// encoding, the per-event switches, the 2000-character cap, three sends on a
// 500, and nothing before consent.
#include "game/frame/privacy/AnalyticsTracker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/util/Guid.h"
#include "engine/util/WallClock.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/frame/configs/EventLog.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "tests/support/LoopbackEventLog.h"
#include "tests/support/RunUntilNetwork.h"

using game::frame::AnalyticsTracker;
using game::frame::PrivacyConsentManager;

namespace {

// The frozen clock value; the expected queries repeat it as a literal ts, so the two must change
// together.
constexpr std::int64_t kNow = 1767225600;

// An enabled value of 2 turns the event off and a use_ value of 0 turns that fact off. The event
// "unlisted" has no row here, so it runs on the defaults, which are all on.
constexpr const char* kSwitchTable = R"({"mDataMap":{
  "1":{"id":1,"event_name":"app_start","enabled":1,"use_ua":1,"use_app":1,"use_os":1},
  "2":{"id":2,"event_name":"no_os","enabled":1,"use_ua":1,"use_app":1,"use_os":0},
  "3":{"id":3,"event_name":"no_ua","enabled":1,"use_ua":0,"use_app":1,"use_os":1},
  "4":{"id":4,"event_name":"no_app","enabled":1,"use_ua":1,"use_app":0,"use_os":1},
  "5":{"id":5,"event_name":"switched_off","enabled":2,"use_ua":1,"use_app":1,"use_os":1}}})";

// Fixes the device facts and the clock so that a query can be compared character by character. The
// event log must exist first, as the CA bundle path comes from it.
struct DeviceSettings {
  DeviceSettings(const engine::testing::LoopbackEventLog& events) {
    engine::Settings::Set("caBundle", events.CaBundlePath());
    engine::Settings::Set("deviceModel", "Pixel 7");
    engine::Settings::Set("operatingSystem", "Android OS 14 / API-34");
    engine::Settings::Set("internetReachability", "ReachableViaLocalAreaNetwork");
    engine::WallClock::SetSource([] { return engine::WallClock::FromUnixSeconds(kNow); });
  }
  // The clock source is global, so without this later tests in the process would go on reading
  // kNow.
  ~DeviceSettings() { engine::WallClock::Reset(); }
};

// Member order matters: events is built before device, which reads its CA path, and all members
// exist before the constructor body launches the harness. They are destroyed in reverse, after the
// destructor body has closed PlayerPrefs.
class AnalyticsTest : public ::testing::Test {
 protected:
  // The tracker's state and the consent flag are static, so what one test set would reach the
  // next; both are cleared before the launch.
  AnalyticsTest() {
    AnalyticsTracker::Reset();  // each test initialises its own
    PrivacyConsentManager::ResetConsent();
    h.RegisterScene("Empty", 0, [](engine::Scene&) {});
    h.Launch();
    fixture.Text("Assets/Configs/EventLog.json", kSwitchTable).Install();
  }
  ~AnalyticsTest() override { engine::PlayerPrefs::Close(); }

  // Waits for the log line that reports the EventLog table preloaded, so that its switches are in
  // place before a test calls Track. The ASSERT leaves only this helper, not the calling test.
  void Start(std::string base) {
    AnalyticsTracker::Initialize(
        base, [] { return std::string("0"); }, "com.example.mathgame", "1.0.0");
    ASSERT_TRUE(h.RunUntil([this] { return h.LogContains("EventLog 配置预加载完成"); }, 3.0));
  }
  bool RunUntilQueries(std::size_t n) {
    return engine::testing::RunUntilNetwork(h, [this, n] { return events.Queries().size() >= n; });
  }
  // The session id, taken from the first event.
  std::string Sid(const std::string& query) const {
    // Skips the 5 characters of "&sid=" and reads up to the next "&"; the query must carry a sid.
    auto start = query.find("&sid=") + 5;
    return query.substr(start, query.find('&', start) - start);
  }

  engine::testing::LoopbackEventLog events;
  DeviceSettings device{events};
  engine::testing::Harness h;
  game::frame::testing::FixtureCatalog fixture;
};

TEST_F(AnalyticsTest, AppStartCarriesTheFactsInTheirExactOrderAndEncoding) {
  PrivacyConsentManager::SetConsentGranted(true);
  Start(events.BaseUrl() + "//");
  AnalyticsTracker::Initialize("https://elsewhere.example.com", {}, "other", "9");  // ignored
  AnalyticsTracker::Track("app_start");
  ASSERT_TRUE(RunUntilQueries(1));

  auto requests = events.server().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/log/track") << "trailing slashes of the base are dropped";
  const std::string query = requests[0].query;
  // The session id is not known beforehand, so it is read from the query, checked as a Guid and
  // spliced into the expected text, which pins everything else.
  const std::string sid = Sid(query);
  EXPECT_TRUE(engine::Guid::IsGuid(sid));
  // "Pixel 7" becomes Pixel%207, the slash in the system name becomes %2F, and
  // ReachableViaLocalAreaNetwork is sent as net=wifi.
  EXPECT_EQ(query, "ts=1767225600&uid=0&sid=" + sid +
                       "&event=app_start&ver=1.0.0&app=com.example.mathgame&dm=Pixel%207"
                       "&os=Android%20OS%2014%20%2F%20API-34&net=wifi&use_ua=1");
}

TEST_F(AnalyticsTest, TableSwitchesShapeEachEventOnItsOwn) {
  PrivacyConsentManager::SetConsentGranted(true);
  Start(events.BaseUrl());
  AnalyticsTracker::SetUid("42");
  AnalyticsTracker::Track("switched_off");
  AnalyticsTracker::Track("no_os", std::nullopt, "main_scene");
  ASSERT_TRUE(RunUntilQueries(1));
  AnalyticsTracker::SetUid("");  // back to the provider
  // An empty list still sends extra, as the encoded "{}", while the absent list of no_os sends no
  // extra at all.
  AnalyticsTracker::Track("no_ua", AnalyticsTracker::Properties{});
  ASSERT_TRUE(RunUntilQueries(2));
  AnalyticsTracker::Track("no_app");
  AnalyticsTracker::Track("unlisted");
  ASSERT_TRUE(RunUntilQueries(4));
  // Gives a request for switched_off further steps to turn up before the count is checked.
  h.Step(5);

  // Sends may arrive in any order.
  auto queries = events.Queries();
  ASSERT_EQ(queries.size(), 4u) << "the switched-off event is never sent";
  // Ranks a query by its event, 0 to 3, or 4 for an unexpected one; the "=" and "&" make each name
  // match whole.
  auto order = [](const std::string& q) {
    for (int i = 0; const char* name : {"=no_os&", "=no_ua&", "=no_app&", "=unlisted&"}) {
      if (q.find(name) != std::string::npos) return i;
      ++i;
    }
    return 4;
  };
  std::sort(queries.begin(), queries.end(),
            [&](const auto& a, const auto& b) { return order(a) < order(b); });
  EXPECT_TRUE(h.LogContains("[Analytics] 事件 switched_off 已在配置表中禁用，跳过打点"));
  const std::string head = "ts=1767225600&uid=";
  // The first query's id is expected in all four, so this also pins that the session id stays the
  // same across events.
  const std::string sid = Sid(queries[0]);
  const std::string dm = "&dm=Pixel%207", os = "&os=Android%20OS%2014%20%2F%20API-34";
  const std::string app = "&app=com.example.mathgame";
  auto event = [&](const char* uid, const char* name) {
    return head + uid + "&sid=" + sid + "&event=" + name + "&ver=1.0.0";
  };
  EXPECT_EQ(queries[0], event("42", "no_os") + app + dm + "&net=wifi&use_ua=1&scene=main_scene");
  EXPECT_EQ(queries[1], event("0", "no_ua") + app + dm + os + "&net=wifi&use_ua=0&extra=%7B%7D");
  EXPECT_EQ(queries[2], event("0", "no_app") + dm + os + "&net=wifi&use_ua=1");
  EXPECT_EQ(queries[3], event("0", "unlisted") + app + dm + os + "&net=wifi&use_ua=1");
}

TEST_F(AnalyticsTest, NothingLeavesBeforeConsent) {
  AnalyticsTracker::Track("app_start");
  EXPECT_TRUE(h.LogContains("[Analytics] 尚未 Initialize，已忽略本次 Track"));
  Start(events.BaseUrl());
  AnalyticsTracker::Track("app_start");
  EXPECT_TRUE(h.LogContains("[Analytics] 用户尚未同意隐私政策，已丢弃事件 app_start"));
  h.RunFor(1);
  EXPECT_EQ(events.Queries().size(), 0u);

  // Writes the stored key and leaves the run's flag false, so this covers the second half of
  // HasConsent.
  engine::PlayerPrefs::SetInt(PrivacyConsentManager::kAgreedKey, 1);
  AnalyticsTracker::Track("login_success");
  ASSERT_TRUE(RunUntilQueries(1));
  // Finding login_success at index 0 shows that the earlier app_start was dropped, not held back
  // and sent once consent came.
  EXPECT_NE(events.Queries()[0].find("&event=login_success&"), std::string::npos);
}

TEST_F(AnalyticsTest, AFailingServerGetsThreeSendsAndNoMore) {
  PrivacyConsentManager::SetConsentGranted(true);
  events.ScriptTrack({.status = 500, .body = "down"});
  Start(events.BaseUrl());
  AnalyticsTracker::Track("app_start");
  // Counts the logged failures, one per attempt: the first send plus MaxRetry = 2 resends makes 3.
  auto failures = [this] {
    int n = 0;
    for (const auto& e : h.LogEntries())
      if (e.text.find("[Analytics] send failed, code=500") != std::string::npos) ++n;
    return n;
  };
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return failures() == 3; }));
  h.RunFor(4);
  EXPECT_EQ(events.Queries().size(), 3u);
  EXPECT_EQ(failures(), 3);
}

TEST_F(AnalyticsTest, LongPropertiesAreCutToTheCapWithoutABrokenEscape) {
  PrivacyConsentManager::SetConsentGranted(true);
  Start(events.BaseUrl());
  AnalyticsTracker::Track("app_start",
                          AnalyticsTracker::Properties{{"note", std::string(2500, 'a')}});
  // Each space encodes as "%20", so 900 of them make 2700 characters and the cut can fall inside
  // an escape, unlike in the run of plain letters above.
  AnalyticsTracker::Track("app_start",
                          AnalyticsTracker::Properties{{"note", std::string(900, ' ')}});
  ASSERT_TRUE(RunUntilQueries(2));
  const std::string prefix = events.BaseUrl() + "/log/track?";
  for (const auto& query : events.Queries()) {
    SCOPED_TRACE(query.substr(query.size() - 12));
    std::string url = prefix + query;
    EXPECT_LE(url.size(), AnalyticsTracker::MaxUrlLength);
    // Dropping a split escape removes at most "%" and one digit, so a cut URL has at least 2000 -
    // 2 = 1998 characters.
    EXPECT_GE(url.size(), AnalyticsTracker::MaxUrlLength - 2);
    auto extra = query.find("&extra=%7B%22note%22%3A%22");
    ASSERT_NE(extra, std::string::npos);
    auto percent = query.rfind('%');
    EXPECT_LE(percent + 3, query.size()) << "the last escape is whole";
  }
  for (const auto& query : events.Queries())
    if (query.find("%22aaa") != std::string::npos)
      EXPECT_EQ(prefix.size() + query.size(), AnalyticsTracker::MaxUrlLength)
          << "a cut between plain characters fills the cap";
}

TEST(AnalyticsExtra, FitsWholeEscapesOrLeavesTheExtraOut) {
  struct Case {
    std::size_t addressLength;
    std::string extra;
    std::string expectedTail;  // after the address; "" means no extra
  };
  // "&extra=" takes 7 characters, so the room left is 1993 - addressLength: 3 at 1990, 1 at 1992,
  // 0 at 1993.
  const std::vector<Case> cases = {
      {1000, "%7B%7D", "&extra=%7B%7D"},  // fits whole
      {1990, "abc", "&extra=abc"},        // exactly 2000
      {1990, "abcd", "&extra=abc"},       // cut between plain characters
      {1990, "ab%7B", "&extra=ab"},       // the cut would split "%7B"
      {1990, "a%7Bc", "&extra=a"},        // the cut would keep "%7" only
      {1992, "%7B", ""},                  // only a broken escape would fit
      {1993, "abc", ""},                  // no room for anything after "&extra="
      {2100, "abc", ""},
  };
  for (const auto& c : cases) {
    std::string address(c.addressLength, 'x');
    EXPECT_EQ(AnalyticsTracker::AppendExtra(address, c.extra), address + c.expectedTail)
        << c.addressLength << " + " << c.extra;
  }
}

TEST(AnalyticsExtra, PropertiesBecomeEscapedCompactJson) {
  EXPECT_EQ(AnalyticsTracker::PropertiesToJson({}), "{}");
  // The order b, a must survive; a JSON object that sorts its keys would put a first.
  EXPECT_EQ(AnalyticsTracker::PropertiesToJson({{"b", "2"}, {"a", "1"}}), R"({"b":"2","a":"1"})");
  EXPECT_EQ(AnalyticsTracker::PropertiesToJson({{"k\"", "line\nquote\"back\\tab\t\x01"}}),
            R"({"k\"":"line\nquote\"back\\tab\t\u0001"})");
  EXPECT_EQ(AnalyticsTracker::PropertiesToJson({{"名字", "小猴"}}), R"({"名字":"小猴"})");
}

TEST_F(AnalyticsTest, APlainHttpBaseIsNeverSent) {
  PrivacyConsentManager::SetConsentGranted(true);
  // The upper-case scheme pins that the check for plain http ignores case.
  Start("HTTP://127.0.0.1:" + std::to_string(events.server().port()));
  AnalyticsTracker::Track("app_start");
  EXPECT_TRUE(h.LogContains("[Analytics] 检测到使用非安全的 http"));
  h.RunFor(1);
  EXPECT_EQ(events.server().RequestCount(), 0u);
}

}  // namespace
