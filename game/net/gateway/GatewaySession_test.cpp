// The gateway client's session: what each reply puts into it, the stored
// identity, and the token rules (refused tokens go, a token stays with the
// host that issued it), alone and against the loopback back end.
#include "game/net/gateway/GatewaySession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"
#include "tests/support/BackendFixture.h"

using game::net::GatewaySession;
using game::net::ProtobuffManager;
using game::testing::LoopbackGateway;
using game::testing::Outcome;

namespace {

// A session on its own, over a fresh store.
class SessionAloneTest : public ::testing::Test {
 protected:
  SessionAloneTest() {
    // Points the data folder at a temporary one, so the keys a test stores land there.
    engine::Settings::Set("dataDir", data.path().string());
    // A token set later gets this address as its issuer. It has to parse: SameHost is false for an
    // empty address, and DropTokenIfHostChanged would then discard the token.
    session.baseUrl = "https://gw.example/api/index/gateway";
  }
  ~SessionAloneTest() override {
    // The destructor body runs before the members are destroyed, so the store is closed while its
    // folder still exists.
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  engine::testing::TempFolder data;
  GatewaySession session;
};

TEST(GatewaySessionHosts, SameHostComparesSchemeHostAndPort) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"https://gw.example/api", "https://GW.example:443/other?x=1", true},
      {"http://gw.example/", "http://gw.example:80", true},
      {"https://gw.example/", "http://gw.example/", false},
      {"https://gw.example/", "https://gw.example:8443/", false},
      {"https://gw.example/", "https://other.example/", false},
      {"https://127.0.0.1:9000/a", "https://localhost:9000/a", false},
      {"https://[::1]:9000/", "https://[::1]:9000/x", true},
      {"https://user@gw.example/", "https://user@gw.example/", false},
      {"https://gw.example/", "", false},
      {"", "", false},
      {"not a url", "not a url", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(GatewaySession::SameHost(c.a, c.b), c.same);
    // SameHost tests only its first argument for an empty origin, so the swapped call puts the
    // unusable address on the other side as well.
    EXPECT_EQ(GatewaySession::SameHost(c.b, c.a), c.same);
  }
}

TEST_F(SessionAloneTest, RepliesFillTheSessionAndOnlyRegisterAndLoginStoreTheIdentity) {
  api::profile_reply profile;
  profile.set_user_id(5);
  profile.set_nickname("kid");
  profile.set_status(2);
  // The profile comes first, while the store is still empty, so the missing "UserId" key below
  // shows that a profile reply stays in memory.
  session.CacheProfileResponseFromProto(profile);
  EXPECT_EQ(session.currentNickname, "kid");
  EXPECT_EQ(session.currentStatus, 2u);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserId"));

  api::login_phone_reply login;
  login.set_user_id(42);
  login.set_uuid("u-42");
  login.set_token("t-1");
  login.set_expire_in(60);
  login.set_proxy_url("https://proxy.example");
  session.CacheLoginResponseFromProto(login);
  // The login replaces the id 5 that the profile had put in memory.
  EXPECT_EQ(session.currentUserId, 42u);
  EXPECT_EQ(session.GetToken(), "t-1");
  EXPECT_EQ(session.currentExpireIn, 60u);
  EXPECT_EQ(session.currentProxyUrl, "https://proxy.example");
  // The id is stored as decimal text, the form ParseUserId reads back.
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserId"), "42");
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserUuid"), "u-42");
  // The uuid "u-42" has 4 characters, within the 12 that Mask reduces to a bare length, and the
  // token appears only as its length 3.
  EXPECT_TRUE(
      engine::Log::Contains("缓存登录数据(login_phone)并持久化: UserId=42, Uuid=…(4), "
                            "TokenLen=3, ExpireIn=60"));

  api::refresh_reply refresh;
  refresh.set_token("t-2");
  refresh.set_expire_in(90);
  session.CacheRefreshResponseFromProto(refresh);
  EXPECT_EQ(session.GetToken(), "t-2");
  // A refresh brings a new token and leaves the identity from the login in place.
  EXPECT_EQ(session.currentUserId, 42u);

  // A second session over the same store plays the part of the next start: it sees what was saved
  // and nothing the first one holds in memory.
  GatewaySession restored;
  restored.RestoreIdentity();
  EXPECT_TRUE(restored.HasIdentity());
  EXPECT_EQ(restored.currentUuid, "u-42");
  EXPECT_TRUE(restored.GetToken().empty());  // the token is never stored

  session.ClearCachedAuth();
  EXPECT_TRUE(session.GetToken().empty());
  EXPECT_FALSE(session.HasIdentity());
  EXPECT_TRUE(session.currentNickname.empty());
  // Both the fields and the stored keys must be gone, or a later RestoreIdentity would bring the
  // player back.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserId"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserUuid"));
}

