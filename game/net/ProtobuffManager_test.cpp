// The gateway client against a loopback gateway: what goes on the wire, what
// the callbacks receive for each kind of reply, time-outs, and the one client.
#include "game/net/ProtobuffManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "tests/support/GatewayFixture.h"
#include "tests/support/LoopbackGateway.h"
#include "tests/support/RunUntilNetwork.h"

using game::net::ProtobuffManager;
using game::testing::Exchanged;
using game::testing::LoopbackGateway;

namespace {

class GatewayTest : public game::testing::GatewayFixture {};

// Sends one request with a token and one without, each finished before the next begins, so that
// the order in the gateway's list is known.
TEST_F(GatewayTest, PostsTheEnvelopeWithExactHeadersAndLogsTheExchange) {
  api::up_msg up = Up([](auto& m) { m.mutable_progress_get_key()->set_flag(1); });
  auto withToken = Send(up, kToken);
  ASSERT_TRUE(Finish(withToken));
  auto without = Send(Up([](auto& m) { m.mutable_register_device()->set_device_id("d"); }));
  ASSERT_TRUE(Finish(without));

  auto requests = gateway.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/api/index/gateway");
  EXPECT_EQ(requests[0].body, up.SerializeAsString());
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-protobuf");
  EXPECT_EQ(requests[0].Header("api-version"), "2.3.4");
  EXPECT_EQ(requests[0].Header("jwt-token"), kToken);
  EXPECT_EQ(requests[1].Header("Content-Type"), "application/x-protobuf");
  // Without a token the header is left out altogether rather than sent empty.
  EXPECT_EQ(requests[1].Header("jwt-token"), std::nullopt);

  ASSERT_EQ(withToken->successes, 1);
  EXPECT_EQ(withToken->down->data_case(), api::down_msg::kProgressGetKeyReply);
  // The time is part of the expected text, so this relies on the fixture's clock standing at
  // 12:34:56.
  const std::string prefix = "[ProtobuffManager 12:34:56] ";
  // The sizes 5 and 3 are those of the exact serialized messages, so a change to the field set
  // above or to the loopback reply shifts them.
  for (const std::string& line :
       {"请求URL: " + gateway.Url(), std::string("请求方法: POST"),
        std::string("Content-Type: application/x-protobuf"),
        std::string("up_msg大小: 5 bytes, DataCase=ProgressGetKey"),
        std::string("收到 down_msg，DataCase=ProgressGetKeyReply, 响应字节长度=3")})
    EXPECT_TRUE(h->LogContains(prefix + line, engine::LogLevel::Info)) << line;
  EXPECT_FALSE(LogMentions(kToken));
}

TEST_F(GatewayTest, ApiVersionFallsBackWhenThePlatformReportsNone) {
  // An empty version stands for a platform that reports none. The header then carries the fixed
  // fallback instead of the 2.3.4 seen in the test above.
  engine::Settings::Set("appVersion", "");
  ASSERT_TRUE(Finish(Send(Up([](auto& m) { m.mutable_logout(); }))));
  EXPECT_EQ(gateway.Requests().at(0).Header("api-version"), "1.0.0");
}

TEST_F(GatewayTest, NoEnvelopeSendsAnEmptyBody) {
  // Passing no envelope differs from passing an empty message in the report, but both give zero
  // bytes on the wire. The request still goes out, and it is the gateway that refuses it.
  auto out = Send(std::nullopt);
  ASSERT_TRUE(Finish(out));
  EXPECT_EQ(gateway.Requests().at(0).body, "");
  EXPECT_TRUE(h->LogContains("up_msg大小: 0 bytes, DataCase="));
  // The loopback gateway refuses a request without a case.
  EXPECT_EQ(FirstLine(out->error), "❌ 请求失败（网络/HTTP层）");
  // The line break in the fragment proves that the summary line is present with nothing after its
  // label.
  EXPECT_NE(out->error.find("up_msg概要: \n"), std::string::npos);
}

TEST_F(GatewayTest, FaultsReachTheErrorCallbackWithTheirReport) {
  // One scripted reply and what its report must hold: firstLine has to open the error text, while
  // the entries of contains may stand anywhere in it.
  struct Case {
    const char* what;
    LoopbackGateway::Reply reply;
    std::string firstLine;  // of the error text
    std::vector<std::string> contains;
  };
  // A bad status is reported as a network failure, and "boom" must show both as text and as its
  // four bytes 62 6F 6F 6D. The HTML page passes the status check and fails in parsing. An empty
  // body parses without error, as zero bytes are a valid protobuf message with no case set, so
  // only the check for the expected reply type catches it.
  const std::vector<Case> cases = {
      {"status 500",
       LoopbackGateway::Reply::Status(500, "boom"),
       "❌ 请求失败（网络/HTTP层）",
       {"响应状态码: 500", "响应头信息:\n  ", "Content-Type: text/plain", "响应体长度: 4 bytes",
        "响应文本预览:\nboom\n", "响应字节十六进制预览(最多256 bytes):\n62 6F 6F 6D\n"}},
      {"status 404",
       LoopbackGateway::Reply::Status(404),
       "❌ 请求失败（网络/HTTP层）",
       {"响应状态码: 404", "响应文本预览: (无文本或无法解码)"}},
      {"HTML page with 200",
       LoopbackGateway::Reply::Html(),
       "反序列化失败: ",
       {"响应状态码: 200", "<!DOCTYPE html>"}},
      {"empty body with 200",
       LoopbackGateway::Reply::EmptyBody(),
       "返回数据类型不匹配或为空(progress_fetch_reply)",
       {}},
      {"another case",
       LoopbackGateway::Reply::WrongCase(),
       "返回数据类型不匹配或为空(progress_fetch_reply)",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gateway.Script(api::up_msg::kProgressFetch, c.reply);
    auto out = std::make_shared<Exchanged>();
    auto& pm = ProtobuffManager::Instance();
    auto onError = [out](const std::string& e) {
      ++out->errors;
      out->error = e;
    };
    // ExpectReply turns the typed callback into one that takes the whole down_msg and sends a
    // missing or different case to onError. The same onError also goes to SendUpMsg, so the count
    // of exactly one below proves that the two never both report the same fault.
    auto onReply = ProtobuffManager::ExpectReply<api::progress_fetch_reply>(
        [out](const api::progress_fetch_reply&) { ++out->successes; }, onError);
    pm.StartRoutine(pm.SendUpMsg(pm.baseUrl, Up([](auto& m) { m.mutable_progress_fetch(); }),
                                 kToken, onReply, onError));
    ASSERT_TRUE(Finish(out));
    EXPECT_EQ(out->successes, 0);
    EXPECT_EQ(out->errors, 1);
    EXPECT_TRUE(out->error.starts_with(c.firstLine)) << out->error;
    for (const auto& fragment : c.contains)
      EXPECT_NE(out->error.find(fragment), std::string::npos) << fragment << "\n" << out->error;
    // The report describes the request in detail, yet the token sent with it must not appear
    // there.
    EXPECT_EQ(out->error.find(kToken), std::string::npos);
  }
  EXPECT_FALSE(LogMentions(kToken));
}

TEST_F(GatewayTest, StalledGatewayTimesOutAfterThirtySecondsOfRealTime) {
  gateway.Script(api::up_msg::kLogout, LoopbackGateway::Reply::Hang());
  auto out = Send(Up([](auto& m) { m.mutable_logout(); }), kToken);
  // Waits until the gateway has the request, so that the time run below is spent waiting for the
  // answer and not on connecting.
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h, [this] { return gateway.RequestCount() == 1; }));
  h->SetTimeScale(0);  // the limit counts real time, not game time
  // 29 seconds lie inside the limit of 30; the further 1.5 bring the total to 30.5, just past it.
  // With the time scale at 0, a limit measured in game time would never be reached.
  h->RunFor(29);
  EXPECT_FALSE(out->done());
  h->RunFor(1.5);
  ASSERT_EQ(out->errors, 1);
  EXPECT_EQ(FirstLine(out->error), "❌ 请求失败（网络/HTTP层）");
  EXPECT_NE(out->error.find("错误详情: 请求超时：30 秒内未收到完整响应"), std::string::npos)
      << out->error;
  EXPECT_TRUE(h->LogContains("错误详情: 请求超时"));
}

