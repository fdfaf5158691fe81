#pragma once
// The client of the back end's one gateway endpoint: each call posts an up_msg
// and hands the caller the parsed down_msg, or an error report, from a routine.
//
//   auto& pm = game::net::ProtobuffManager::Instance();
//   auto onReply = ProtobuffManager::ExpectReply<api::logout_reply>(onLogout, onError);
//   pm.StartRoutine(pm.SendUpMsg(pm.baseUrl, up, token, onReply, onError));
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "game/net/proto/api.pb.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game::net {

class ProtobuffManager : public engine::Behaviour<ProtobuffManager> {
 public:
  using SuccessCallback = std::function<void(const api::down_msg&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  static constexpr std::string_view kGatewayPath = "/api/index/gateway";
  static constexpr std::string_view kContentType = "application/x-protobuf";
  static constexpr double kDefaultTimeoutSeconds = 30;

  // The one client; made on first use on "__ProtobuffManager", which survives
  // scene changes. Needs a running engine.
  static ProtobuffManager& Instance();

  // A blank address keeps the current one; either way the result is https.
  void Initialize(std::optional<std::string> gatewayUrl);
  // "http://" in any case becomes "https://"; everything else is returned as is.
  static std::string ForceHttps(std::string_view url);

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
  // The reply held under the case that carries `replyType`, or null.
  static const google::protobuf::Message* FindReply(const api::down_msg& down,
                                                    const google::protobuf::Descriptor* replyType);

  // "[ProtobuffManager HH:mm:ss] " + message, at information or warning level.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  // The response lines of a finished request; previews of the body only when
  // `withBodyPreview`. Credential headers are redacted.
  static void LogHttpResponse(const engine::WebRequest& request, bool withBodyPreview = true);
  // The report handed to error callbacks. `request` and `up` may be null.
  // Replies to account requests never get body previews.
  static std::string BuildHttpErrorReport(const engine::WebRequest* request, std::string_view url,
                                          const api::up_msg* up, std::string_view reason,
                                          bool withBodyPreview = true);
  static std::string ToHexPreview(std::span<const std::uint8_t> data, std::size_t maxBytes);
  // "ProgressMerge", "LoginDeviceReply"; "None" when no case is set.
  static std::string DataCaseName(const google::protobuf::Message& envelope);

  void Awake() override;

  std::string baseUrl;

 private:
  static engine::Ref<ProtobuffManager> instance_;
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
