// The gateway client's operations against the loopback back end: register and
// login, the automatic login, failed replies, calls that need a token, and
// what the log may show.
#include "game/net/ProtobuffManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WhenAll.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/net/ManagerUtils.h"
#include "tests/support/BackendFixture.h"

using game::net::ManagerUtils;
using game::net::ProtobuffManager;
using game::testing::LoopbackGateway;
using game::testing::Outcome;

namespace {

// Counts log entries rather than occurrences, so an entry that holds the fragment twice adds one.
// The concurrency test needs an exact number, where LogContains would be satisfied by one or more.
int LogCount(std::string_view fragment) {
  int n = 0;
  for (const auto& e : engine::Log::Recent()) n += e.text.find(fragment) != std::string::npos;
  return n;
}

class GatewayOperationsTest : public game::testing::BackendFixture {};

// Takes one device through registration, login and a restart. The order matters: LoginDevice needs
// the user id and uuid that the back end assigned during registration.
TEST_F(GatewayOperationsTest, RegisterThenLoginPersistTheIdentityHoldATokenAndSurviveARestart) {
  const std::string deviceId = ManagerUtils::GenerateUniqueDeviceId();
  Outcome<api::register_device_reply> reg;
  ASSERT_TRUE(RunToEnd(pm().RegisterDevice(deviceId, reg.onSuccess(), reg.onError())));
  // The account is read from the back end itself, so the reply, the client's fields and the stored
  // values are all compared with a source the client cannot influence.
  auto account = gateway.backend().AccountOf(deviceId);
  ASSERT_TRUE(account);
  ASSERT_TRUE(reg.reply);
  EXPECT_EQ(reg.reply->user_id(), account->userId);
  EXPECT_EQ(pm().currentUserId, account->userId);
  EXPECT_EQ(pm().currentUuid, account->uuid);
  // Registration yields an identity only. The token stays empty until the login below succeeds.
  EXPECT_TRUE(pm().currentToken.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserId"), std::to_string(account->userId));
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserUuid"), account->uuid);

  Outcome<api::login_device_reply> login;
  ASSERT_TRUE(RunToEnd(pm().LoginDevice(account->userId, account->uuid, deviceId, login.onSuccess(),
                                        login.onError())));
  ASSERT_TRUE(login.reply) << login.error.value_or("");
  const std::string token = pm().currentToken;
  EXPECT_EQ(token, login.reply->token());
  EXPECT_EQ(pm().currentExpireIn, 7200u);

  const std::string id = std::to_string(account->userId);
  const std::string len = std::to_string(token.size());
  const std::string uuid = game::net::GatewayLog::Mask(account->uuid);  // never whole
  // Each expected text is searched with "] " in front, so it must follow directly after the log
  // prefix and cannot match in the middle of a longer message. The token appears only as its
  // length and the uuid only in its masked form.
  for (const std::string& line : {
           "register_device_reply: Result=success, UserId=" + id + ", Uuid=" + uuid,
           "缓存注册数据并持久化: UserId=" + id + ", Uuid=" + uuid,
           "设备注册成功并持久化: UserId=" + id + ", Uuid=" + uuid,
           "login_device_reply: Result=success, UserId=" + id + ", Uuid=" + uuid +
               ", TokenLen=" + len + ", ExpireIn=7200, ProxyUrl=",
           "缓存登录数据(login_device)并持久化: UserId=" + id + ", Uuid=" + uuid +
               ", TokenLen=" + len + ", ExpireIn=7200",
       })
    EXPECT_TRUE(h->LogContains("] " + line, engine::LogLevel::Info)) << line;
  // The register and login requests both leave before any token is held, so neither may carry the
  // header.
  for (const auto& request : gateway.Requests()) EXPECT_FALSE(request.Header("jwt-token"));
  EXPECT_FALSE(LogMentions(token));
  EXPECT_FALSE(LogMentions(account->uuid));
  ExpectNoSecretsLogged();

  // The token does not outlive the app; the identity does, so no new registration.
  Restart();
  EXPECT_EQ(pm().currentUserId, account->userId);
  EXPECT_EQ(pm().currentUuid, account->uuid);
  EXPECT_TRUE(pm().currentToken.empty());
  EXPECT_TRUE(h->LogContains("恢复持久化身份: UserId=" + id));
  // After the restart there is a stored identity but no token, so EnsureToken can go straight to
  // the login.
  ASSERT_TRUE(RunToEnd(pm().EnsureToken()));
  EXPECT_FALSE(pm().currentToken.empty());
  // A different token shows that it came from a new login and was not restored from storage.
  EXPECT_NE(pm().currentToken, token);
  // The counts span both runs of the app: one registration in all, and two logins, the explicit
  // one above and the one made by EnsureToken.
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kRegisterDevice), 1u);
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), 2u);
  EXPECT_TRUE(h->LogContains("[EnsureToken] 尝试自动登录: UserId=" + id));
  EXPECT_TRUE(h->LogContains("[EnsureToken] 自动登录成功，Token已就绪"));
  ExpectNoSecretsLogged();
}