TEST_F(GatewayTest, TimeoutComesFromTheSettingsButCannotBeSwitchedOff) {
  struct Case {
    double setting, expected;
  };
  gateway.Script(api::up_msg::kLogout, LoopbackGateway::Reply::Hang());
  // A positive setting is used as it stands, while 0 and -1 both fall back to 30 seconds.
  for (auto c : {Case{2, 2}, Case{0, 30}, Case{-1, 30}}) {
    SCOPED_TRACE(c.setting);
    // The setting changes between sends of the same client, so it has to be read for each request
    // and not once at start.
    engine::Settings::Set("gatewayTimeoutSeconds", c.setting);
    auto out = Send(Up([](auto& m) { m.mutable_logout(); }));
    // Looks half a second before and after the limit: for a setting of 2 the request is still open
    // at 1.5 seconds and has failed at 2.5.
    h->RunFor(c.expected - 0.5);
    EXPECT_FALSE(out->done());
    h->RunFor(1);
    ASSERT_EQ(out->errors, 1);
    EXPECT_NE(out->error.find("请求超时：" + engine::Strings::FormatNumber(c.expected) + " 秒"),
              std::string::npos);
  }
}

// An exception from the caller's own success callback takes the same path as a reply that cannot
// be parsed, so one request counts both a success and an error here.
TEST_F(GatewayTest, ThrowingSuccessCallbackIsReportedOnceWithoutBodyPreviews) {
  auto out = Send(Up([](auto& m) { m.mutable_logout(); }), kToken,
                  [](const api::down_msg&) { throw std::runtime_error("handler broke"); });
  ASSERT_TRUE(Finish(out));
  // The extra steps give a second report time to arrive before the counts are checked.
  h->Step(3);
  EXPECT_EQ(out->successes, 1);
  EXPECT_EQ(out->errors, 1);
  EXPECT_EQ(FirstLine(out->error), "反序列化失败: handler broke");
  EXPECT_NE(out->error.find("响应体长度: 2 bytes"), std::string::npos);
  // The body was a readable reply, so the report gives its length but neither the text nor the hex
  // preview that the status 500 report has.
  EXPECT_EQ(out->error.find("响应文本预览"), std::string::npos);
  EXPECT_EQ(out->error.find("十六进制"), std::string::npos);
  EXPECT_TRUE(h->LogContains("❌ 反序列化 down_msg 失败，打印服务器原始响应"));
}

