// The gateway panel against the loopback back end: the fixed sequence, its
// preconditions after a failed registration, failed replies on the success
// path, the raw request's dumps and reports, and that secrets never show.
#include "game/devtools/Auth_Test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/net/gateway/GatewayLog.h"
#include "tests/support/BackendFixture.h"

using game::devtools::Auth_Test;
using game::testing::LoopbackGateway;

namespace {

// Tests built on this fixture mostly play a panel routine to its end with Run, then read two
// records: the entries in engine::Log and the requests kept by the loopback gateway.
class AuthTestPanel : public game::testing::BackendFixture {
 protected:
  // The address has to be in place before the Step, because Start rewrites it to https and hands
  // it to the client. An empty url stands for the loopback gateway's own address.
  Auth_Test* MakePanel(std::string url = {}) {
    auto* panel = engine::GameObject::Create("Auth_Test")->AddComponent<Auth_Test>();
    panel->baseUrl = url.empty() ? gateway.Url() : url;
    h->Step();  // Start
    return panel;
  }

  // Steps the harness until the routine has ended or the time limit is reached, so callers assert
  // the result before they look at the log. The limit is cut to whole seconds: 0.5 would become 0.
  bool Run(Auth_Test* panel, engine::Routine routine, double seconds = 30) {
    engine::Completion<void> done;
    panel->StartRoutine(Then(std::move(routine), done));
    // The lambda and Then each hold a copy of done; the wait ends because the copies share one
    // state.
    return engine::testing::RunUntilNetwork(*h, [done] { return done.IsResolved(); },
                                            std::chrono::seconds(static_cast<int>(seconds)));
  }