TEST_F(GatewayOperationsTest, ConcurrentEnsureTokenCallsShareOneRegistrationAndLogin) {
  // Both start before either request has left.
  ASSERT_TRUE(RunToEnd([](ProtobuffManager& pm) -> engine::Routine {
    engine::RoutineHandle first = pm.StartRoutine(pm.EnsureToken());
    engine::RoutineHandle second = pm.StartRoutine(pm.EnsureToken());
    // WhenAll resumes only when both handles have finished, so the counts below are taken with no
    // login still pending.
    co_await engine::WhenAll(first, second);
  }(pm())));
  EXPECT_FALSE(pm().currentToken.empty());
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kRegisterDevice), 1u);
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), 1u);
  // Asks the back end directly, so a second login would show here even if the client kept only one
  // of the tokens.
  EXPECT_EQ(gateway.backend().TokensIssued(), 1u);
  // The second caller joins the login already under way and logs nothing of its own, so each
  // message appears exactly once.
  EXPECT_EQ(LogCount("[EnsureToken] 当前Token缺失，尝试自动登录..."), 1);
  EXPECT_EQ(LogCount("[EnsureToken] 无持久化ID，开始设备注册..."), 1);

  // With a token held nothing is sent and nothing logged.
  const std::size_t requests = gateway.RequestCount();
  const std::size_t lines = engine::Log::Recent().size();
  ASSERT_TRUE(RunToEnd(pm().EnsureToken()));
  EXPECT_EQ(gateway.RequestCount(), requests);
  EXPECT_EQ(engine::Log::Recent().size(), lines);
  ExpectNoSecretsLogged();
}