TEST_F(GatewayTest, ThrowingErrorCallbackStaysInsideTheRoutine) {
  gateway.Script(api::up_msg::kLogout, LoopbackGateway::Reply::Status(500));
  bool called = false;
  auto& pm = ProtobuffManager::Instance();
  pm.StartRoutine(pm.SendUpMsg(pm.baseUrl, Up([](auto& m) { m.mutable_logout(); }), "", {},
                               [&called](const std::string&) {
                                 // Set before the throw, because the wait below depends on it and
                                 // the callback never returns normally.
                                 called = true;
                                 throw std::runtime_error("error handler broke");
                               }));
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h, [&called] { return called; }));
  h->Step(3);
  EXPECT_TRUE(h->LogContains("[ProtobuffManager 12:34:56] 错误回调抛出异常: error handler broke",
                             engine::LogLevel::Error));
  // This text would mean that the exception had left the routine; the client has to catch and log
  // it first.
  EXPECT_FALSE(h->LogContains("stopped by an exception"));
}

TEST_F(GatewayTest, TokenGoesOnlyToTheConfiguredHostAndRedirectsAreNotFollowed) {
  // The same server under another host name is another host.
  auto elsewhere = Send(Up([](auto& m) { m.mutable_logout(); }), kToken, {},
                        gateway.Url("/api/index/gateway", "localhost"));
  ASSERT_TRUE(Finish(elsewhere));
  // Only the token is held back. The request itself still goes out and is answered.
  EXPECT_EQ(elsewhere->successes, 1);
  EXPECT_EQ(gateway.Requests().at(0).Header("jwt-token"), std::nullopt);
  EXPECT_TRUE(h->LogContains("不发送 jwt-token", engine::LogLevel::Warning));

  gateway.Script(api::up_msg::kProfile,
                 LoopbackGateway::Reply::Redirect(gateway.Url("/stolen", "localhost")));
  // Status 307 asks a client to repeat the same POST, body included, at the new address, so
  // following it would pass the envelope on to another host.
  auto redirected = Send(Up([](auto& m) { m.mutable_profile(); }), kToken);
  ASSERT_TRUE(Finish(redirected));
  h->Step(5);
  EXPECT_EQ(redirected->errors, 1);
  EXPECT_EQ(FirstLine(redirected->error), "❌ 请求失败（网络/HTTP层）");
  EXPECT_NE(redirected->error.find("响应状态码: 307"), std::string::npos);
  EXPECT_NE(redirected->error.find("不跟随重定向"), std::string::npos);
  // One request from each half of the test. A followed redirect would add a third, with the path
  // /stolen.
  ASSERT_EQ(gateway.RequestCount(), 2u);
  EXPECT_EQ(gateway.Requests().at(1).path, "/api/index/gateway");
}

