// The gateway panel's start, its request tests, the fixed sequence, the cache
// and the developer commands. The raw request and its dumps are in
// Auth_TestRaw.cpp.
#include "game/devtools/Auth_Test.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "game/devtools/DevPanelText.h"
#include "game/devtools/PanelButtons.h"
#include "game/net/ManagerUtils.h"
#include "game/net/ProtobuffManager.h"

namespace game::devtools {
namespace {

using net::ProtobuffManager;

// getenv returns null for an unset variable, and building a std::string from null is undefined.
// The empty string stands in, so callers can't tell unset from set but empty.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A value other than success or fail is shown as its number, so an unfamiliar result still reaches
// the log in a form that can be looked up.
std::string ResultName(api::result r) {
  if (r == api::success) return "Success";
  if (r == api::fail) return "Fail";
  return std::to_string(static_cast<int>(r));
}

}  // namespace

// What one request test logs and calls; the course is shared (RunRequestTest).
template <class Reply>
struct Auth_Test::RequestTest {
  // The text fields are views and own nothing. They must point at storage that outlives the
  // routine and its callbacks; the tests assign string literals, which do.
  std::string_view header;
  std::function<bool()> precondition;  // empty: none
  std::string_view warning;
  // Starts the request with the two callbacks and returns the client's routine for RunRequestTest
  // to wait on. It runs after the precondition has passed, so a callable that reads the panel sees
  // the values of that moment.
  std::function<engine::Routine(ProtobuffManager::ReplyCallback<Reply>,
                                ProtobuffManager::ErrorCallback)>
      call;
  std::string_view successLine;
  std::function<std::string(const Reply&)> replyLine;
  // Runs for a success reply, before the test counts as finished, so a following test finds the
  // values in place.
  std::function<void(const Reply&)> cache;
  std::string_view failureLine;
  std::string_view closingLine;
};

// testDeviceId is left empty on purpose: Start fills it only if nobody has set it by then. Without
// the environment variables the phone and password are empty.
Auth_Test::Auth_Test()
    : baseUrl(DevPanelText::DefaultGatewayUrl()),
      testPhone(Env("GAME_TEST_PHONE")),
      testPassword(Env("GAME_TEST_PASSWORD")) {}

void Auth_Test::Start() {
  // An id set before Start is kept; only an empty one is replaced.
  if (testDeviceId.empty()) testDeviceId = net::ManagerUtils::GenerateUniqueDeviceId();
  // The result is compared with the old URL so that the switch is stored and logged only when
  // something changed. This has to come before Initialize, or the client would be given the
  // address from before the switch.
  std::string forced = ProtobuffManager::ForceHttps(baseUrl);
  if (forced != baseUrl) {
    baseUrl = forced;
    LogResult("已将基础URL从 http 切换为 https: " + baseUrl);
  }
  ProtobuffManager::Instance().Initialize(baseUrl);
  InitializeUI();
  LogResult("=== Auth协议接口测试开始（up_msg/down_msg） ===");
  LogResult("统一网关URL: " + baseUrl);
  LogResult("测试设备ID: " + DevPanelText::Mask(testDeviceId));
  LogResult("测试手机号: " + DevPanelText::Mask(testPhone));
  LogResult("=====================================");
  CheckButtonBindings();
}

namespace {

// Each row ties a button member to its two log texts and the test it starts. Binding and the
// binding report both read this table, so a new button needs one new row and can't be missed by
// either. The entries are pointers to members, so the table belongs to no particular panel.
constexpr PanelButton<Auth_Test> kButtons[] = {
    {&Auth_Test::testRegisterDeviceBtn, "设备注册按钮: ", "🔘 设备注册按钮被点击",
     &Auth_Test::TestRegisterDevice},
    {&Auth_Test::testLoginDeviceBtn, "设备登录按钮: ", "🔘 设备登录按钮被点击",
     &Auth_Test::TestLoginDevice},
    {&Auth_Test::testLoginPhoneBtn, "手机登录按钮: ", "🔘 手机登录按钮被点击",
     &Auth_Test::TestLoginPhone},
    {&Auth_Test::testRefreshTokenBtn, "刷新Token按钮: ", "🔘 刷新Token按钮被点击",
     &Auth_Test::TestRefreshToken},
    {&Auth_Test::testGetProfileBtn, "获取用户资料按钮: ", "🔘 获取用户资料按钮被点击",
     &Auth_Test::TestGetProfile},
    {&Auth_Test::testLogoutBtn, "登出按钮: ", "🔘 登出按钮被点击", &Auth_Test::TestLogout},
    {&Auth_Test::testAllBtn, "完整流程测试按钮: ", "🔘 完整流程测试按钮被点击",
     &Auth_Test::TestAllInterfaces},
};

}  // namespace

void Auth_Test::InitializeUI() { BindPanelButtons(this, kButtons); }

void Auth_Test::CheckButtonBindings() { LogPanelBindings(this, kButtons); }

// The test is taken by value because the callers hand over a local and return at once. The copy
// lives in the routine's frame across both waits, where a reference would dangle.
template <class Reply>
engine::Routine Auth_Test::RunRequestTest(RequestTest<Reply> test) {
  LogResult("\n" + std::string(test.header));
  // A refused test ends here with its warning: no request is sent, and the closing line isn't
  // logged.
  if (test.precondition && !test.precondition()) {
    LogResult(test.warning);
    co_return;
  }
  // Both callbacks hold a copy of this, and the routine waits on the original, so it relies on the
  // copies sharing one state.
  engine::Completion<void> requestCompleted;
  // The reply may arrive after the panel has gone. The callbacks then still log, which needs no
  // panel, but skip the cache.
  engine::Ref<Auth_Test> self(this);
  auto onSuccess = [self, test, requestCompleted](const Reply& reply) {
    LogResult(test.successLine);
    LogResult(test.replyLine(reply));
    if (self) test.cache(reply);
    // Resolving comes last. Done earlier, it could let the routine go on to the next step before
    // the cache is filled, and that step's precondition would read old values.
    requestCompleted.Resolve();
  };
  auto onError = [test, requestCompleted](const std::string& error) {
    LogResult(test.failureLine);
    LogResult("详细错误信息:");
    LogDetailedError(error);
    // A failed request must resolve too, or the routine would wait forever and a running sequence
    // would stop at this step.
    requestCompleted.Resolve();
  };
  // Two waits, because the end of the client's routine and the arrival of the callback are
  // separate events. The closing line is logged only after both, in whichever order they come.
  co_await test.call(onSuccess, onError);
  co_await requestCompleted;
  LogResult(std::string(test.closingLine) + "\n");
}

namespace {

// A template because the device and phone login replies are unrelated types with the same
// accessors. Uuid and token go through masking; the user id, expiry and proxy URL are printed as
// they are.
template <class Login>
std::string LoginLine(const Login& r) {
  return "响应数据: Result=" + ResultName(r.result()) + ", UserId=" + std::to_string(r.user_id()) +
         ", Uuid=" + DevPanelText::Mask(r.uuid()) + ", Token=" + Auth_Test::MaskToken(r.token()) +
         ", ExpireIn=" + std::to_string(r.expire_in()) + ", ProxyUrl=" + r.proxy_url();
}

}  // namespace

// Has no precondition, so it can open a sequence. Its reply supplies the user id and uuid that
// TestLoginDevice asks for.
engine::Routine Auth_Test::TestRegisterDevice() {
  RequestTest<api::register_device_reply> t;
  t.header = "--- 测试设备注册接口（up_msg） ---";
  // Copied now, so the request carries the id the test was created with, even if
  // RegenerateDeviceId runs before the call is made.
  std::string deviceId = testDeviceId;
  t.call = [deviceId](auto onSuccess, auto onError) {
    return ProtobuffManager::Instance().RegisterDevice(deviceId, onSuccess, onError, true);
  };
  t.successLine = "✅ 设备注册成功!";
  t.replyLine = [](const api::register_device_reply& r) {
    return "响应数据: Result=" + ResultName(r.result()) +
           ", UserId=" + std::to_string(r.user_id()) + ", Uuid=" + DevPanelText::Mask(r.uuid());
  };
  t.cache = [self = engine::Ref<Auth_Test>(this)](const api::register_device_reply& r) {
    if (self) self->CacheRegisterResponseFromProto(r);
  };
  t.failureLine = "❌ 设备注册失败!";
  t.closingLine = "--- 设备注册测试完成 ---";
  return RunRequestTest(std::move(t));
}

engine::Routine Auth_Test::TestLoginDevice() {
  RequestTest<api::login_device_reply> t;
  t.header = "--- 测试设备登录接口（up_msg） ---";
  // Both values come from a cached reply, and 0 or an empty string means there is none. After a
  // registration that returned user id 42 and a uuid the test runs; after ClearCache it stops at
  // the warning again.
  t.precondition = [this] { return currentUserId != 0 && !currentUuid.empty(); };
  t.warning = "⚠️ 请先执行设备注册测试";
  t.call = [self = engine::Ref<Auth_Test>(this)](auto onSuccess, auto onError) {
    return ProtobuffManager::Instance().LoginDevice(self->currentUserId, self->currentUuid,
                                                    self->testDeviceId, onSuccess, onError, true);
  };
  t.successLine = "✅ 设备登录成功!";
  t.replyLine = [](const api::login_device_reply& r) { return LoginLine(r); };
  t.cache = [self = engine::Ref<Auth_Test>(this)](const api::login_device_reply& r) {
    if (self) self->CacheLoginResponseFromProto(r);
  };
  t.failureLine = "❌ 设备登录失败!";
  t.closingLine = "--- 设备登录测试完成 ---";
  return RunRequestTest(std::move(t));
}

// Needs no earlier registration, since it sends the phone, password, uniqid and device id from the
// settings. A success overwrites the cached user id and uuid with those of the phone account.
engine::Routine Auth_Test::TestLoginPhone() {
  RequestTest<api::login_phone_reply> t;
  t.header = "--- 测试手机登录接口（up_msg） ---";
  t.call = [self = engine::Ref<Auth_Test>(this)](auto onSuccess, auto onError) {
    return ProtobuffManager::Instance().LoginPhone(self->testPhone, self->testPassword,
                                                   self->testUniqid, self->testDeviceId,
                                                   onSuccess, onError, true);
  };
  t.successLine = "✅ 手机登录成功!";
  t.replyLine = [](const api::login_phone_reply& r) { return LoginLine(r); };
  t.cache = [self = engine::Ref<Auth_Test>(this)](const api::login_phone_reply& r) {
    if (self) self->CacheLoginResponseFromProto(r);
  };
  t.failureLine = "❌ 手机登录失败!";
  t.closingLine = "--- 手机登录测试完成 ---";
  return RunRequestTest(std::move(t));
}

engine::Routine Auth_Test::TestRefreshToken() {
  RequestTest<api::refresh_reply> t;
  t.header = "--- 测试刷新Token接口（up_msg） ---";
  // The cached token only decides whether the test may run. The call below passes no token, so the
  // client works with what it holds itself.
  t.precondition = [this] { return !currentToken.empty(); };
  t.warning = "⚠️ 请先执行登录测试";
  t.call = [](auto onSuccess, auto onError) {
    return ProtobuffManager::Instance().RefreshToken(onSuccess, onError, true);
  };
  t.successLine = "✅ Token刷新成功!";
  t.replyLine = [](const api::refresh_reply& r) {
    return "响应数据: Result=" + ResultName(r.result()) + ", Token=" + MaskToken(r.token()) +
           ", ExpireIn=" + std::to_string(r.expire_in()) + ", ProxyUrl=" + r.proxy_url();
  };
  t.cache = [self = engine::Ref<Auth_Test>(this)](const api::refresh_reply& r) {
    if (self) self->CacheRefreshResponseFromProto(r);
  };
  t.failureLine = "❌ Token刷新失败!";
  t.closingLine = "--- Token刷新测试完成 ---";
  return RunRequestTest(std::move(t));
}

// Uses the same token gate as the refresh test. The phone and nickname are masked in the reply
// line, while status and creation time are readable.
engine::Routine Auth_Test::TestGetProfile() {
  RequestTest<api::profile_reply> t;
  t.header = "--- 测试获取用户资料接口（up_msg） ---";
  t.precondition = [this] { return !currentToken.empty(); };
  t.warning = "⚠️ 请先执行登录测试";
  t.call = [](auto onSuccess, auto onError) {
    return ProtobuffManager::Instance().GetProfile(onSuccess, onError, true);
  };
  t.successLine = "✅ 获取用户资料成功!";
  t.replyLine = [](const api::profile_reply& r) {
    return "响应数据: Result=" + ResultName(r.result()) +
           ", UserId=" + std::to_string(r.user_id()) + ", Phone=" + DevPanelText::Mask(r.phone()) +
           ", Nickname=" + DevPanelText::Mask(r.nickname()) +
           ", Status=" + std::to_string(r.status()) + ", CreateAt=" + r.create_at();
  };
  t.cache = [self = engine::Ref<Auth_Test>(this)](const api::profile_reply& r) {
    if (self) self->CacheProfileResponseFromProto(r);
  };
  t.failureLine = "❌ 获取用户资料失败!";
  t.closingLine = "--- 获取用户资料测试完成 ---";
  return RunRequestTest(std::move(t));
}

engine::Routine Auth_Test::TestLogout() {
  RequestTest<api::logout_reply> t;
  t.header = "--- 测试登出接口（up_msg） ---";
  t.precondition = [this] { return !currentToken.empty(); };
  t.warning = "⚠️ 请先执行登录测试";
  t.call = [](auto onSuccess, auto onError) {
    return ProtobuffManager::Instance().Logout(onSuccess, onError, true);
  };
  t.successLine = "✅ 登出成功!";
  t.replyLine = [](const api::logout_reply& r) { return "响应数据: Result=" + ResultName(r.result()); };
  // The reply's content isn't needed: a success empties the panel's cache, so the tests that need
  // a token warn until the next login. After an error the cache stays, and logout can be tried
  // again.
  t.cache = [self = engine::Ref<Auth_Test>(this)](const api::logout_reply&) {
    if (self) self->ClearCache();
  };
  t.failureLine = "❌ 登出失败!";
  t.closingLine = "--- 登出测试完成 ---";
  return RunRequestTest(std::move(t));
}

engine::Routine Auth_Test::TestAllInterfaces() {
  LogResult("\n=== 开始完整流程测试 ===");
  // The order carries the data: registration gives the user id and uuid for the login, and the
  // login gives the token the later steps check for. The profile is fetched twice, the second time
  // after the refresh. Logout must be last because it empties the cache. A failed step doesn't end
  // the loop; if the cache was empty and registration fails, the other five steps each log their
  // warning.
  engine::Routine (Auth_Test::*const steps[])() = {
      &Auth_Test::TestRegisterDevice, &Auth_Test::TestLoginDevice, &Auth_Test::TestGetProfile,
      &Auth_Test::TestRefreshToken,   &Auth_Test::TestGetProfile,  &Auth_Test::TestLogout,
  };
  bool first = true;
  for (auto step : steps) {
    // Pauses only between steps: six steps make five waits of one second.
    if (!first) co_await engine::WaitForSeconds{1};
    first = false;
    co_await (this->*step)();
  }
  LogResult("=== 完整流程测试完成 ===");
}

// ---- cache ----

void Auth_Test::CacheRegisterResponseFromProto(const api::register_device_reply& r) {
  // Only the identity is replaced. A token cached by an earlier login stays, so the token gates
  // remain open.
  currentUserId = r.user_id();
  currentUuid = r.uuid();
  LogResult("💾 缓存设备注册数据: UserId=" + std::to_string(currentUserId) +
            ", Uuid=" + DevPanelText::Mask(currentUuid));
}

// Writes the five fields that both login replies share and leaves the profile fields alone; those
// change only with a profile reply or ClearCache. The log mentions the token without printing it.
template <class Reply>
void Auth_Test::CacheLogin(const Reply& r) {
  currentUserId = r.user_id();
  currentUuid = r.uuid();
  currentToken = r.token();
  currentExpireIn = r.expire_in();
  currentProxyUrl = r.proxy_url();
  LogResult("💾 缓存登录数据: UserId=" + std::to_string(currentUserId) +
            ", Uuid=" + DevPanelText::Mask(currentUuid) +
            ", Token已设置, ExpireIn=" + std::to_string(currentExpireIn));
}

// The template is defined only in this source file, so these two overloads are how other files
// reach it.
void Auth_Test::CacheLoginResponseFromProto(const api::login_device_reply& r) { CacheLogin(r); }
void Auth_Test::CacheLoginResponseFromProto(const api::login_phone_reply& r) { CacheLogin(r); }

void Auth_Test::CacheProfileResponseFromProto(const api::profile_reply& r) {
  // The profile reply also carries the user id, which overwrites the one from registration or
  // login. Token, uuid and expiry are untouched.
  currentUserId = r.user_id();
  currentPhone = r.phone();
  currentNickname = r.nickname();
  currentStatus = r.status();
  currentCreateAt = r.create_at();
  LogResult("💾 缓存用户资料: UserId=" + std::to_string(currentUserId) +
            ", Phone=" + DevPanelText::Mask(currentPhone) +
            ", Nickname=" + DevPanelText::Mask(currentNickname) +
            ", Status=" + std::to_string(currentStatus));
}

void Auth_Test::CacheRefreshResponseFromProto(const api::refresh_reply& r) {
  // A refresh reply names no user, so the cached user id and uuid stay valid for the new token.
  currentToken = r.token();
  currentExpireIn = r.expire_in();
  currentProxyUrl = r.proxy_url();
  LogResult("💾 缓存Token刷新数据: Token已更新, ExpireIn=" + std::to_string(currentExpireIn));
}

// Resets every current* field to its initial value, which closes the preconditions again. A field
// added to the cache needs a line here, or it would survive a logout. Settings such as
// testDeviceId are kept, and the client isn't told.
void Auth_Test::ClearCache() {
  currentUserId = 0;
  currentUuid.clear();
  currentToken.clear();
  currentExpireIn = 0;
  currentProxyUrl.clear();
  currentPhone.clear();
  currentNickname.clear();
  currentStatus = 0;
  currentCreateAt.clear();
  LogResult("🗑️ 已清空所有缓存数据");
}

void Auth_Test::ShowCachedData() {
  LogResult("\n--- 当前缓存数据 ---");
  LogResult("用户ID: " + std::to_string(currentUserId));
  LogResult("UUID: " + DevPanelText::Mask(currentUuid));
  // The token is reported only as set or not set, not even in masked form.
  LogResult(std::string("Token: ") + (currentToken.empty() ? "未设置" : "已设置"));
  LogResult("Token过期时间: " + std::to_string(currentExpireIn) + "秒");
  LogResult("代理URL: " + currentProxyUrl);
  LogResult("手机号: " + DevPanelText::Mask(currentPhone));
  LogResult("昵称: " + DevPanelText::Mask(currentNickname));
  LogResult("状态: " + std::to_string(currentStatus));
  LogResult("创建时间: " + currentCreateAt);
  LogResult("--- 缓存数据结束 ---\n");
}

void Auth_Test::CheckCacheStatus() {
  LogResult("\n--- 缓存状态检查 ---");
  LogResult("是否有用户ID: " + DevPanelText::YesNo(currentUserId != 0));
  LogResult("是否有UUID: " + DevPanelText::YesNo(!currentUuid.empty()));
  LogResult("是否有Token: " + DevPanelText::YesNo(!currentToken.empty()));
  // The phone stands for the whole profile, since only a profile reply fills it.
  LogResult("是否有用户资料: " + DevPanelText::YesNo(!currentPhone.empty()));
  LogResult("Token过期时间: " + std::to_string(currentExpireIn) + "秒");
  LogResult("--- 缓存状态检查完成 ---\n");
}

void Auth_Test::ClearResults() {
  ClearCache();
  LogResult("测试结果已清空");
}

// ---- device id ----

std::string Auth_Test::GenerateUniqueDeviceId() { return net::ManagerUtils::GenerateUniqueDeviceId(); }

std::string Auth_Test::ComputeSHA256Hash(std::string_view text) {
  return net::ManagerUtils::ComputeSHA256Hash(std::string(text));
}

// An id generated here is returned but not stored; testDeviceId stays empty until Start or
// RegenerateDeviceId sets it.
std::string Auth_Test::GetCurrentDeviceId() {
  return testDeviceId.empty() ? GenerateUniqueDeviceId() : testDeviceId;
}

// The cached user id and uuid are kept, so a device login sends them together with the new id
// until another registration replaces them.
void Auth_Test::RegenerateDeviceId() {
  testDeviceId = GenerateUniqueDeviceId();
  LogResult("🔄 重新生成设备ID: " + DevPanelText::Mask(testDeviceId));
}

// ---- developer commands ----

bool Auth_Test::RunCommand(std::string_view label) {
  // Tests are routines and have to be handed to StartRoutine, while the cache and id commands
  // below run at once. An empty line means no announcement, for a test whose own header is enough.
  auto start = [this](std::string_view line, engine::Routine (Auth_Test::*test)()) {
    if (!line.empty()) LogResult(line);
    StartRoutine((this->*test)());
  };
  // Labels must match exactly. A true result means the label was known, not that the test passed:
  // a started test may still be waiting for its reply.
  if (label == "测试设备注册") start("🔧 手动触发设备注册测试", &Auth_Test::TestRegisterDevice);
  else if (label == "测试手机登录") start("🔧 手动触发手机登录测试", &Auth_Test::TestLoginPhone);
  else if (label == "测试完整流程") start("🔧 手动触发完整流程测试", &Auth_Test::TestAllInterfaces);
  else if (label == "测试服务器响应格式") start("", &Auth_Test::TestServerResponse);
  else if (label == "重新生成设备ID") RegenerateDeviceId();
  else if (label == "显示缓存数据") ShowCachedData();
  else if (label == "清空缓存数据") ClearCache();
  else if (label == "检查缓存状态") CheckCacheStatus();
  else return false;
  return true;
}

}  // namespace game::devtools
