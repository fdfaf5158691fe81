#pragma once
// The client of the back end's one gateway endpoint: it holds the session
// (GatewaySession.h: address, identity, login token), and each operation is a
// routine that posts an up_msg and hands the caller the typed reply, or an
// error text. Its log lines and error reports come from GatewayLog.h.
//
//   auto& pm = game::net::ProtobuffManager::Instance();
//   pm.StartRoutine(pm.RegisterDevice(ManagerUtils::GenerateUniqueDeviceId(), onReply, onError));
//   co_await pm.ProgressGetKey([](const api::progress_get_key_reply& r) { /* ... */ });
#include "engine/core/Completion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"
#include "game/net/gateway/GatewayLog.h"
#include "game/net/gateway/GatewaySession.h"
#include "game/net/proto/api.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::net {

class ProtobuffManager : public engine::Behaviour<ProtobuffManager>, public GatewaySession {
 public:
  using SuccessCallback = std::function<void(const api::down_msg&)>;
  using ErrorCallback = std::function<void(const std::string&)>;
  template <class Reply>
  using ReplyCallback = std::function<void(const Reply&)>;

  static constexpr std::string_view kGatewayPath = "/api/index/gateway";
  static constexpr std::string_view kContentType = "application/x-protobuf";
  static constexpr double kDefaultTimeoutSeconds = 30;
  static constexpr std::string_view kNoTokenText = "当前无Token，请先完成登录";
  static constexpr std::string_view kNoIdentityText = "register_device_reply carries no user identity";

  // The one client; made on first use on "__ProtobuffManager", which survives
  // scene changes. Needs a running engine.
  static ProtobuffManager& Instance();

  // A blank address keeps the current one; either way the result is https.
  // A token held for another host is dropped.
  void Initialize(std::optional<std::string> gatewayUrl);

  // Account operations. Each routine captures its arguments when made and
  // builds its request when it first runs; either callback may be empty. A
  // reply whose result is fail changes nothing and goes to onError, or, with
  // passFailedReply (the developer panels show such replies), to onSuccess.
  engine::Routine RegisterDevice(std::string deviceId,
                                 ReplyCallback<api::register_device_reply> onSuccess = {},
                                 ErrorCallback onError = {},
                                 bool passFailedReply = false);
  engine::Routine LoginDevice(std::uint64_t userId, std::string uuid, std::string deviceId,
                              ReplyCallback<api::login_device_reply> onSuccess = {},
                              ErrorCallback onError = {},
                              bool passFailedReply = false);
  engine::Routine LoginPhone(std::string phone, std::string password, std::string uniqId,
                             std::string deviceId,
                             ReplyCallback<api::login_phone_reply> onSuccess = {},
                             ErrorCallback onError = {},
                             bool passFailedReply = false);
  engine::Routine RefreshToken(ReplyCallback<api::refresh_reply> onSuccess = {},
                               ErrorCallback onError = {},
                               bool passFailedReply = false);
  engine::Routine GetProfile(ReplyCallback<api::profile_reply> onSuccess = {},
                             ErrorCallback onError = {},
                             bool passFailedReply = false);
  engine::Routine Logout(ReplyCallback<api::logout_reply> onSuccess = {},
                         ErrorCallback onError = {},
                         bool passFailedReply = false);
  // Logs in when no token is held (registering first when no identity is
  // held or stored). One login at a time: later callers wait for it.
  engine::Routine EnsureToken();

  // Progress operations; each runs EnsureToken first.
  engine::Routine ProgressGetKey(ReplyCallback<api::progress_get_key_reply> onSuccess = {},
                                 ErrorCallback onError = {});
  engine::Routine ProgressFetchSnapshot(ReplyCallback<api::progress_fetch_reply> onSuccess = {},
                                        ErrorCallback onError = {});
  engine::Routine ProgressMergeDelta(std::string deltaId, std::uint64_t baseKey,
                                     std::optional<api::progress_delta> delta,
                                     ReplyCallback<api::progress_merge_reply> onSuccess = {},
                                     ErrorCallback onError = {});

  // The same three as tasks of their answer, for a routine that awaits it:
  //   auto key = co_await pm.ProgressGetKeyReply();
  //   if (!key) Warn(key.error); else Use(key.reply->server_key());
  template <class Reply>
  struct Replied {
    std::optional<Reply> reply;
    std::string error;  // when there is no reply
    explicit operator bool() const { return reply.has_value(); }
  };
  engine::Task<Replied<api::progress_get_key_reply>> ProgressGetKeyReply();
  engine::Task<Replied<api::progress_fetch_reply>> ProgressFetchSnapshotReply();
  engine::Task<Replied<api::progress_merge_reply>> ProgressMergeDeltaReply(
      std::string deltaId, std::uint64_t baseKey, api::progress_delta delta);