TEST_F(GatewayTest, TenSendsInFlightCompleteIndependently) {
  // Each its own case; no answer leaves before all ten requests have arrived.
  const std::vector<api::up_msg::DataCase> cases = {
      api::up_msg::kRegisterDevice,   api::up_msg::kLoginDevice,   api::up_msg::kLoginPhone,
      api::up_msg::kRefresh,          api::up_msg::kProfile,       api::up_msg::kLogout,
      api::up_msg::kProgressGetKey,   api::up_msg::kProgressFetch, api::up_msg::kProgressMerge,
      api::up_msg::kQuizGetQuestions,
  };
  std::vector<std::shared_ptr<Exchanged>> outs;
  for (auto dataCase : cases) {
    api::up_msg up;
    // In generated protobuf code the value of a oneof case is its field number, so the case finds
    // the field's descriptor. MutableMessage then selects that case with an empty message, which
    // saves a branch for each type.
    up.GetReflection()->MutableMessage(&up, api::up_msg::descriptor()->FindFieldByNumber(dataCase));
    // Each reply is held back until ten requests are in. A client that sent them one after another
    // would wait on the first for good, and the wait below would fail.
    gateway.Script(dataCase, LoopbackGateway::Reply::Answer(LoopbackGateway::MatchingReply(up))
                                 .HeldUntil(static_cast<int>(cases.size())));
    outs.push_back(Send(up, kToken));
  }
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h, [&outs] {
    for (const auto& o : outs)
      if (!o->done()) return false;
    return true;
  }));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outs[i]->successes, 1);
    EXPECT_EQ(outs[i]->errors, 0);
    // For these messages a reply has the same field number as its request, so comparing the
    // numbers shows that no answer reached the wrong caller. The casts are needed because the two
    // enums are different types.
    EXPECT_EQ(static_cast<int>(outs[i]->down->data_case()), static_cast<int>(cases[i]));
  }
  EXPECT_EQ(gateway.RequestCount(), cases.size());
}

TEST_F(GatewayTest, InitializeAndForceHttps) {
  struct Case {
    std::string in, out;
  };
  for (const auto& c : std::vector<Case>{{"http://a.example/x", "https://a.example/x"},
                                         {"HTTP://A.example/X", "https://A.example/X"},
                                         {"Http://a", "https://a"},
                                         {"https://a.example", "https://a.example"},
                                         {"ftp://a.example", "ftp://a.example"},
                                         {"", ""},
                                         {"http:/", "http:/"}})
    EXPECT_EQ(ProtobuffManager::ForceHttps(c.in), c.out) << c.in;

  auto& pm = ProtobuffManager::Instance();
  EXPECT_EQ(pm.baseUrl, gateway.Url());
  // A blank address is treated like a missing one, and that includes white space outside ASCII. In
  // each case baseUrl must stand at the gateway's address afterwards.
  pm.Initialize("   ");
  EXPECT_EQ(pm.baseUrl, gateway.Url());
  pm.Initialize("\u3000\u00a0\v");  // full-width, no-break and vertical tab
  EXPECT_EQ(pm.baseUrl, gateway.Url());
  pm.Initialize(std::nullopt);
  EXPECT_TRUE(h->LogContains("初始化完成：baseUrl=(null) -> " + gateway.Url()));
  // An address given explicitly does not stay on plain HTTP, and the log shows it both before and
  // after the change.
  pm.Initialize("http://other.example/gw");
  EXPECT_EQ(pm.baseUrl, "https://other.example/gw");
  EXPECT_TRUE(
      h->LogContains("初始化完成：baseUrl=http://other.example/gw -> "
                     "https://other.example/gw"));
}

// Uses no fixture, because it has to start and end the engine itself, twice in one process. Each
// turn's Harness ends with the loop body, so the next turn must get a working client of its own.
TEST(ProtobuffManagerInstance, OneClientThatSurvivesScenesAndComesBackInAFreshEngine) {
  // Declared first so that it is destroyed last, after the preferences kept in this folder have
  // been closed at the end of the test.
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  // The plain scheme and the trailing slash are both deliberate: the client must switch to https
  // and join the path without doubling the slash.
  engine::Settings::Set("apiRoot", "http://api.example/");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    engine::testing::Harness h;
    h.RegisterScene("First", 0, [](engine::Scene&) {});
    h.RegisterScene("Second", 1, [](engine::Scene&) {});
    h.Launch();
    auto& pm = ProtobuffManager::Instance();
    EXPECT_EQ(&ProtobuffManager::Instance(), &pm);
    EXPECT_EQ(pm.gameObject()->name(), "__ProtobuffManager");
    EXPECT_EQ(pm.baseUrl, "https://api.example/api/index/gateway");

    // A second client, such as one a scene holds, removes its own object.
    auto* extra = engine::GameObject::Create("SceneClient");
    // The instance is already claimed at this point, so adding the component ends its own object
    // at once, and the first client stays in place.
    extra->AddComponent<ProtobuffManager>();
    EXPECT_FALSE(extra->IsAlive());

    h.LoadScene("Second");
    EXPECT_EQ(&ProtobuffManager::Instance(), &pm);
    EXPECT_NE(engine::GameObject::Find("__ProtobuffManager"), nullptr);
  }
  // These settings and the open preferences are global to the process and would otherwise carry
  // over into the next test.
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
}

}  // namespace
