// What the gateway client writes about its exchanges: request and response
// lines, the error report, previews, names, and the credentials kept out.
#include "game/net/gateway/GatewayLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/net/ProtobuffManager.h"
#include "tests/support/GatewayFixture.h"
#include "tests/support/LoopbackGateway.h"

using game::net::GatewayLog;
using game::testing::LoopbackGateway;

namespace {

// Gives the shared fixture a suite name of its own; gateway, h, Send and Finish are inherited.
class GatewayLogTest : public game::testing::GatewayFixture {};

TEST_F(GatewayLogTest, ErrorReportListsTheRequestThenTheResponse) {
  // A fixed status and a four-byte body make the length, text and hex sections predictable.
  gateway.Script(api::up_msg::kProgressGetKey, LoopbackGateway::Reply::Status(500, "down"));
  auto out = Send(Up([](auto& m) { m.mutable_progress_get_key()->set_flag(1); }), kToken);
  ASSERT_TRUE(Finish(out));
  std::string expectedStart = "❌ 请求失败（网络/HTTP层）\n请求URL: " + gateway.Url() +
                              "\n请求方法: POST\n请求头:\n  Content-Type: application/x-protobuf\n"
                              "up_msg大小: 5 bytes\nup_msg概要: ProgressGetKey\n响应状态码: 500\n"
                              "响应头信息:\n";
  // Compared only up to the header title, because the response headers that follow are not pinned
  // by this test.
  EXPECT_EQ(out->error.substr(0, expectedStart.size()), expectedStart);
  // The end of the report is fixed again: 'd', 'o', 'w', 'n' are 64 6F 77 6E, with the trailing
  // space trimmed and a newline after the last line.
  EXPECT_TRUE(
      out->error.ends_with("响应体长度: 4 bytes\n响应文本预览:\ndown\n"
                           "响应字节十六进制预览(最多256 bytes):\n64 6F 77 6E\n"))
      << out->error;
  EXPECT_TRUE(h->LogContains("❌ 请求失败（网络/HTTP层）"));
  EXPECT_TRUE(h->LogContains("响应状态码: 500"));
}

TEST_F(GatewayLogTest, AccountRepliesAndCredentialHeadersStayOutOfReportsAndLogs) {
  api::down_msg reply;
  reply.mutable_login_device_reply()->set_token(kToken);
  auto leaky = LoopbackGateway::Reply::Answer(reply);
  // Status 500 sends a well-formed login answer down the error path, so a body that really holds
  // the token is what the report has to leave out.
  leaky.status = 500;
  leaky.headers = {{"Set-Cookie", std::string("sid=") + kToken},
                   {"X-Refresh-Token", kToken},
                   {"WWW-Authorization-Hint", kToken},
                   {"X-Trace", "trace-7"}};
  gateway.Script(api::up_msg::kLoginDevice, leaky);
  auto login = Send(Up([](auto& m) { m.mutable_login_device()->set_uuid("u"); }));
  ASSERT_TRUE(Finish(login));
  // Searches the whole report, which covers the body as well as the WWW-Authorization-Hint header,
  // whose line is not asserted on its own.
  EXPECT_EQ(login->error.find(kToken), std::string::npos) << login->error;
  EXPECT_NE(login->error.find("  Set-Cookie: (已隐藏)"), std::string::npos);
  EXPECT_NE(login->error.find("  X-Refresh-Token: (已隐藏)"), std::string::npos);
  // An ordinary header keeps its value, so the redaction goes by name and does not blank
  // everything.
  EXPECT_NE(login->error.find("  X-Trace: trace-7"), std::string::npos);
  EXPECT_EQ(login->error.find("响应文本预览"), std::string::npos);
  EXPECT_EQ(login->error.find("十六进制"), std::string::npos);

  // The same reply to a progress request is not an account reply: its body is shown.
  gateway.Script(api::up_msg::kProgressFetch, leaky);
  auto progress = Send(Up([](auto& m) { m.mutable_progress_fetch(); }), "");
  ASSERT_TRUE(Finish(progress));
  // The bytes are the same as before, so hiding depends on the case of the request. The header
  // check below shows that redaction does not: it applies to each report.
  EXPECT_NE(progress->error.find("响应字节十六进制预览"), std::string::npos);
  EXPECT_NE(progress->error.find("  X-Refresh-Token: (已隐藏)"), std::string::npos);

  // Parse failures of account replies hide the body too.
  gateway.Script(api::up_msg::kRefresh, LoopbackGateway::Reply::Html());
  auto refresh = Send(Up([](auto& m) { m.mutable_refresh(); }), kToken);
  ASSERT_TRUE(Finish(refresh));
  EXPECT_TRUE(refresh->error.starts_with("反序列化失败: "));
  EXPECT_EQ(refresh->error.find("DOCTYPE"), std::string::npos);
  // The log is searched besides the error text, since a parse failure could leave the body there
  // too.
  EXPECT_FALSE(LogMentions("DOCTYPE"));
  // The cookie value begins with "sid=", so its absence shows the header was redacted in the log
  // as well.
  EXPECT_FALSE(LogMentions("sid="));
}

TEST(GatewayLogPreviews, HexPreviewRowsAndTail) {
  auto bytes = [](std::size_t n) {
    std::vector<std::uint8_t> v(n);
    // The values wrap at 256, so in a 300-byte input the last byte shown, index 255, is FF.
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i);
    return v;
  };
  EXPECT_EQ(GatewayLog::ToHexPreview({}, 256), "(空)");
  std::vector<std::uint8_t> two = {0x0A, 0xFF};
  EXPECT_EQ(GatewayLog::ToHexPreview(two, 256), "0A FF");
  // The 17th byte follows two spaces, the gap that closes the first row of 16.
  EXPECT_EQ(GatewayLog::ToHexPreview(bytes(17), 256),
            "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  10");
  std::string long300 = GatewayLog::ToHexPreview(bytes(300), 256);
  EXPECT_TRUE(long300.ends_with("FE FF  ... (+44 bytes)")) << long300;
  // 256 bytes take 768 characters, the 16 row gaps one more each and the tail 15, 799 in all.
  // Nothing is trimmed, as the tail ends in ")".
  EXPECT_EQ(long300.size(), 256u * 3 + 16 + std::string("... (+44 bytes)").size());
}