  // Quiz operations; each runs EnsureToken first and hands on a reply of the
  // expected case whatever its result: judging the result is QuizManager's.
  // Page size 0 is sent as 10 and page number 0 as 1.
  engine::Routine QuizGetQuestions(api::quiz_game_type gameType,
                                   std::optional<std::vector<std::string>> tags,
                                   api::quiz_question_type qType, std::uint32_t pageSize,
                                   std::uint32_t pageNumber,
                                   ReplyCallback<api::quiz_get_questions_reply> onSuccess = {},
                                   ErrorCallback onError = {});
  engine::Routine QuizSubmitAnswer(api::quiz_game_type gameType, std::uint32_t questionId,
                                   std::optional<std::string> userAnswer, std::uint32_t timeMs,
                                   std::uint32_t currentTotalScore,
                                   ReplyCallback<api::quiz_submit_answer_reply> onSuccess = {},
                                   ErrorCallback onError = {});
  engine::Routine QuizSubmitResult(api::quiz_game_type gameType,
                                   std::optional<std::string> sessionId,
                                   std::optional<std::vector<api::quiz_answer_item>> answers,
                                   std::uint32_t totalScore, std::uint32_t totalTimeMs,
                                   ReplyCallback<api::quiz_submit_result_reply> onSuccess = {},
                                   ErrorCallback onError = {});
  engine::Routine QuizGetHistory(api::quiz_game_type gameType, std::uint64_t startTime,
                                 std::uint64_t endTime, std::uint32_t pageSize,
                                 std::uint32_t pageNumber,
                                 ReplyCallback<api::quiz_get_history_reply> onSuccess = {},
                                 ErrorCallback onError = {});

  // "http://" in any case becomes "https://"; everything else is returned as is.
  static std::string ForceHttps(std::string_view url);
  static std::string GeneratedName(std::string_view schemaName) {
    return GatewayLog::GeneratedName(schemaName);
  }

  // One exchange with the gateway; the routine owns copies of everything given.
  // "jwt-token" goes only with a non-empty token and only to the host of
  // baseUrl; redirects are never followed. Both callbacks may be empty.
  engine::Routine SendUpMsg(std::string url, std::optional<api::up_msg> up, std::string jwtToken,
                            SuccessCallback onSuccess, ErrorCallback onError);

  // A success callback that passes on only a reply of `Reply`'s own case and
  // gives anything else to onError as the mismatch text.
  template <class Reply>
  static SuccessCallback ExpectReply(std::function<void(const Reply&)> onReply,
                                     ErrorCallback onError);
  static std::string ReplyMismatchText(std::string_view replyMessageName);
  static std::string ReplyFailedText(std::string_view replyMessageName);
  // The reply held under the case that carries `replyType`, or null.
  static const google::protobuf::Message* FindReply(const api::down_msg& down,
                                                    const google::protobuf::Descriptor* replyType);

  void Awake() override;

 private:
  template <class Reply>
  struct Call;

  template <class Reply>
  static engine::Routine Run(engine::Ref<ProtobuffManager> self, Call<Reply> call,
                             ReplyCallback<Reply> onSuccess, ErrorCallback onError);
  static engine::Routine WaitForToken(engine::Ref<ProtobuffManager> self);
  // Resolves `flight` when it ends, however it ends (stopped too).
  static engine::Routine AutoLogin(engine::Ref<ProtobuffManager> self,
                                   engine::Completion<void> flight);

  static engine::Ref<ProtobuffManager> instance_;
  // The automatic login under way; callers needing a token share it.
  std::optional<engine::Completion<void>> loginFlight_;
};

template <class Reply>
ProtobuffManager::SuccessCallback ProtobuffManager::ExpectReply(
    std::function<void(const Reply&)> onReply, ErrorCallback onError) {
  return [onReply = std::move(onReply), onError = std::move(onError)](const api::down_msg& down) {
    if (auto* reply = dynamic_cast<const Reply*>(FindReply(down, Reply::descriptor()))) {
      if (onReply) onReply(*reply);
    } else if (onError) {
      onError(ReplyMismatchText(Reply::descriptor()->name()));
    }
  };
}

}  // namespace game::net
