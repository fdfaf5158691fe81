// The HTTP helper against the loopback HTTPS server: the https policy,
// redirects followed by hand, detailed error texts with hidden secrets, the
// POST forms and the protobuf exchanges.
#include "game/frame/http/HttpManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "game/net/proto/api.pb.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

using engine::Settings;
using engine::testing::LoopbackServer;
using game::frame::HttpManager;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct Outcome {
  std::optional<std::string> body;
  std::optional<std::string> error;
  // Tests whether a value is present, not what it holds, so an empty body also counts as an
  // answer.
  bool done() const { return body || error; }
};

// Runs an engine harness against a loopback server and collects the helper's answer in out_.
// Callbacks arrive only while the harness is run, so each test starts a request and then runs
// frames until out_ is filled.
class HttpManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the launch, so that requests made on the harness can verify the loopback server's
    // certificate.
    Settings::Set("caBundle", server_.CaBundlePath());
    h_.emplace();
    h_->RegisterScene("Empty", 0, [](engine::Scene&) {});
    h_->Launch();
  }
  void TearDown() override {
    // The harness goes first, while the server and the settings its requests use are still there.
    h_.reset();
    Settings::Reset();
  }

  HttpManager::SuccessCallback OnBody() {
    // Writes into the fixture, so out_ must be cleared before the next request.
    return [this](const std::string& b) { out_.body = b; };
  }
  HttpManager::ErrorCallback OnError() {
    return [this](const std::string& e) { out_.error = e; };
  }
  void Get(const std::string& url) {
    // Without this, done() would be true at once with the previous answer, and the wait would end
    // before the new one.
    out_ = {};
    HttpManager::Instance().Get(url, OnBody(), OnError());
    ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [this] { return out_.done(); }));
  }

  // Declared before the harness and so destroyed after it.
  LoopbackServer server_;
  std::optional<engine::testing::Harness> h_;
  Outcome out_;
};

TEST_F(HttpManagerTest, UpgradeAndRedirectPolicy) {
  EXPECT_EQ(HttpManager::NormalizeHttpsUrl("HTTP://a.example/x"), "https://a.example/x");
  // Another scheme passes through unchanged; refusing it is the policy's task.
  EXPECT_EQ(HttpManager::NormalizeHttpsUrl("ftp://a.example/x"), "ftp://a.example/x");
  for (long code : {301L, 302L, 303L, 307L, 308L}) EXPECT_TRUE(HttpManager::IsRedirectStatus(code));
  // 304, 305 and 306 lie in the 3xx range but are not followed.
  for (long code : {200L, 304L, 305L, 306L, 400L})
    EXPECT_FALSE(HttpManager::IsRedirectStatus(code));
}

TEST_F(HttpManagerTest, FollowsThreeRedirectsAndFailsOnTheFourth) {
  server_.Script("/final", {.body = "last body"});
  // Three redirects and the final page make four requests, the longest chain that still succeeds.
  server_.ScriptRedirectChain("/three", 3, "/final");
  Get(server_.Url("/three"));
  EXPECT_EQ(out_.body, "last body");
  EXPECT_FALSE(out_.error);

  server_.ScriptRedirectChain("/four", 4, "/final");
  // The server has already counted the requests of the first chain, so the check below uses the
  // difference.
  const auto before = server_.RequestCount();
  Get(server_.Url("/four"));
  EXPECT_FALSE(out_.body);
  EXPECT_EQ(out_.error, "GET超过最大重定向次数(3)");
  EXPECT_EQ(server_.RequestCount() - before, 4u);  // the fourth answer is not followed
}

TEST_F(HttpManagerTest, RedirectLocationRules) {
  server_.Script("/target", {.body = "upgraded"});
  std::string httpTarget = server_.Url("/target");
  // Replaces the five letters of "https" and leaves "://" in place.
  httpTarget.replace(0, 5, "http");  // https -> http
  server_.Script("/to-http", {.status = 302, .headers = {{"Location", httpTarget}}});
  Get(server_.Url("/to-http"));
  // Success shows that a GET upgrades an http Location instead of refusing it.
  EXPECT_EQ(out_.body, "upgraded");

  server_.Script("/relative", {.status = 301, .headers = {{"Location", "/target"}}});
  Get(server_.Url("/relative"));
  // A relative Location is not joined to the previous address; it reaches the policy as it stands
  // and is refused there.
  EXPECT_EQ(out_.error, "[HttpManager] 非HTTPS请求被拦截: /target");

  server_.Script("/no-location", {.status = 307});
  Get(server_.Url("/no-location"));
  EXPECT_EQ(out_.error, "GET收到重定向但缺少Location响应头");

  server_.Script("/not-modified", {.status = 304});
  Get(server_.Url("/not-modified"));
  // 304 is neither a redirect to follow nor 400 or above, so the success callback runs with an
  // empty body. The comparison would fail if out_.body had no value.
  EXPECT_EQ(out_.body, "");
}