// Case names, result names and quiz game types all read the way the generated
// code names them; bytes outside ASCII pass through whatever the locale.
TEST(GatewayLogNames, GeneratedNamesOfSchemaNames) {
  // In the last pair the two bytes of "é" pass through and use up the word start, so the "t" after
  // them stays small while the "x" after the underscore is raised.
  const std::pair<std::string, std::string> cases[] = {
      {"login_device_reply", "LoginDeviceReply"},
      {"quiz_get_questions", "QuizGetQuestions"},
      {"QUIZ_GAME_KID_BOSS", "QuizGameKidBoss"},
      {"success", "Success"},
      {"fail", "Fail"},
      {"7", "7"},
      {"", ""},
      {"\xC3\xA9t\xC3\xA9_x", "\xC3\xA9t\xC3\xA9X"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(GatewayLog::GeneratedName(in), out) << in;

  api::down_msg down;
  // Calling the mutable accessor is enough to set the case, even though the reply stays empty.
  down.mutable_progress_get_key_reply();
  EXPECT_EQ(GatewayLog::DataCaseName(down), "ProgressGetKeyReply");
  EXPECT_EQ(GatewayLog::DataCaseName(api::down_msg()), "None");
}

TEST_F(GatewayLogTest, TextPreviewIsCutAfterTwoThousandCharacters) {
  struct Case {
    std::string body;
    std::string expectedPreview;
  };
  // "中" is one UTF-16 unit but three bytes: the cut counts characters.
  std::string exact(2000 * 3, ' ');
  std::string over(2001 * 3, ' ');
  // Replaces three spaces by the three bytes of "中", so the size stays the same and the step of 3
  // keeps landing on character starts.
  for (std::size_t i = 0; i < exact.size(); i += 3) exact.replace(i, 3, "中");
  for (std::size_t i = 0; i < over.size(); i += 3) over.replace(i, 3, "中");
  const std::vector<Case> cases = {
      {exact, exact},
      {over, exact + "... (截断，原始长度 2001)"},
  };
  for (const auto& c : cases) {
    // A progress request is not an account request, so its failure report keeps the text preview.
    gateway.Script(api::up_msg::kProgressFetch, LoopbackGateway::Reply::Status(500, c.body));
    auto out = Send(Up([](auto& m) { m.mutable_progress_fetch(); }));
    ASSERT_TRUE(Finish(out));
    // The titles before and after enclose the preview, so one that is a character too long or too
    // short does not match.
    EXPECT_NE(out->error.find("响应文本预览:\n" + c.expectedPreview + "\n响应字节"),
              std::string::npos);
  }
}

}  // namespace
