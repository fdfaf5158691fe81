#pragma once
// What the gateway client writes about its exchanges: the request lines, the
// response lines with previews, and the report its error callbacks get.
// Credentials never show: secret headers are redacted and replies to account
// requests get no body previews.
//
//   GatewayLog::Info("收到 down_msg");  // "[ProtobuffManager 12:34:56] 收到 down_msg"
//   std::string report = GatewayLog::BuildHttpErrorReport(&request, url, &up, "❌ 请求失败");
#include "engine/net/WebRequest.h"
#include "game/net/proto/api.pb.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::net {

class GatewayLog {
 public:
  // "[ProtobuffManager HH:mm:ss] " + message, at the level named.
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);

  // The lines of a request about to leave.
  static void LogRequest(std::string_view url, std::size_t bodyBytes, const api::up_msg* up);
  // The response lines of a finished request; previews of the body only when
  // `withBodyPreview`. Credential headers are redacted.
  static void LogHttpResponse(const engine::WebRequest& request, bool withBodyPreview = true);
  // The report handed to error callbacks. `request` and `up` may be null.
  // Replies to account requests never get body previews. A token the request
  // carried is listed as given (masked by the caller).
  static std::string BuildHttpErrorReport(const engine::WebRequest* request, std::string_view url,
                                          const api::up_msg* up, std::string_view reason,
                                          bool withBodyPreview = true,
                                          std::string_view maskedJwtToken = {});
  // The response lines of a finished request (status, headers, length and,
  // when `withBodyPreview`, the previews). Credential headers are redacted.
  static std::vector<std::string> ResponseLines(const engine::WebRequest& request,
                                                bool withBodyPreview);
  // Replies to these carry the login token (and answer a password).
  static bool CarriesCredentials(const api::up_msg* up);
  // Replies whose bodies never go into a dump: those with credentials, and
  // the profile and logout replies with the child's personal data.
  static bool HidesReplyBody(const api::up_msg* up);

  // A token's length for the log lines, which never show the token itself.
  static std::string TokenLen(const std::string& token);
  // A secret (token, uuid, device id, password, phone) as the log shows it:
  // a short prefix and the length, "eyJh…(212)"; up to 12 characters only
  // the length, "…(12)".
  static std::string Mask(std::string_view secret);
  static std::string ToHexPreview(std::span<const std::uint8_t> data, std::size_t maxBytes);
  // "ProgressMerge", "LoginDeviceReply"; "None" when no case is set.
  static std::string DataCaseName(const google::protobuf::Message& envelope);
  // The name the generated code gives a schema name: each word between
  // underscores capitalised, the rest of it in lower case, ASCII only
  // ("login_device_reply" -> "LoginDeviceReply", "QUIZ_GAME_MATH" -> "QuizGameMath").
  static std::string GeneratedName(std::string_view schemaName);
};

}  // namespace game::net