// Starts logged in so that there is an identity and a token to damage. Each failed operation must
// then report its error and leave the fields in memory and the stored values as they were.
TEST_F(GatewayOperationsTest, FailedRegisterOrLoginReportsAnErrorAndChangesNothing) {
  LogIn();
  const std::uint64_t userId = pm().currentUserId;
  const std::string uuid = pm().currentUuid;
  const std::string token = pm().currentToken;
  const std::string deviceId = ManagerUtils::GenerateUniqueDeviceId();

  api::down_msg failedRegister;
  failedRegister.mutable_register_device_reply()->set_result(api::fail);
  // The failed reply carries an identity on purpose. If the client stored it before looking at the
  // result, currentUserId would turn into 99 and the comparison in the loop would catch it.
  failedRegister.mutable_register_device_reply()->set_user_id(99);
  failedRegister.mutable_register_device_reply()->set_uuid("other");
  api::down_msg failedLogin;
  failedLogin.mutable_login_device_reply()->set_result(api::fail);

  struct Case {
    const char* what;
    std::function<engine::Routine(ProtobuffManager&, ProtobuffManager::ErrorCallback)> call;
    std::optional<LoopbackGateway::Reply> script;  // else the back end answers
    // Read only when script is set; in the row that lets the back end answer, it has no effect.
    api::up_msg::DataCase scriptedCase;
    std::string errorStart;
  };
  auto reg = [deviceId](ProtobuffManager& pm, ProtobuffManager::ErrorCallback e) {
    return pm.RegisterDevice(deviceId, {}, std::move(e));
  };
  // Builds a login call for the given uuid. The user id is read from the client when the call is
  // made, which works for every row because no row may change it.
  auto loginAs = [deviceId](std::string uuid) {
    return [deviceId, uuid](ProtobuffManager& pm, ProtobuffManager::ErrorCallback e) {
      return pm.LoginDevice(pm.currentUserId, uuid, deviceId, {}, std::move(e));
    };
  };
  // The rows fail at different depths: a reply whose result is fail, an HTTP status that never
  // reaches parsing, and a well-formed reply of the wrong type. The expected start of the error
  // text tells these apart.
  const std::vector<Case> cases = {
      {"register answered with fail", reg, LoopbackGateway::Reply::Answer(failedRegister),
       api::up_msg::kRegisterDevice, "服务器返回失败(register_device_reply)"},
      {"login with an identity the server does not know", loginAs("not-my-uuid"), std::nullopt,
       api::up_msg::kLoginDevice, "服务器返回失败(login_device_reply)"},
      {"login answered with fail and no token", loginAs(uuid),
       LoopbackGateway::Reply::Answer(failedLogin), api::up_msg::kLoginDevice,
       "服务器返回失败(login_device_reply)"},
      {"login answered with 500", loginAs(uuid), LoopbackGateway::Reply::Status(500),
       api::up_msg::kLoginDevice, "❌ 请求失败（网络/HTTP层）"},
      {"login answered with another case", loginAs(uuid), LoopbackGateway::Reply::WrongCase(),
       api::up_msg::kLoginDevice, "返回数据类型不匹配或为空(login_device_reply)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Times(1) limits the scripted reply to this row's single request, so that it does not answer
    // a later row. The reply is copied first because the table is const.
    if (c.script) gateway.Script(c.scriptedCase, LoopbackGateway::Reply(*c.script).Times(1));
    // Shared ownership lets the callback's copy and this loop look at the same optional, however
    // long the routine keeps the callback.
    auto error = std::make_shared<std::optional<std::string>>();
    ASSERT_TRUE(RunToEnd(c.call(pm(), [error](const std::string& e) { *error = e; })));
    // Must stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(error->has_value());
    EXPECT_TRUE((*error)->starts_with(c.errorStart)) << **error;
    EXPECT_EQ(pm().currentUserId, userId);
    EXPECT_EQ(pm().currentUuid, uuid);
    EXPECT_EQ(pm().currentToken, token);
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserId"), std::to_string(userId));
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserUuid"), uuid);
  }
  ExpectNoSecretsLogged();
}

TEST_F(GatewayOperationsTest, OperationsThatNeedATokenLogInFirstOrRefuse) {
  // Logout without a token sends nothing.
  Outcome<api::logout_reply> early;
  // Logout is the exception among these operations: without a token it reports an error at once
  // instead of logging in first.
  ASSERT_TRUE(RunToEnd(pm().Logout(early.onSuccess(), early.onError())));
  EXPECT_EQ(early.error, "当前无Token，无需登出");
  EXPECT_EQ(gateway.RequestCount(), 0u);

  // Refresh without a token registers, logs in, then refreshes with that token.
  Outcome<api::refresh_reply> refresh;
  ASSERT_TRUE(RunToEnd(pm().RefreshToken(refresh.onSuccess(), refresh.onError())));
  ASSERT_TRUE(refresh.reply) << refresh.error.value_or("");
  auto requests = gateway.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].up.data_case(), api::up_msg::kRegisterDevice);
  EXPECT_EQ(requests[1].up.data_case(), api::up_msg::kLoginDevice);
  // The length 2 is given explicitly because the text holds a zero byte, where a string built from
  // the bare literal would end. In protobuf encoding this is a tag followed by length zero, an
  // empty message.
  EXPECT_EQ(requests[2].body, std::string("\x6A\x00", 2));
  // Must hold for the inequality two lines down to mean anything, since a missing header would
  // also compare as different from the token.
  EXPECT_TRUE(requests[2].Header("jwt-token"));
  EXPECT_EQ(pm().currentToken, refresh.reply->token());
  // The request carried the token from the login, while the client now holds the one from the
  // refresh reply.
  EXPECT_NE(requests[2].Header("jwt-token"), pm().currentToken);

  // The profile lives in memory; the stored identity keeps its value.
  const std::string storedId = engine::PlayerPrefs::GetString("UserId");
  Outcome<api::profile_reply> profile;
  ASSERT_TRUE(RunToEnd(pm().GetProfile(profile.onSuccess(), profile.onError())));
  ASSERT_TRUE(profile.reply) << profile.error.value_or("");
  EXPECT_EQ(pm().currentNickname, "player" + storedId);
  EXPECT_EQ(pm().currentStatus, 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserId"), storedId);

  Outcome<api::logout_reply> logout;
  ASSERT_TRUE(RunToEnd(pm().Logout(logout.onSuccess(), logout.onError())));
  ASSERT_TRUE(logout.reply);
  // Unlike a restart, which drops only the token, a logout also removes the identity, both in
  // memory and in storage.
  EXPECT_TRUE(pm().currentToken.empty());
  EXPECT_EQ(pm().currentUserId, 0u);
  EXPECT_TRUE(pm().currentNickname.empty());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserId"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserUuid"));
  EXPECT_TRUE(h->LogContains("已清空缓存的鉴权与用户信息"));
  ExpectNoSecretsLogged();
}

