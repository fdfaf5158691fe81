// The gateway client's operations: the account calls, the automatic login,
// the progress calls and the quiz calls, all built on SendUpMsg. What they
// take into the session is GatewaySession's.
#include "game/net/ProtobuffManager.h"

#include "engine/core/Strings.h"
#include "game/net/ManagerUtils.h"

#include <utility>

namespace game::net {

namespace {

// The account lines name the result as the schema does ("success", "fail").
std::string SchemaResult(api::result r) {
  // api::result_Name gives an empty string for a number the schema does not list, so such a result
  // is logged as its number rather than as a blank.
  const std::string& name = api::result_Name(r);
  return name.empty() ? std::to_string(static_cast<int>(r)) : name;
}

// The progress lines capitalise it ("Success", "Fail").
std::string ResultName(api::result r) { return ProtobuffManager::GeneratedName(SchemaResult(r)); }

// std::to_string would print a bool as 1 or 0; the reply lines spell it out.
std::string Bool(bool b) { return b ? "True" : "False"; }

// Builds the tail of a progress reply line, leading comma included, so that it can be appended to
// the fields before it. A null snapshot with "UnlockedMaps" gives ", UnlockedMaps=0, Levels=0",
// the same text as a snapshot that is present but empty.
template <class Snapshot>
std::string SnapshotCounts(const Snapshot* snapshot, std::string_view mapsName) {
  int maps = snapshot ? snapshot->unlocked_map_ids_size() : 0;
  int levels = snapshot ? snapshot->levels_size() : 0;
  return ", " + std::string(mapsName) + "=" + std::to_string(maps) +
         ", Levels=" + std::to_string(levels);
}

// Only zero is replaced and there is no upper bound: 0 becomes 10, while 500 goes out as 500.
std::uint32_t PageSize(std::uint32_t size) { return size ? size : 10; }
std::uint32_t PageNumber(std::uint32_t number) { return number ? number : 1; }

// Callers may leave onError empty, and calling an empty std::function throws, so the text is
// dropped in that case.
void Report(const ProtobuffManager::ErrorCallback& onError, std::string_view text) {
  if (onError) onError(std::string(text));
}

}  // namespace

// What one operation does besides the shared steps of Run.
template <class Reply>
struct ProtobuffManager::Call {
  // Makes Run wait for EnsureToken before anything else. That wait can end without a token, so a
  // call that cannot do without one sets noTokenText as well.
  bool ensureToken = false;
  // A view, not a copy: it must point at text that outlives the routine, such as a literal or one
  // of the class constants.
  std::string_view noTokenText;  // when not empty, a call without a token ends with it
  // When false, the token passed to SendUpMsg is empty, and failureRejectsToken then has no effect
  // because there is no sent token to reject.
  bool sendsToken = false;
  // May be left empty. It is asked after the token check, so a call that both ensures a token and
  // is refused has already gone through the login.
  std::function<std::string()> refuse;  // an error text stops the call before it sends
  // Required, as is describe: Run calls both without testing them. It runs once per call, after
  // the token and refusal checks have passed.
  std::function<api::up_msg()> build;
  std::function<std::string(const Reply&)> describe;  // the reply line
  // Writes an accepted reply into the session. It may be left empty, and it is skipped when the
  // client was destroyed before the reply came.
  std::function<void(ProtobuffManager&, const Reply&)> take;
  std::function<std::string(const Reply&)> incomplete;  // an error text for a reply that lacks what is needed
  // Drops the session's token, but only if it is still the one this call sent. The next
  // EnsureToken then logs in again.
  bool failureRejectsToken = false;  // a failed reply means the token sent is no good
  std::string_view tokenRejectedText = "服务器拒绝续期当前Token";
  // Tested before failureToSuccess: a failed reply then goes the whole way of a good one, through
  // incomplete and take to onSuccess.
  bool passesFailure = false;        // the caller judges the result itself
  // Hands the failed reply to onSuccess but returns before incomplete and take, so nothing in the
  // reply reaches the session.
  bool failureToSuccess = false;     // a failed reply is shown, never taken