TEST_F(SessionAloneTest, ALoginReplyWithOnlyATokenKeepsTheStoredIdentity) {
  api::login_device_reply full;
  full.set_user_id(7);
  full.set_uuid("u-7");
  full.set_token("t-1");
  session.CacheLoginResponseFromProto(full);

  // Id 0 and an empty uuid are the defaults of an unset reply, which CacheLogin reads as carrying
  // no identity. A reply with either one set would replace both.
  api::login_device_reply tokenOnly;
  tokenOnly.set_token("t-2");
  session.CacheLoginResponseFromProto(tokenOnly);
  EXPECT_EQ(session.GetToken(), "t-2");
  EXPECT_EQ(session.currentUserId, 7u);
  EXPECT_EQ(session.currentUuid, "u-7");
  // The store is written again after the second reply, so this also shows that the held values,
  // not the reply's empty ones, went into it.
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserId"), "7");
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserUuid"), "u-7");
  EXPECT_TRUE(engine::Log::Contains("carries no identity", engine::LogLevel::Warning));
}

TEST_F(SessionAloneTest, ATokenGoesWhenTheGatewayMovesToAnotherHost) {
  session.SetToken("t-1");
  session.baseUrl = "https://GW.example:443/elsewhere";  // the same host
  // Host case and the written port 443 fold into the same origin and the path is ignored, so the
  // token survives.
  session.DropTokenIfHostChanged();
  EXPECT_EQ(session.GetToken(), "t-1");

  session.baseUrl = "https://other.example/api/index/gateway";
  session.DropTokenIfHostChanged();
  EXPECT_TRUE(session.GetToken().empty());
  EXPECT_TRUE(
      engine::Log::Contains("网关地址已换到另一主机，已丢弃Token", engine::LogLevel::Warning));

  // A token that came from an older address is checked against that one.
  session.SetToken("t-2");
  // Moves the issuer back to gw.example, which no longer matches baseUrl. The token goes within
  // this call, without a separate DropTokenIfHostChanged.
  session.IssuedBy("https://gw.example/api/index/gateway");
  EXPECT_TRUE(session.GetToken().empty());
}

// Runs the whole client against the loopback back end, where the suite above drives a session by
// itself.
class GatewaySessionTest : public game::testing::BackendFixture {};

TEST_F(GatewaySessionTest, StoredUserIdThatIsNotANumberRestoresNoneSoTheDeviceRegistersAgain) {
  // Begins with digits on purpose: a parser that accepted a numeric prefix would restore user 12.
  engine::PlayerPrefs::SetString("UserId", "12ab");
  engine::PlayerPrefs::SetString("UserUuid", "kept-uuid");
  engine::PlayerPrefs::Save();
  // The client has to start again to read the values just stored.
  Restart();
  EXPECT_EQ(pm().currentUserId, 0u);
  EXPECT_EQ(pm().currentUuid, "kept-uuid");
  // The uuid was restored but the id is 0, so HasIdentity is false, and getting a token has to go
  // through a registration first.
  ASSERT_TRUE(RunToEnd(pm().EnsureToken()));
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kRegisterDevice), 1u);
  EXPECT_FALSE(pm().currentToken.empty());
  // The registration's identity has replaced the unreadable text, so the next start finds a
  // number.
  EXPECT_NE(engine::PlayerPrefs::GetString("UserId"), "12ab");
}