  // Lines of the panel (after its time stamp), in order.
  static std::vector<std::string> PanelLines() {
    // A stamp such as "[12:00:00] " takes 11 characters, with the brackets at 0 and 9, so the text
    // starts at 11. Entries of another shape, or with nothing after the stamp, are left out.
    std::vector<std::string> lines;
    for (const auto& e : engine::Log::Recent())
      if (e.text.size() > 11 && e.text[0] == '[' && e.text[9] == ']') {
        // Line feeds at either end are dropped so that headings logged with blank lines around
        // them still compare equal; those inside the text stay.
        std::string line = e.text.substr(11);
        while (!line.empty() && line.front() == '\n') line.erase(0, 1);
        while (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
      }
    return lines;
  }
  // Counts whole-line matches, unlike ExpectInOrder, which accepts a line that merely starts with
  // the wanted text.
  static int Count(const std::vector<std::string>& lines, std::string_view line) {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  // The lines appear in this order (others may stand between them).
  static void ExpectInOrder(const std::vector<std::string>& expected) {
    // Each match moves past its line, so a text listed twice needs two separate log lines. The
    // ASSERT leaves only this helper; the calling test carries on after the failure.
    auto lines = PanelLines();
    std::size_t at = 0;
    for (const auto& want : expected) {
      while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
      ASSERT_LT(at, lines.size()) << "missing, or out of order: " << want;
      ++at;
    }
  }
  // Searches the whole recent log, not just the panel's lines. An empty secret is skipped because
  // find("") matches at 0 and would fail on every entry.
  void ExpectNoWholeSecret(const std::string& secret) {
    if (secret.empty()) return;
    for (const auto& e : engine::Log::Recent())
      EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
  }

 private:
  // Both parameters are taken by value so that they live in the coroutine's frame while it is
  // suspended, after the statement in Run that created it has finished.
  static engine::Routine Then(engine::Routine routine, engine::Completion<void> done) {
    co_await std::move(routine);
    done.Resolve();
  }
};

TEST_F(AuthTestPanel, FixedSequenceRunsEveryStepAndShowsNoSecret) {
  Auth_Test* panel = MakePanel();
  auto& client = game::net::ProtobuffManager::Instance();
  std::vector<std::string> tokensSeen;
  ASSERT_TRUE(Run(panel, panel->TestAllInterfaces()));

  // The profile line is listed twice, once before and once after the token refresh, so the second
  // profile request has to succeed with the renewed token state.
  ExpectInOrder({
      "=== 开始完整流程测试 ===", "--- 测试设备注册接口（up_msg） ---", "✅ 设备注册成功!",
      "响应数据: Result=Success, UserId=", "💾 缓存设备注册数据: UserId=",
      "--- 设备注册测试完成 ---", "--- 测试设备登录接口（up_msg） ---", "✅ 设备登录成功!",
      "💾 缓存登录数据: UserId=", "--- 设备登录测试完成 ---", "✅ 获取用户资料成功!",
      "✅ Token刷新成功!", "💾 缓存Token刷新数据: Token已更新", "✅ 获取用户资料成功!",
      "✅ 登出成功!", "🗑️ 已清空所有缓存数据", "--- 登出测试完成 ---", "=== 完整流程测试完成 ===",
  });
  EXPECT_TRUE(client.currentToken.empty());  // the logout reached the client too
  // Asked for after the logout has cleared the cache. A count of exactly one for each line also
  // shows that the sequence did not print this empty status itself.
  panel->CheckCacheStatus();
  auto lines = PanelLines();
  for (const char* line : {"是否有用户ID: 否", "是否有UUID: 否", "是否有Token: 否", "是否有用户资料: 否"})
    EXPECT_EQ(Count(lines, line), 1) << line;

  // The uuid comes from the back end's account and the tokens from the recorded request headers,
  // since the logout has already emptied the panel's own copies.
  auto account = gateway.backend().AccountOf(panel->testDeviceId);
  ASSERT_TRUE(account);
  ExpectNoWholeSecret(account->uuid);
  ExpectNoWholeSecret(panel->testDeviceId);
  for (const auto& request : gateway.Requests())
    if (auto token = request.Header("jwt-token")) ExpectNoWholeSecret(*token);
  ExpectNoSecretsLogged();
}

// The refresh has to reach both holders of the token: the client, which sends it, and the panel,
// which caches it.
TEST_F(AuthTestPanel, ARefreshedTokenReplacesTheClientsToken) {
  Auth_Test* panel = MakePanel();
  ASSERT_TRUE(Run(panel, panel->TestRegisterDevice()));
  ASSERT_TRUE(Run(panel, panel->TestLoginDevice()));
  auto& client = game::net::ProtobuffManager::Instance();
  const std::string before = client.currentToken;
  // Without this check an empty token before the refresh would let the inequality below pass on a
  // mere first token.
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(Run(panel, panel->TestRefreshToken()));
  EXPECT_NE(client.currentToken, before);
  EXPECT_EQ(client.currentToken, panel->currentToken);
}

// A failed step does not stop the sequence: later steps still start, warn about what they lack and
// return, and the pauses between them still elapse.
TEST_F(AuthTestPanel, AFailedRegistrationLeavesEveryLaterStepAtItsPrecondition) {
  gateway.Script(api::up_msg::kRegisterDevice, LoopbackGateway::Reply::Status(500, "down"));
  Auth_Test* panel = MakePanel();
  const double started = engine::Time::time();
  ASSERT_TRUE(Run(panel, panel->TestAllInterfaces()));
  EXPECT_GE(engine::Time::time() - started, 5.0);  // five pauses of 1 s

  auto lines = PanelLines();
  EXPECT_EQ(Count(lines, "❌ 设备注册失败!"), 1);
  EXPECT_EQ(Count(lines, "详细错误信息:"), 1);
  EXPECT_EQ(Count(lines, "响应状态码: 500"), 1);  // from the report, cut into lines
  EXPECT_EQ(Count(lines, "--- 设备注册测试完成 ---"), 1);
  // Device login is the one step that asks for a registration. The four login warnings come from
  // the profile, the refresh, the second profile and the logout.
  EXPECT_EQ(Count(lines, "⚠️ 请先执行设备注册测试"), 1);
  EXPECT_EQ(Count(lines, "⚠️ 请先执行登录测试"), 4);
  // Steps that stop at their precondition return before their closing line, whereas the failed
  // registration above does reach its own.
  for (const char* closing : {"--- 设备登录测试完成 ---", "--- 获取用户资料测试完成 ---",
                              "--- Token刷新测试完成 ---", "--- 登出测试完成 ---"})
    EXPECT_EQ(Count(lines, closing), 0) << closing;
  EXPECT_EQ(lines.back(), "=== 完整流程测试完成 ===");
  EXPECT_EQ(gateway.RequestCount(), 1u);  // nothing after the registration was sent
}

// The panel treats a delivered reply as success whatever its result field says and caches the
// values, while the client looks at the result and stores no token.
TEST_F(AuthTestPanel, AFailReplyTakesTheSuccessPathButTheClientKeepsNothing) {
  api::down_msg down;
  auto* reply = down.mutable_login_phone_reply();
  reply->set_result(api::fail);
  reply->set_user_id(77);
  reply->set_uuid("uuid-of-a-failed-login");
  reply->set_token(std::string(40, 'T'));
  reply->set_expire_in(60);
  gateway.Script(api::up_msg::kLoginPhone, LoopbackGateway::Reply::Answer(down));
  // The panel picks up both variables while MakePanel runs, so they can be unset right after it
  // and do not leak into later tests in this process.
  setenv("GAME_TEST_PASSWORD", "246810", 1);
  setenv("GAME_TEST_PHONE", "13800000000", 1);
  Auth_Test* panel = MakePanel();
  unsetenv("GAME_TEST_PASSWORD");
  unsetenv("GAME_TEST_PHONE");
  ASSERT_TRUE(Run(panel, panel->TestLoginPhone()));

  ExpectInOrder({"✅ 手机登录成功!",
                 "响应数据: Result=Fail, UserId=77, Uuid=uuid…(22), Token=TTTT…(40), ExpireIn=60",
                 "💾 缓存登录数据: UserId=77", "--- 手机登录测试完成 ---"});
  // The panel's cache and the client's token differ on purpose here; code that reads one must not
  // assume the other holds the same.
  EXPECT_EQ(panel->currentUserId, 77u);
  EXPECT_EQ(panel->currentToken, std::string(40, 'T'));
  EXPECT_TRUE(game::net::ProtobuffManager::Instance().currentToken.empty());
  // The password went to the server and nowhere else.
  ASSERT_EQ(gateway.RequestCount(api::up_msg::kLoginPhone), 1u);
  EXPECT_EQ(gateway.Requests().back().up.login_phone().password(), "246810");
  ExpectNoWholeSecret("246810");
  ExpectNoWholeSecret("13800000000");
  ExpectNoWholeSecret(std::string(40, 'T'));
}

TEST_F(AuthTestPanel, StartForcesHttpsAndReportsUnboundButtons) {
  std::string url = gateway.Url();
  Auth_Test* panel = MakePanel("HTTP://" + url.substr(8));
  EXPECT_EQ(panel->baseUrl, url);
  EXPECT_EQ(game::net::ProtobuffManager::Instance().baseUrl, url);
  auto lines = PanelLines();
  EXPECT_EQ(Count(lines, "已将基础URL从 http 切换为 https: " + url), 1);
  int unbound = 0;
  // Adds 1 for each line that contains the text for an unbound button; the panel made here has
  // none of its buttons wired.
  for (const auto& line : lines) unbound += line.find("未绑定") != std::string::npos;
  EXPECT_EQ(unbound, 7);
  ExpectNoWholeSecret(panel->testDeviceId);

  // The first panel's message would still be in the log and spoil the count of 0 for an address
  // that is https already.
  engine::Log::Clear();
  MakePanel(url);
  EXPECT_EQ(Count(PanelLines(), "已将基础URL从 http 切换为 https: " + url), 0);
}

// A long secret shows its first four characters and its length; one of 12 characters shows the
// length alone, as four would give away too much of it.
TEST(AuthTestText, MasksAndHexPreviews) {
  EXPECT_EQ(Auth_Test::MaskToken(std::string(40, 'a')), "aaaa…(40)");
  EXPECT_EQ(Auth_Test::MaskToken("123456789012"), "…(12)");
  EXPECT_EQ(Auth_Test::MaskToken(""), "…(0)");

  std::vector<std::uint8_t> three{0x0A, 0x1B, 0xFF};
  EXPECT_EQ(Auth_Test::ToHexPreview(three, 256), "0A 1B FF");
  EXPECT_EQ(Auth_Test::ToHexPreview({}, 256), "(空)");
  std::string run16;
  // Each byte gives "00 " and each run of 16 gets one more space, so runs stand two spaces apart.
  // Sixteen runs make the 256 bytes of the limit.
  for (int i = 0; i < 16; ++i) run16 += "00 ";
  std::string sixteenRuns;
  for (int i = 0; i < 16; ++i) sixteenRuns += run16 + " ";
  while (sixteenRuns.back() == ' ') sixteenRuns.pop_back();
  EXPECT_EQ(Auth_Test::ToHexPreview(std::vector<std::uint8_t>(256, 0), 256), sixteenRuns);
  // Of 300 bytes 256 are shown, and the remaining 44 are only counted.
  EXPECT_EQ(Auth_Test::ToHexPreview(std::vector<std::uint8_t>(300, 0), 256),
            sixteenRuns + "  ... (+44 bytes)");
}

TEST_F(AuthTestPanel, RawRequestDumpsALongReplyCutAndHidesSecrets) {
  Auth_Test* panel = MakePanel();
  // 2500 characters exceed the dump's limit of 2000, so the body is cut both in the report and in
  // the log.
  auto reply = LoopbackGateway::Reply::Status(500, std::string(2500, 'x'));
  reply.headers = {{"Set-Cookie", "sid=cookie-secret"}, {"X-Trace", "t-1"}};
  gateway.Script(api::up_msg::kProgressGetKey, reply);
  api::up_msg up;
  // Calling the mutable accessor selects the message case even though no field is set.
  up.mutable_progress_get_key();
  std::string report;
  bool succeeded = false;
  ASSERT_TRUE(Run(panel, panel->SendUpMsg(gateway.Url(), up, "jwt-whole-token-0123456789",
                                          [&](const api::down_msg&) { succeeded = true; },
                                          [&](const std::string& e) { report = e; })));
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(report.substr(0, report.find('\n')), "❌ 请求失败（网络/HTTP层）");
  EXPECT_NE(report.find("  jwt-token: jwt-…(26)\n"), std::string::npos);
  EXPECT_NE(report.find(std::string(2000, 'x') + "... (截断，原始长度 2500)"), std::string::npos);
  // A run of 2001 would mean that the cut came too late; the check above alone would not notice
  // it.
  EXPECT_EQ(report.find(std::string(2001, 'x')), std::string::npos);
  auto lines = PanelLines();
  EXPECT_EQ(Count(lines, std::string(2000, 'x') + "... (截断，原始长度 2500)"), 1);
  // An ordinary header is shown as it is, which proves that headers are dumped and that the
  // cookie's value was left out deliberately.
  EXPECT_EQ(Count(lines, "  X-Trace: t-1"), 1);
  ExpectNoWholeSecret("cookie-secret");
  ExpectNoWholeSecret("jwt-whole-token-0123456789");

  const auto sent = gateway.Requests().back();
  // Masking touches only what is displayed: the request itself carries the whole token.
  EXPECT_EQ(sent.Header("jwt-token"), "jwt-whole-token-0123456789");
  EXPECT_FALSE(sent.Header("api-version"));
}

// The body of a login reply can hold credentials, so the report gives the status but not the body,
// unlike the progress request in the test before.
TEST_F(AuthTestPanel, RawRequestNeverDumpsTheBodyOfAnAccountReply) {
  Auth_Test* panel = MakePanel();
  gateway.Script(api::up_msg::kLoginDevice,
                 LoopbackGateway::Reply::Status(502, "token=body-secret-xyz"));
  api::up_msg up;
  up.mutable_login_device()->set_uuid("uuid-in-the-request");
  std::string report;
  ASSERT_TRUE(Run(panel, panel->SendUpMsg(gateway.Url(), up, "", {},
                                          [&](const std::string& e) { report = e; })));
  EXPECT_NE(report.find("响应状态码: 502"), std::string::npos);
  // With an empty token the report has no line for that header at all, not even a masked one.
  EXPECT_EQ(report.find("jwt-token"), std::string::npos);
  ExpectNoWholeSecret("body-secret-xyz");
  EXPECT_EQ(report.find("body-secret-xyz"), std::string::npos);
}

// An exception from the caller's callback gets its own report, so that a bug in the caller is not
// mistaken for a malformed reply.
TEST_F(AuthTestPanel, AFaultInTheSuccessCallbackIsNotAParseFailure) {
  Auth_Test* panel = MakePanel();
  api::up_msg up;
  up.mutable_progress_get_key();
  gateway.Script(api::up_msg::kProgressGetKey,
                 LoopbackGateway::Reply::Answer(LoopbackGateway::MatchingReply(up)).Times(1));
  std::string report;
  ASSERT_TRUE(Run(panel, panel->SendUpMsg(
                             gateway.Url(), up, "",
                             [](const api::down_msg&) { throw std::runtime_error("caller broke"); },
                             [&](const std::string& e) { report = e; })));
  EXPECT_EQ(report.substr(0, report.find('\n')), "成功回调执行失败: caller broke");
  // Has to stand before the second request, whose HTML body really fails to parse and logs this
  // word.
  EXPECT_FALSE(engine::Log::Contains("反序列化"));

  gateway.Script(api::up_msg::kProgressGetKey, LoopbackGateway::Reply::Html());
  ASSERT_TRUE(Run(panel, panel->SendUpMsg(gateway.Url(), up, "", {},
                                          [&](const std::string& e) { report = e; })));
  EXPECT_EQ(report.rfind("反序列化失败: ", 0), 0u);
  EXPECT_TRUE(engine::Log::Contains("❌ 反序列化 down_msg 失败，打印服务器原始响应"));
}

TEST_F(AuthTestPanel, ServerReplyTestNeedsATokenAndNamesTheReplyCase) {
  Auth_Test* panel = MakePanel();
  ASSERT_TRUE(Run(panel, panel->TestServerResponse()));
  EXPECT_EQ(Count(PanelLines(), "⚠️ 请先执行登录测试获取Token"), 1);
  // The check for a token comes before any sending, so the gateway has seen nothing yet.
  EXPECT_EQ(gateway.RequestCount(), 0u);

  ASSERT_TRUE(Run(panel, panel->TestRegisterDevice()));
  ASSERT_TRUE(Run(panel, panel->TestLoginDevice()));
  // Copied beforehand because the answer is a refresh reply; the header must match the token held
  // when the request was sent.
  const std::string token = panel->currentToken;
  ASSERT_TRUE(Run(panel, panel->TestServerResponse()));
  ExpectInOrder({"测试URL: " + gateway.Url(), "当前Token: " + Auth_Test::MaskToken(token),
                 "响应状态码: 200", "响应头信息:", "响应数据长度: ",
                 "反序列化成功，down_msg.DataCase=RefreshReply"});
  EXPECT_EQ(gateway.Requests().back().Header("jwt-token"), token);
  ExpectNoWholeSecret(token);
}

// The loggers are static, so no panel is made. Password, device id, uuid and token must be masked,
// while uniq_id stays readable.
TEST_F(AuthTestPanel, MessageLoggersShowSecretFieldsMasked) {
  api::up_msg up;
  up.mutable_login_phone()->set_password("pw-246810");
  up.mutable_login_phone()->set_device_id("nerox_device_0123456789abcdef");
  up.mutable_login_phone()->set_uniq_id("test_uniqid_001");
  Auth_Test::LogRequestDetails(gateway.Url(), up);
  api::login_phone_reply reply;
  reply.set_token(std::string(40, 'T'));
  reply.set_uuid("uuid-whole-value");
  Auth_Test::LogResponseDetails(reply);
  auto lines = PanelLines();
  EXPECT_EQ(Count(lines, "Protobuf序列化大小: " + std::to_string(up.ByteSizeLong()) + " bytes"), 1);
  EXPECT_EQ(Count(lines, "响应状态: 200 OK"), 1);
  EXPECT_TRUE(engine::Log::Contains("test_uniqid_001"));  // the rest shows as it is
  for (const char* secret : {"pw-246810", "nerox_device_0123456789abcdef", "uuid-whole-value"})
    ExpectNoWholeSecret(secret);
  ExpectNoWholeSecret(std::string(40, 'T'));
}

TEST_F(AuthTestPanel, RegeneratedDeviceIdIsTheOneTheNextRegistrationSends) {
  Auth_Test* panel = MakePanel();
  // A fixed id set by hand makes the change visible, and the prefix must survive the regeneration.
  panel->testDeviceId = "nerox_device_0000000000000000";
  panel->RunCommand("重新生成设备ID");
  EXPECT_NE(panel->testDeviceId, "nerox_device_0000000000000000");
  EXPECT_EQ(panel->testDeviceId.rfind("nerox_device_", 0), 0u);
  ASSERT_TRUE(Run(panel, panel->TestRegisterDevice()));
  EXPECT_EQ(gateway.Requests().back().up.register_device().device_id(), panel->testDeviceId);
  // An unknown command is reported through the return value.
  EXPECT_FALSE(panel->RunCommand("no such command"));
}

}  // namespace