TEST_F(HttpManagerTest, NonHttpsAddressIsRefusedWithoutARequest) {
  Get("ftp://127.0.0.1/file");
  EXPECT_EQ(out_.error, "[HttpManager] 非HTTPS请求被拦截: ftp://127.0.0.1/file");
  EXPECT_TRUE(h_->LogContains("非HTTPS请求被拦截", engine::LogLevel::Error));
  // The refusal happens before Send, so the server sees nothing.
  EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(HttpManagerTest, DetailedErrorTextHidesSecretsAndCapsTheBody) {
  // The body of 5000 bytes exceeds the cap of 2048, and two of the three headers have names that
  // must be redacted.
  server_.Script("/missing", {.status = 404,
                              .body = std::string(5000, 'x'),
                              .headers = {{"Set-Cookie", "sid=secret1"},
                                          {"X-Auth-Token", "secret2"},
                                          {"X-Plain", "visible"}}});
  Get(server_.Url("/missing"));
  ASSERT_TRUE(out_.error);
  const std::string& text = *out_.error;
  EXPECT_THAT(text, HasSubstr("\n响应码: 404\n"));
  EXPECT_THAT(text, HasSubstr("请求URL: " + server_.Url("/missing")));
  EXPECT_THAT(text, HasSubstr("  X-Plain: visible\n"));
  EXPECT_THAT(text, Not(HasSubstr("secret1")));
  EXPECT_THAT(text, Not(HasSubstr("secret2")));
  // One character more than the cap in a row would mean that the body was not cut.
  EXPECT_THAT(text, Not(HasSubstr(std::string(HttpManager::kMaxBodyInError + 1, 'x'))));
  // The GET sets none of these headers, so the text ends with their empty lines.
  EXPECT_THAT(text,
              ::testing::EndsWith("请求头信息:\n  Content-Type: \n  User-Agent: \n  Accept: \n"));

  server_.Script("/binary", {.status = 500, .body = std::string("\xff\xfe\x01", 3)});
  Get(server_.Url("/binary"));
  // The bytes FF FE 01 are not valid UTF-8, so they take the binary branch; their Base64 form is
  // "//4B".
  EXPECT_THAT(*out_.error, HasSubstr("响应体(二进制): //4B\n"));
  server_.Script("/empty", {.status = 500});
  Get(server_.Url("/empty"));
  // An empty body leaves out the whole line, label included.
  EXPECT_THAT(*out_.error, Not(HasSubstr("响应体")));
}

TEST_F(HttpManagerTest, PostsFormAndJson) {
  server_.Script("/form", {.body = "ok"});
  out_ = {};
  HttpManager::Instance().Post(server_.Url("/form"), {{"b", "2"}, {"a", "x y"}}, OnBody(),
                               OnError());
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [this] { return out_.done(); }));
  EXPECT_EQ(out_.body, "ok");
  out_ = {};
  HttpManager::Instance().PostJson(server_.Url("/form"), R"({"k":1})", OnBody(), OnError());
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [this] { return out_.done(); }));
  auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The fields keep the order given, b before a, and the space is sent as %20.
  EXPECT_EQ(requests[0].body, "b=2&a=x%20y");
  EXPECT_EQ(requests[1].body, R"({"k":1})");
  EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");
}

TEST_F(HttpManagerTest, ProtobufExchanges) {
  api::register_device_reply reply;
  reply.set_user_id(42);
  server_.Script("/pb", {.body = reply.SerializeAsString()});
  // A token reaches the first host but not another one a redirect points to.
  std::string otherHost = server_.Url("/pb");
  // Same server and port under another name. Hosts are compared as text, so this counts as a
  // different host.
  otherHost.replace(otherHost.find("127.0.0.1"), 9, "localhost");
  server_.Script("/hop", {.status = 307, .headers = {{"Location", otherHost}}});

  // Kept apart from out_, because this callback receives a parsed message instead of text.
  std::optional<std::uint64_t> userId;
  HttpManager::Instance().PostProtobufWithAuth<api::register_device, api::register_device_reply>(
      server_.Url("/hop"), api::register_device(), "tok123",
      [&](const api::register_device_reply& r) { userId = r.user_id(); }, OnError());
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [&] { return userId || out_.error; }));
  EXPECT_EQ(userId, 42u);
  auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Header("jwt-token"), "tok123");
  EXPECT_EQ(requests[0].body, std::string(1, '\0'));  // an all-default message
  // The second request must reach the server without the token, while the exchange itself still
  // succeeds.
  EXPECT_FALSE(requests[1].Header("jwt-token"));

  // Unlike a GET, this exchange refuses an http Location, so x.example is never contacted.
  server_.Script("/plain-hop", {.status = 302, .headers = {{"Location", "http://x.example/"}}});
  out_ = {};
  HttpManager::Instance().PostProtobuf<api::register_device, api::register_device_reply>(
      server_.Url("/plain-hop"), api::register_device(), [&](const api::register_device_reply&) {},
      OnError());
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [this] { return out_.done(); }));
  EXPECT_EQ(out_.error, "拒绝到非HTTPS的重定向: http://x.example/");

  // Each byte has its continuation bit set, so the first varint never ends and parsing fails.
  server_.Script("/garbage", {.body = "\xff\xff\xff"});
  out_ = {};
  HttpManager::Instance().PostProtobuf<api::register_device, api::register_device_reply>(
      server_.Url("/garbage"), api::register_device(), [&](const api::register_device_reply&) {},
      OnError());
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [this] { return out_.done(); }));
  EXPECT_THAT(*out_.error, HasSubstr("Protobuf反序列化失败: "));
  // This reply failed to parse, so its bytes are shown in the error text.
  EXPECT_THAT(*out_.error, HasSubstr("响应数据(Hex): FF-FF-FF"));

  // A success callback that raises: the two first lines, the reply unshown.
  out_ = {};
  HttpManager::Instance().PostProtobuf<api::register_device, api::register_device_reply>(
      server_.Url("/pb"), api::register_device(),
      [](const api::register_device_reply&) { throw std::runtime_error("no room for it"); },
      OnError());
  ASSERT_TRUE(engine::testing::RunUntilNetwork(*h_, [this] { return out_.done(); }));
  // The expected length is taken from the same serialised reply that "/pb" serves.
  EXPECT_EQ(out_.error, "Protobuf反序列化失败: no room for it\n响应数据长度: " +
                            std::to_string(reply.SerializeAsString().size()) + " bytes");
}

}  // namespace