TEST_F(GatewaySessionTest, ARefusedTokenIsDroppedAndTheNextCallLogsInAgain) {
  LogIn();
  // A copy, because the field is emptied and filled again before the comparison at the end.
  const std::string refused = pm().currentToken;
  // Only the server knows of this: the client still holds its token and learns of the refusal from
  // the 401.
  gateway.backend().RevokeTokens();
  Outcome<api::profile_reply> first;
  ASSERT_TRUE(RunToEnd(pm().GetProfile(first.onSuccess(), first.onError())));
  ASSERT_TRUE(first.error);
  EXPECT_NE(first.error->find("响应状态码: 401"), std::string::npos) << *first.error;
  EXPECT_TRUE(pm().currentToken.empty());
  EXPECT_TRUE(h->LogContains("已丢弃Token", engine::LogLevel::Warning));

  Outcome<api::profile_reply> second;
  ASSERT_TRUE(RunToEnd(pm().GetProfile(second.onSuccess(), second.onError())));
  EXPECT_TRUE(second.reply) << second.error.value_or("");
  // One login from LogIn and one made ahead of the second profile call, which had no token to
  // send.
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), 2u);
  EXPECT_NE(pm().currentToken, refused);

  // A refresh the server refuses says the same of the token it was sent.
  api::down_msg noRenewal;
  // Here the refusal is in the reply's result and not in the HTTP status, yet the token has to go
  // just as it did after the 401.
  noRenewal.mutable_refresh_reply()->set_result(api::fail);
  gateway.Script(api::up_msg::kRefresh, LoopbackGateway::Reply::Answer(noRenewal).Times(1));
  Outcome<api::refresh_reply> refresh;
  ASSERT_TRUE(RunToEnd(pm().RefreshToken(refresh.onSuccess(), refresh.onError())));
  EXPECT_EQ(refresh.error, "服务器返回失败(refresh_reply)");
  EXPECT_TRUE(pm().currentToken.empty());
  ExpectNoSecretsLogged();
}

TEST_F(GatewaySessionTest, ATokenNeverGoesToAHostThatDidNotIssueIt) {
  LogIn();
  // Copied before the move, since the field is about to be cleared.
  const std::string issuedHere = pm().currentToken;
  // The same server under another host name counts as another host.
  pm().Initialize(gateway.Url("/api/index/gateway", "localhost"));
  // Initialize itself drops the token when the host changes, before any request is made.
  EXPECT_TRUE(pm().currentToken.empty());

  Outcome<api::profile_reply> profile;
  ASSERT_TRUE(RunToEnd(pm().GetProfile(profile.onSuccess(), profile.onError())));
  EXPECT_TRUE(profile.reply) << profile.error.value_or("");
  int toNewHost = 0;
  for (const auto& request : gateway.Requests()) {
    // Both names lead to the same server, so the Host header is what tells requests to the new
    // name from the earlier ones.
    if (!request.Header("Host").value_or("").starts_with("localhost")) continue;
    ++toNewHost;
    // Checked on each request to the new name, the login included, and not only on the profile
    // that needs a token.
    EXPECT_NE(request.Header("jwt-token"), issuedHere);
  }
  EXPECT_EQ(toNewHost, 2);  // the login and the profile
  // The last request is the profile, and it carries the token the new host has just issued.
  EXPECT_EQ(gateway.Requests().back().Header("jwt-token"), pm().currentToken);

  // A direct change of the address is caught before the next send too.
  const std::string issuedThere = pm().currentToken;
  // Assigning the field bypasses Initialize, so here the check made ahead of a send has to catch
  // the change.
  pm().baseUrl = gateway.Url();
  ASSERT_TRUE(RunToEnd(pm().GetProfile()));
  EXPECT_NE(gateway.Requests().back().Header("jwt-token"), issuedThere);
  ExpectNoSecretsLogged();
}

}  // namespace