  // Quiz calls need a token and leave the reply's result to the caller.
  static Call Quiz() {
    // take, incomplete and refuse stay empty, so a quiz reply changes nothing in the session. The
    // caller still has to set build and describe.
    Call call;
    call.ensureToken = true;
    call.noTokenText = kNoTokenText;
    call.sendsToken = true;
    call.passesFailure = true;
    return call;
  }
};

// The path shared by the operations: get a token if asked, check, build, send, then judge the
// reply in the handler. It is static and holds a Ref instead of `this`, because the client can be
// destroyed while the routine is suspended; the Ref then reads as null and can be tested. If the
// client is already gone before sending, the routine ends without calling either callback.
template <class Reply>
engine::Routine ProtobuffManager::Run(engine::Ref<ProtobuffManager> self, Call<Reply> call,
                                      ReplyCallback<Reply> onSuccess, ErrorCallback onError) {
  if (call.ensureToken) {
    if (!self) co_return;
    // Returns when the login attempt has ended, whether or not it brought a token; the noTokenText
    // check below tells the two apart.
    co_await self->EnsureToken();
  }
  // Fetched again after the wait, since the client may have gone meanwhile. From here to SendUpMsg
  // nothing suspends, so the raw pointer stays valid for those lines.
  ProtobuffManager* pm = self.Get();
  if (!pm) co_return;
  // Needed here even after EnsureToken: the address may have changed during the wait, and calls
  // that skip EnsureToken, such as Logout, have had no such check yet.
  pm->DropTokenIfHostChanged();
  if (!call.noTokenText.empty() && pm->currentToken.empty()) {
    Report(onError, call.noTokenText);
    co_return;
  }
  // Ends the call before a request is built, so a refused call sends no message of its own.
  if (call.refuse) {
    if (std::string refusal = call.refuse(); !refusal.empty()) {
      Report(onError, refusal);
      co_return;
    }
  }
  api::up_msg up = call.build();
  // A copy of the token as sent. The handler compares it with the session's token later, when the
  // session may already hold a different one.
  std::string token = call.sendsToken ? pm->currentToken : std::string();
  // Fixed for the whole exchange, so that a token from the reply is credited to the address that
  // was asked, even if baseUrl changes while the request is under way.
  std::string url = pm->baseUrl;

  // ExpectReply lets only a reply of type Reply through to this lambda; another case goes to
  // onError as a mismatch. The lambda captures the Ref rather than pm because it runs after a
  // suspension, and copies of token and url because the originals are moved into SendUpMsg below.
  auto handler = ExpectReply<Reply>(
      [self, call, token, url, onSuccess, onError](const Reply& reply) {
        // Logged before the result is judged, so failed and incomplete replies leave their line
        // too.
        GatewayLog::Info(call.describe(reply));
        // May be null by now. The session steps are then skipped, but the caller still gets its
        // callback.
        ProtobuffManager* client = self.Get();
        if (reply.result() == api::fail && !call.passesFailure) {
          // A late refusal must not discard a newer token. If token A was sent and the session got
          // token B while waiting, a failed reply speaks of A and B stays. This step comes before
          // the failureToSuccess branch, so a rejected token is dropped even when the caller asked
          // to see failed replies.
          if (client && call.failureRejectsToken && !token.empty() && client->currentToken == token)
            client->DropToken(call.tokenRejectedText);
          if (call.failureToSuccess) {
            if (onSuccess) onSuccess(reply);
            return;
          }
          // The caller gets a text naming the reply type, not the reply itself.
          Report(onError, ReplyFailedText(Reply::descriptor()->name()));
          return;
        }
        // Must come before take, so that a reply lacking what is needed never overwrites what the
        // session holds.
        if (call.incomplete) {
          if (std::string missing = call.incomplete(reply); !missing.empty()) {
            GatewayLog::Error(missing);
            Report(onError, missing);
            return;
          }
        }
        if (client && call.take) {
          // Comparing before and after shows whether take changed the token, without each
          // operation having to say so. GetProfile and the like pass through here as well, and a
          // token that stays the same keeps its recorded issuer.
          std::string before = client->currentToken;
          call.take(*client, reply);
          if (client->currentToken != before) client->IssuedBy(url);
        }
        // Runs last, so a callback that reads the session or starts another call sees the new
        // token and identity.
        if (onSuccess) onSuccess(reply);
      },
      onError);
  // onError goes in twice: inside the handler for a mismatched, failed or incomplete reply, and
  // here for errors of the exchange itself.
  co_await pm->SendUpMsg(std::move(url), std::move(up), std::move(token), std::move(handler),
                         onError);
}

// ---- account ----

engine::Routine ProtobuffManager::RegisterDevice(
    std::string deviceId, ReplyCallback<api::register_device_reply> onSuccess,
    ErrorCallback onError, bool passFailedReply) {
  // Must not set ensureToken: AutoLogin awaits this operation, so waiting for a token here would
  // wait for the very login that is running it, and neither would end.
  Call<api::register_device_reply> call;
  call.failureToSuccess = passFailedReply;
  // The id is moved into the lambda, so the request does not depend on the caller's string still
  // existing when the routine runs.
  call.build = [deviceId = std::move(deviceId)] {
    api::up_msg up;
    up.mutable_register_device()->set_device_id(deviceId);
    return up;
  };
  call.describe = [](const api::register_device_reply& r) {
    return "register_device_reply: Result=" + SchemaResult(r.result()) +
           ", UserId=" + std::to_string(r.user_id()) + ", Uuid=" + GatewayLog::Mask(r.uuid());
  };
  // A registration is its identity: without one there is nothing to log in with.
  call.incomplete = [](const api::register_device_reply& r) {
    // Either half is enough to be accepted: user id 42 with an empty uuid passes, as does id 0
    // with a uuid. Id 0 together with an empty uuid is refused, and the session stays as it was.
    return r.user_id() == 0 && r.uuid().empty() ? std::string(kNoIdentityText) : std::string();
  };
  // Caches first and logs second, so the line shows the identity the session holds after the
  // update rather than the reply's fields.
  call.take = [](ProtobuffManager& pm, const api::register_device_reply& r) {
    pm.CacheRegisterResponseFromProto(r);
    GatewayLog::Info("设备注册成功并持久化: UserId=" + std::to_string(pm.currentUserId) +
                     ", Uuid=" + GatewayLog::Mask(pm.currentUuid));
  };
  // The Ref is made now, while `this` is known to exist; if the client goes before the routine
  // first runs, Run finds it null and ends.
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::LoginDevice(std::uint64_t userId, std::string uuid,
                                              std::string deviceId,
                                              ReplyCallback<api::login_device_reply> onSuccess,
                                              ErrorCallback onError, bool passFailedReply) {
  // No ensureToken and no token sent, for the same reason as in RegisterDevice: this is the second
  // half of the automatic login.
  Call<api::login_device_reply> call;
  call.failureToSuccess = passFailedReply;
  call.build = [userId, uuid = std::move(uuid), deviceId = std::move(deviceId)] {
    api::up_msg up;
    auto* login = up.mutable_login_device();
    login->set_user_id(userId);
    login->set_uuid(uuid);
    login->set_device_id(deviceId);
    return up;
  };
  // The token itself is kept out of the log: only GatewayLog::TokenLen of it is written, and the
  // uuid goes through Mask.
  call.describe = [](const api::login_device_reply& r) {
    return "login_device_reply: Result=" + SchemaResult(r.result()) +
           ", UserId=" + std::to_string(r.user_id()) + ", Uuid=" + GatewayLog::Mask(r.uuid()) +
           ", TokenLen=" + GatewayLog::TokenLen(r.token()) +
           ", ExpireIn=" + std::to_string(r.expire_in()) + ", ProxyUrl=" + r.proxy_url();
  };
  // This is where a device login fills currentToken, the field that AutoLogin and the calls
  // waiting on it look at afterwards.
  call.take = [](ProtobuffManager& pm, const api::login_device_reply& r) {
    pm.CacheLoginResponseFromProto(r);
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::LoginPhone(std::string phone, std::string password,
                                             std::string uniqId, std::string deviceId,
                                             ReplyCallback<api::login_phone_reply> onSuccess,
                                             ErrorCallback onError, bool passFailedReply) {
  // Like the device login, it needs no token beforehand. It does not go through loginFlight_, so
  // EnsureToken callers do not wait for it.
  Call<api::login_phone_reply> call;
  call.failureToSuccess = passFailedReply;
  call.build = [phone = std::move(phone), password = std::move(password),
                uniqId = std::move(uniqId), deviceId = std::move(deviceId)] {
    api::up_msg up;
    auto* login = up.mutable_login_phone();
    login->set_phone(phone);
    login->set_password(password);
    login->set_uniq_id(uniqId);
    login->set_device_id(deviceId);
    return up;
  };
  // Built from the reply alone, so the phone number and password of the request do not appear in
  // this line.
  call.describe = [](const api::login_phone_reply& r) {
    return "login_phone_reply: Result=" + SchemaResult(r.result()) +
           ", UserId=" + std::to_string(r.user_id()) + ", Uuid=" + GatewayLog::Mask(r.uuid()) +
           ", TokenLen=" + GatewayLog::TokenLen(r.token()) +
           ", ExpireIn=" + std::to_string(r.expire_in()) + ", ProxyUrl=" + r.proxy_url();
  };
  call.take = [](ProtobuffManager& pm, const api::login_phone_reply& r) {
    pm.CacheLoginResponseFromProto(r);
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::RefreshToken(ReplyCallback<api::refresh_reply> onSuccess,
                                               ErrorCallback onError, bool passFailedReply) {
  Call<api::refresh_reply> call;
  call.failureToSuccess = passFailedReply;
  // With no token held, this logs in first and then refreshes the token that login has just
  // brought.
  call.ensureToken = true;
  call.noTokenText = kNoTokenText;
  call.sendsToken = true;
  // A refused renewal drops the token that was sent, so the next call that needs one logs in
  // afresh. The default tokenRejectedText is worded for this case.
  call.failureRejectsToken = true;
  call.build = [] {
    api::up_msg up;
    // The refresh message has no fields to set, but the mutable_ call is still needed: it marks
    // the message as present, and without it the up_msg would carry no request.
    up.mutable_refresh();
    return up;
  };
  call.describe = [](const api::refresh_reply& r) {
    return "refresh_reply: Result=" + SchemaResult(r.result()) +
           ", TokenLen=" + GatewayLog::TokenLen(r.token()) +
           ", ExpireIn=" + std::to_string(r.expire_in()) + ", ProxyUrl=" + r.proxy_url();
  };
  call.take = [](ProtobuffManager& pm, const api::refresh_reply& r) {
    pm.CacheRefreshResponseFromProto(r);
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::GetProfile(ReplyCallback<api::profile_reply> onSuccess,
                                             ErrorCallback onError, bool passFailedReply) {
  // failureRejectsToken stays off, so a failed profile reply goes to the caller and leaves the
  // token in place.
  Call<api::profile_reply> call;
  call.failureToSuccess = passFailedReply;
  call.ensureToken = true;
  call.noTokenText = kNoTokenText;
  call.sendsToken = true;
  call.build = [] {
    api::up_msg up;
    // As with refresh, touching the empty message is what selects the request.
    up.mutable_profile();
    return up;
  };
  // Phone and nickname are personal data, so both go through Mask before they reach the log.
  call.describe = [](const api::profile_reply& r) {
    return "profile_reply: Result=" + SchemaResult(r.result()) +
           ", UserId=" + std::to_string(r.user_id()) + ", Phone=" + GatewayLog::Mask(r.phone()) +
           ", Nickname=" + GatewayLog::Mask(r.nickname()) + ", Status=" + std::to_string(r.status()) +
           ", CreateAt=" + r.create_at();
  };
  call.take = [](ProtobuffManager& pm, const api::profile_reply& r) {
    pm.CacheProfileResponseFromProto(r);
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::Logout(ReplyCallback<api::logout_reply> onSuccess,
                                         ErrorCallback onError, bool passFailedReply) {
  Call<api::logout_reply> call;
  call.failureToSuccess = passFailedReply;
  // Takes the place of ensureToken here: logging in merely to log out again would be pointless, so
  // without a token the call ends with this text and sends nothing.
  call.noTokenText = "当前无Token，无需登出";
  call.sendsToken = true;
  call.passesFailure = true;  // the session ends whatever the reply's result
  call.build = [] {
    api::up_msg up;
    up.mutable_logout();
    return up;
  };
  call.describe = [](const api::logout_reply& r) {
    return "logout_reply: Result=" + SchemaResult(r.result());
  };
  // Runs only once a logout_reply has arrived. If the exchange fails or brings another case, the
  // session is kept and the logout can be tried again.
  call.take = [](ProtobuffManager& pm, const api::logout_reply&) { pm.ClearCachedAuth(); };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

// ---- automatic login ----

engine::Routine ProtobuffManager::EnsureToken() {
  // The work is in a static routine holding a Ref, so that it can notice the client's end instead
  // of using a dangling `this`.
  return WaitForToken(engine::Ref<ProtobuffManager>(this));
}

// Three ways through: a token is held and it returns at once, a login is running and it joins that
// one, or it starts a login and waits for it. It reports no outcome; callers look at currentToken
// afterwards.
engine::Routine ProtobuffManager::WaitForToken(engine::Ref<ProtobuffManager> self) {
  ProtobuffManager* pm = self.Get();
  if (!pm) co_return;
  // Has to precede the test below, or a token from another host would count as a login for the
  // present one.
  pm->DropTokenIfHostChanged();
  if (!pm->currentToken.empty()) co_return;
  // A resolved flight only says that the last attempt ended, not that it succeeded. Reaching this
  // line with one means there is no token, so a new attempt starts; after a failed login the next
  // caller therefore tries again.
  if (!pm->loginFlight_ || pm->loginFlight_->IsResolved()) {
    // Stored before the routine starts, so that a caller arriving during the login finds this
    // flight and joins it. For example, three calls made together without a token cause one login,
    // not three.
    pm->loginFlight_ = engine::Completion<void>{};
    // The login belongs to the client, so a caller that stops waiting does not stop it.
    pm->StartRoutine(AutoLogin(self, *pm->loginFlight_));
  }
  // A copy: the flight outlives the client, whose routines end it when it goes.
  engine::Completion<void> flight = *pm->loginFlight_;
  // Nothing of the client is touched after this wait, so no further null check is needed.
  co_await flight;
}

// Finds an identity in the session, then in storage, then by registering, and logs in with it. The
// inner operations get no callbacks: success is read from the session after each one, and their
// errors are not passed to the callers waiting on the flight.
engine::Routine ProtobuffManager::AutoLogin(engine::Ref<ProtobuffManager> self,
                                            engine::Completion<void> flight) {
  // Ends the flight also when the routine is stopped midway.
  struct Done {
    engine::Completion<void> flight;
    // Covers the early co_returns below as well. Without it, a caller waiting in WaitForToken
    // would stay suspended forever.
    ~Done() { flight.Resolve(); }
  } done{flight};

  GatewayLog::Info("[EnsureToken] 当前Token缺失，尝试自动登录...");
  // Storage is tried before registering, so a device that already has an identity keeps using it.
  if (!self->HasIdentity()) self->RestoreIdentity();
  if (!self->HasIdentity()) {
    GatewayLog::Info("[EnsureToken] 无持久化ID，开始设备注册...");
    co_await self->RegisterDevice(ManagerUtils::GenerateUniqueDeviceId());
    // The client may be destroyed during the wait, so self is tested after each one before it is
    // used again.
    if (!self) co_return;
  }
  // A second test rather than an else: a registration that has just succeeded goes on to log in,
  // and one that failed skips the login and ends in the warning below.
  if (self->HasIdentity()) {
    GatewayLog::Info("[EnsureToken] 尝试自动登录: UserId=" + std::to_string(self->currentUserId));
    // The identity is passed by value, so a change to the session during the exchange does not
    // alter the request.
    co_await self->LoginDevice(self->currentUserId, self->currentUuid,
                               ManagerUtils::GenerateUniqueDeviceId());
    if (!self) co_return;
  }
  // The token alone decides success, as no reply is seen here. After a failure, each waiting call
  // finds the token empty and reports its own noTokenText.
  if (!self->currentToken.empty())
    GatewayLog::Info("[EnsureToken] 自动登录成功，Token已就绪");
  else
    GatewayLog::Warning("[EnsureToken] 自动登录失败，无法获取Token");
}

// ---- progress ----

engine::Routine ProtobuffManager::ProgressGetKey(
    ReplyCallback<api::progress_get_key_reply> onSuccess, ErrorCallback onError) {
  Call<api::progress_get_key_reply> call;
  call.ensureToken = true;
  call.noTokenText = kNoTokenText;
  call.sendsToken = true;
  // Asking for the key needs nothing but the token: a refusal is the token's.
  call.failureRejectsToken = true;
  // Names the reply, so the log can tell this drop from a refused renewal, which uses the default
  // text.
  call.tokenRejectedText = "服务器拒绝了当前Token(progress_get_key_reply)";
  call.build = [] {
    api::up_msg up;
    up.mutable_progress_get_key()->set_flag(1);
    return up;
  };
  call.describe = [](const api::progress_get_key_reply& r) {
    return "progress_get_key_reply: Result=" + ResultName(r.result()) +
           ", ServerKey=" + std::to_string(r.server_key());
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::ProgressFetchSnapshot(
    ReplyCallback<api::progress_fetch_reply> onSuccess, ErrorCallback onError) {
  // Unlike ProgressGetKey, a failed reply here does not drop the token; it only goes to onError.
  Call<api::progress_fetch_reply> call;
  call.ensureToken = true;
  call.noTokenText = kNoTokenText;
  call.sendsToken = true;
  call.build = [] {
    api::up_msg up;
    up.mutable_progress_fetch()->set_flag(1);
    return up;
  };
  call.describe = [](const api::progress_fetch_reply& r) {
    return "progress_fetch_reply: Result=" + ResultName(r.result()) +
           ", ServerKey=" + std::to_string(r.server_key()) +
           SnapshotCounts(r.has_snapshot() ? &r.snapshot() : nullptr, "UnlockedMaps");
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::ProgressMergeDelta(
    std::string deltaId, std::uint64_t baseKey, std::optional<api::progress_delta> delta,
    ReplyCallback<api::progress_merge_reply> onSuccess, ErrorCallback onError) {
  Call<api::progress_merge_reply> call;
  call.ensureToken = true;
  call.noTokenText = kNoTokenText;
  call.sendsToken = true;
  // Trim is used for the test alone. An id of blanks is refused, while " d1 " passes and is sent
  // with its blanks. deltaId is copied, not moved, because build below needs it too.
  call.refuse = [deltaId] {
    return engine::Strings::Trim(deltaId).empty() ? std::string("deltaId 不能为空") : std::string();
  };
  // An absent delta is sent as an empty progress_delta, so the field is present in the message
  // either way.
  call.build = [deltaId, baseKey, delta = std::move(delta)] {
    api::up_msg up;
    auto* merge = up.mutable_progress_merge();
    merge->set_delta_id(deltaId);
    merge->set_base_key(baseKey);
    *merge->mutable_delta() = delta.value_or(api::progress_delta{});
    return up;
  };
  // Applied is logged next to Result because the two are separate: a reply that did not fail but
  // has applied false still counts as a success and reaches onSuccess.
  call.describe = [](const api::progress_merge_reply& r) {
    return "progress_merge_reply: Result=" + ResultName(r.result()) +
           ", ServerKey=" + std::to_string(r.server_key()) + ", Applied=" + Bool(r.applied()) +
           SnapshotCounts(r.has_snapshot() ? &r.snapshot() : nullptr, "UnlockedMaps");
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

}  // namespace game::net

// ---- quiz ----

namespace game::net {

engine::Routine ProtobuffManager::QuizGetQuestions(
    api::quiz_game_type gameType, std::optional<std::vector<std::string>> tags,
    api::quiz_question_type qType, std::uint32_t pageSize, std::uint32_t pageNumber,
    ReplyCallback<api::quiz_get_questions_reply> onSuccess, ErrorCallback onError) {
  // Starts from the shared quiz settings, so a failed result also arrives at onSuccess and must be
  // checked there.
  auto call = Call<api::quiz_get_questions_reply>::Quiz();
  call.build = [gameType, tags = std::move(tags), qType, pageSize, pageNumber] {
    api::up_msg up;
    auto* request = up.mutable_quiz_get_questions();
    request->set_game_type(gameType);
    // No list and an empty list make the same request: one without tags.
    if (tags)
      for (const auto& tag : *tags) request->add_tags(tag);
    request->set_q_type(qType);
    // The defaults are applied while building, so a size and number of 0 and 0 go out as 10 and 1.
    request->set_page_size(PageSize(pageSize));
    request->set_page_number(PageNumber(pageNumber));
    return up;
  };
  // QuestionsCount is the number of questions carried by this reply, while TotalCount is the
  // figure the server states.
  call.describe = [](const api::quiz_get_questions_reply& r) {
    return "quiz_get_questions_reply: Result=" + ResultName(r.result()) +
           ", QuestionsCount=" + std::to_string(r.questions_size()) +
           ", TotalCount=" + std::to_string(r.total_count());
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::QuizSubmitAnswer(
    api::quiz_game_type gameType, std::uint32_t questionId, std::optional<std::string> userAnswer,
    std::uint32_t timeMs, std::uint32_t currentTotalScore,
    ReplyCallback<api::quiz_submit_answer_reply> onSuccess, ErrorCallback onError) {
  auto call = Call<api::quiz_submit_answer_reply>::Quiz();
  // An absent answer is sent as an empty string, so the request does not distinguish it from an
  // answer that was given but empty.
  call.build = [gameType, questionId, answer = userAnswer.value_or(""), timeMs, currentTotalScore] {
    api::up_msg up;
    auto* request = up.mutable_quiz_submit_answer();
    request->set_game_type(gameType);
    request->set_question_id(questionId);
    request->set_user_answer(answer);
    request->set_time_ms(timeMs);
    request->set_current_total_score(currentTotalScore);
    return up;
  };
  call.describe = [](const api::quiz_submit_answer_reply& r) {
    return "quiz_submit_answer_reply: Result=" + ResultName(r.result()) +
           ", IsCorrect=" + Bool(r.is_correct()) +
           ", QuestionScore=" + std::to_string(r.question_score()) +
           ", TotalScore=" + std::to_string(r.total_score());
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::QuizSubmitResult(
    api::quiz_game_type gameType, std::optional<std::string> sessionId,
    std::optional<std::vector<api::quiz_answer_item>> answers, std::uint32_t totalScore,
    std::uint32_t totalTimeMs, ReplyCallback<api::quiz_submit_result_reply> onSuccess,
    ErrorCallback onError) {
  auto call = Call<api::quiz_submit_result_reply>::Quiz();
  // A missing session id becomes an empty string and missing answers become an empty list; neither
  // stops the call.
  call.build = [gameType, sessionId = sessionId.value_or(""), answers = std::move(answers),
                totalScore, totalTimeMs] {
    api::up_msg up;
    auto* request = up.mutable_quiz_submit_result();
    request->set_game_type(gameType);
    request->set_session_id(sessionId);
    // The items are copied into the message, since the captured list is const inside this lambda.
    if (answers)
      for (const auto& answer : *answers) *request->add_answers() = answer;
    request->set_total_score(totalScore);
    request->set_total_time_ms(totalTimeMs);
    return up;
  };
  call.describe = [](const api::quiz_submit_result_reply& r) {
    return "quiz_submit_result_reply: Result=" + ResultName(r.result()) +
           ", FinalScore=" + std::to_string(r.final_score());
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine ProtobuffManager::QuizGetHistory(
    api::quiz_game_type gameType, std::uint64_t startTime, std::uint64_t endTime,
    std::uint32_t pageSize, std::uint32_t pageNumber,
    ReplyCallback<api::quiz_get_history_reply> onSuccess, ErrorCallback onError) {
  auto call = Call<api::quiz_get_history_reply>::Quiz();
  // The time range is passed on unchecked: a start later than the end is sent as given, and only
  // the paging values get defaults.
  call.build = [gameType, startTime, endTime, pageSize, pageNumber] {
    api::up_msg up;
    auto* request = up.mutable_quiz_get_history();
    request->set_game_type(gameType);
    request->set_start_time(startTime);
    request->set_end_time(endTime);
    request->set_page_size(PageSize(pageSize));
    request->set_page_number(PageNumber(pageNumber));
    return up;
  };
  // As with the questions, RecordsCount is what this page holds and TotalCount is the server's own
  // figure.
  call.describe = [](const api::quiz_get_history_reply& r) {
    return "quiz_get_history_reply: Result=" + ResultName(r.result()) +
           ", RecordsCount=" + std::to_string(r.records_size()) +
           ", TotalCount=" + std::to_string(r.total_count());
  };
  return Run(engine::Ref<ProtobuffManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

}  // namespace game::net