// The child logged out: the session ends here even when the server's
// reply says the logout failed.
TEST_F(GatewayOperationsTest, ALogoutAnsweredWithFailStillEndsTheSession) {
  // A token must be held first, or Logout would refuse locally and the scripted reply would never
  // be used.
  LogIn();
  api::down_msg refused;
  refused.mutable_logout_reply()->set_result(api::fail);
  gateway.Script(api::up_msg::kLogout, LoopbackGateway::Reply::Answer(refused).Times(1));
  Outcome<api::logout_reply> logout;
  ASSERT_TRUE(RunToEnd(pm().Logout(logout.onSuccess(), logout.onError())));
  // A logout answered with fail still arrives through the success callback, unlike register and
  // login, where the same result goes to the error callback. Callers have to read result() to
  // notice it.
  ASSERT_TRUE(logout.reply) << logout.error.value_or("");
  EXPECT_EQ(logout.reply->result(), api::fail);
  EXPECT_TRUE(pm().currentToken.empty());
  EXPECT_EQ(pm().currentUserId, 0u);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserId"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UserUuid"));
  EXPECT_TRUE(h->LogContains("logout_reply: Result=fail"));
}

TEST_F(GatewayOperationsTest, WhenNoLoginCanBeHadTheCallerHearsThereIsNoToken) {
  api::down_msg noIdentity;
  // The mutable_ call alone selects the reply's case. Without it the message would have no case
  // set and would not count as a register reply at all.
  noIdentity.mutable_register_device_reply();  // success, but user id 0
  gateway.Script(api::up_msg::kRegisterDevice, LoopbackGateway::Reply::Answer(noIdentity));
  Outcome<api::profile_reply> profile;
  ASSERT_TRUE(RunToEnd(pm().GetProfile(profile.onSuccess(), profile.onError())));
  // The caller gets the general text about the missing token; that the automatic login failed
  // appears only in the log, as a warning.
  EXPECT_EQ(profile.error, "当前无Token，请先完成登录");
  // User id 0 does not count as an identity, so the chain stops after registration and neither the
  // login nor the profile request is sent.
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), 0u);
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kProfile), 0u);
  EXPECT_TRUE(
      h->LogContains("[EnsureToken] 自动登录失败，无法获取Token", engine::LogLevel::Warning));
}

}  // namespace