namespace {

// The child's phone, nickname and uuid never stand whole in a line the
// client writes, nor in the failure dump of a profile or logout reply.
TEST_F(GatewaySessionTest, PersonalDataIsMaskedInEveryLineTheClientWrites) {
  LogIn();
  // Taken as a copy now, to be searched for in the log once all the exchanges are over.
  const std::string uuid = pm().currentUuid;
  api::down_msg personal;
  auto* profile = personal.mutable_profile_reply();
  profile->set_result(api::success);
  // Uses the id already held, so caching this profile does not change who is logged in.
  profile->set_user_id(pm().currentUserId);
  profile->set_phone("13800138000");
  profile->set_nickname("Xiaoming-Wang");
  gateway.Script(api::up_msg::kProfile, LoopbackGateway::Reply::Answer(personal).Times(1));
  // The successful reply comes first: it caches the phone and nickname and logs them masked, the
  // 11-character phone as a bare length and the 13-character nickname as four characters and its
  // length.
  ASSERT_TRUE(RunToEnd(pm().GetProfile()));
  EXPECT_EQ(pm().currentPhone, "13800138000");

  auto failed = LoopbackGateway::Reply::Answer(personal);
  // The same personal data now arrives as an HTTP failure, the case in which a report could
  // include the body.
  failed.status = 500;
  gateway.Script(api::up_msg::kProfile, std::move(failed).Times(1));
  Outcome<api::profile_reply> profileFailed;
  ASSERT_TRUE(RunToEnd(pm().GetProfile(profileFailed.onSuccess(), profileFailed.onError())));
  api::down_msg bye;
  bye.mutable_logout_reply()->set_result(api::fail);
  bye.mutable_profile_reply()->set_phone("13800138000");  // whatever a reply might carry
  auto logoutFailed = LoopbackGateway::Reply::Answer(bye);
  logoutFailed.status = 500;
  // The body is hidden because the request was a logout; what the reply holds plays no part in
  // that choice.
  gateway.Script(api::up_msg::kLogout, std::move(logoutFailed).Times(1));
  Outcome<api::logout_reply> logout;
  ASSERT_TRUE(RunToEnd(pm().Logout(logout.onSuccess(), logout.onError())));

  // Both errors must exist before the loop dereferences them.
  ASSERT_TRUE(profileFailed.error && logout.error);
  for (const std::string& error : {*profileFailed.error, *logout.error}) {
    EXPECT_EQ(error.find("13800138000"), std::string::npos) << error;
    // The hex title must be missing as well, since a dump in hex would carry the phone in a form
    // the text search does not find.
    EXPECT_EQ(error.find("十六进制"), std::string::npos) << error;
  }
  // Goes through the recent log entries, covering lines from the successful profile as well as
  // from the two failures.
  for (const auto& entry : engine::Log::Recent())
    for (const std::string& secret : {std::string("13800138000"), std::string("Xiaoming-Wang"), uuid})
      EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
  // Shows that the profile line was written at all; without it the search above could pass on a
  // log that never mentioned the profile.
  EXPECT_TRUE(h->LogContains("缓存用户资料: UserId="));
  ExpectNoSecretsLogged();
}

// The start-up registers on every launch: a reply with user id 0 keeps the
// identity this installation has, and the next login uses it.
TEST_F(GatewaySessionTest, ARegisterReplyWithUserIdZeroKeepsAGoodStoredIdentity) {
  LogIn();
  const std::uint64_t userId = pm().currentUserId;
  const std::string uuid = pm().currentUuid;
  api::down_msg zero;
  zero.mutable_register_device_reply()->set_result(api::success);
  // The user id is left at 0 while a uuid is given, so the reply is not the empty one of the next
  // test, and taking over the uuid alone would show up below.
  zero.mutable_register_device_reply()->set_uuid("uuid-of-user-zero");
  gateway.Script(api::up_msg::kRegisterDevice, LoopbackGateway::Reply::Answer(zero).Times(1));
  ASSERT_TRUE(RunToEnd(pm().RegisterDevice("device-2")));
  EXPECT_EQ(pm().currentUserId, userId);
  EXPECT_EQ(pm().currentUuid, uuid);
  // The store is checked besides the fields, as it is what the next start reads.
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserId"), std::to_string(userId));
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserUuid"), uuid);
  EXPECT_TRUE(h->LogContains("注册返回的UserId为0，保留已持久化的身份", engine::LogLevel::Warning));
  // After a new start the id can come only from the store, which confirms that the zero reply did
  // not reach it.
  Restart();
  EXPECT_EQ(pm().currentUserId, userId);
}

TEST_F(GatewaySessionTest, ARegisterReplyWithoutAnIdentityFailsAndKeepsTheStoredOne) {
  LogIn();
  const std::string storedId = engine::PlayerPrefs::GetString("UserId");
  const std::string storedUuid = engine::PlayerPrefs::GetString("UserUuid");
  api::down_msg empty;
  // The result says success but id and uuid are both unset, so the failure expected below has to
  // come from the missing identity.
  empty.mutable_register_device_reply()->set_result(api::success);
  gateway.Script(api::up_msg::kRegisterDevice, LoopbackGateway::Reply::Answer(empty).Times(1));
  Outcome<api::register_device_reply> outcome;
  ASSERT_TRUE(RunToEnd(pm().RegisterDevice("device-2", outcome.onSuccess(), outcome.onError())));
  // The caller must see the failure text and no reply, although the server reported success.
  EXPECT_FALSE(outcome.reply);
  EXPECT_EQ(outcome.error, std::string(ProtobuffManager::kNoIdentityText));
  // An empty reply written through would leave "0" and an empty uuid here.
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserId"), storedId);
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserUuid"), storedUuid);
}

}  // namespace
