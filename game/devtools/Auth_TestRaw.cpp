// The gateway panel's raw request, its reply dump and error report, the
// server-reply test and the message loggers.
#include <climits>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "game/devtools/Auth_Test.h"
#include "game/devtools/DevPanelText.h"
#include "game/frame/http/NetText.h"
#include "game/net/ProtoText.h"
#include "game/net/ProtobuffManager.h"
#include "game/net/gateway/GatewayLog.h"

namespace game::devtools {
namespace {

using net::GatewayLog;
using net::ProtobuffManager;

// Shared by the log line and the error report, so both name the failure in the same words.
constexpr std::string_view kTransferFailed = "❌ 请求失败（网络/HTTP层）";

// Replies to account requests hold tokens, identities or personal data:
// their bodies are never dumped.
bool HidesBody(const api::up_msg* up) {
  // Profile and logout are added to whatever CarriesCredentials reports. The null test must come
  // before data_case, because the log helpers accept a missing message.
  return GatewayLog::CarriesCredentials(up) ||
         (up && (up->data_case() == api::up_msg::kProfile || up->data_case() == api::up_msg::kLogout));
}

// Both conditions must hold: 204 passes, while 302 fails even if the transfer itself went through.
// Redirects aren't followed here, so a 3xx reply is an end result and counts as a failure.
bool TransferSucceeded(const engine::WebRequest& request) {
  return request.result() == engine::WebRequest::Result::Success && request.responseCode() < 300;
}

// Returns the request already sent. The caller keeps the pointer in its routine's frame, so the
// request is alive while it waits and when the reply is read.
std::shared_ptr<engine::WebRequest> PostUp(const std::string& url, const api::up_msg& up,
                                           const std::string& jwtToken) {
  auto request = engine::WebRequest::Post(url, up.SerializeAsString(),
                                          std::string(ProtobuffManager::kContentType));
  // Without a token the header is left out altogether, not sent empty.
  if (!jwtToken.empty()) request->SetRequestHeader("jwt-token", jwtToken);
  // A followed redirect would carry the token to wherever it points.
  request->SetRedirectLimit(0);
  request->Send();
  return request;
}

// The names of secret headers are still listed, so one can see that they came; only their values
// are replaced.
void LogHeaders(const engine::WebRequest& request) {
  for (const auto& [name, value] : request.GetResponseHeaders())
    Auth_Test::LogResult("  " + name + ": " +
                         (frame::NetText::IsSecretHeader(name) ? "(已隐藏)" : value));
}

}  // namespace

// Static, so a reply callback can still log after its panel has gone.
void Auth_Test::LogResult(std::string_view message) {
  engine::Log::Info("[" + DevPanelText::Stamp() + "] " + std::string(message));
}

// Every line goes through LogResult separately and so gets its own time stamp.
void Auth_Test::LogDetailedError(std::string_view error) {
  for (const auto& line : DevPanelText::ErrorLines(error)) LogResult(line);
}

std::string Auth_Test::MaskToken(std::string_view token) { return DevPanelText::Mask(token); }

std::string Auth_Test::ToHexPreview(std::span<const std::uint8_t> data, std::size_t maxBytes) {
  return GatewayLog::ToHexPreview(data, maxBytes);
}

void Auth_Test::LogHttpResponse(const engine::WebRequest& request, const api::up_msg* up) {
  // The flag asks whether the body may be shown, hence the negation: a profile request makes
  // HidesBody true and the dump leaves the body out.
  for (const auto& line : GatewayLog::ResponseLines(request, !HidesBody(up))) LogResult(line);
}

std::string Auth_Test::BuildHttpErrorReport(const engine::WebRequest* request, std::string_view url,
                                            const api::up_msg* up, std::string_view jwtToken,
                                            std::string_view reason) {
  // With no token the argument is empty instead of a masked nothing, so the two cases stay apart.
  return GatewayLog::BuildHttpErrorReport(request, url, up, reason, !HidesBody(up),
                                          jwtToken.empty() ? "" : MaskToken(jwtToken));
}

// The arguments are values because they are used again after the wait, when the caller's own may
// be gone. A failed transfer or an unreadable body reaches onError alone; a readable one reaches
// onSuccess, and onError as well if that callback throws.
engine::Routine Auth_Test::SendUpMsg(std::string url, api::up_msg up, std::string jwtToken,
                                     SuccessCallback onSuccess, ErrorCallback onError) {
  auto request = PostUp(url, up, jwtToken);
  co_await *request;
  if (!TransferSucceeded(*request)) {
    std::string report = BuildHttpErrorReport(request.get(), url, &up, jwtToken, kTransferFailed);
    // Logged before the callback test, so the failure shows up even when no error callback was
    // given.
    LogResult(kTransferFailed);
    LogHttpResponse(*request, &up);
    if (onError) onError(report);
    co_return;
  }
  const std::string& body = request->text();
  api::down_msg down;
  // ParseFromArray takes an int length. The size is tested first and the || stops there, so the
  // cast is never made for a body above INT_MAX.
  if (body.size() > static_cast<std::size_t>(INT_MAX) ||
      !down.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    LogResult("❌ 反序列化 down_msg 失败，打印服务器原始响应");
    LogHttpResponse(*request, &up);
    if (onError)
      onError(BuildHttpErrorReport(request.get(), url, &up, jwtToken,
                                   "反序列化失败: the " + std::to_string(body.size()) +
                                       "-byte body is not a valid down_msg"));
    co_return;
  }
  // A fault in the caller's own handling is its own, not the body's.
  try {
    if (onSuccess) onSuccess(down);
  } catch (const std::exception& e) {
    LogResult(std::string("❌ 成功回调执行失败: ") + e.what());
    if (onError)
      onError(BuildHttpErrorReport(request.get(), url, &up, jwtToken,
                                   std::string("成功回调执行失败: ") + e.what()));
  }
}

// Posts directly instead of through the client, with the panel's own cached token, which is why it
// needs one. The reply is only reported: nothing from it enters the cache.
engine::Routine Auth_Test::TestServerResponse() {
  LogResult("\n--- 测试服务器响应格式 ---");
  if (currentToken.empty()) {
    LogResult("⚠️ 请先执行登录测试获取Token");
    co_return;
  }
  LogResult("测试URL: " + baseUrl);
  LogResult("当前Token: " + MaskToken(currentToken));
  api::up_msg up;
  // Calling mutable_refresh is what selects refresh as the message's data case; the flag is merely
  // its content.
  up.mutable_refresh()->set_flag(0);
  auto request = PostUp(baseUrl, up, currentToken);
  co_await *request;
  // Status, headers and length are logged before success is judged, so a rejected request still
  // shows what came back.
  LogResult("响应状态码: " + std::to_string(request->responseCode()));
  LogResult("响应头信息:");
  LogHeaders(*request);
  LogResult("响应数据长度: " + std::to_string(request->text().size()) + " bytes");
  // An empty body has to stop here: zero bytes can parse as a message with nothing set and would
  // be logged as a success.
  if (!TransferSucceeded(*request) || request->text().empty()) co_return;
  api::down_msg down;
  const std::string& body = request->text();
  if (down.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    // Only the name of the data case is printed, since the content holds a token.
    LogResult("反序列化成功，down_msg.DataCase=" + GatewayLog::DataCaseName(down));
  } else {
    // The reply to a refresh carries a token: its text is not shown.
    LogResult("❌ 反序列化 down_msg 失败: the body is not a valid down_msg");
    LogResult("响应文本(可能非文本或编码问题): (已隐藏, " + std::to_string(body.size()) + " bytes)");
  }
}

void Auth_Test::LogRequestDetails(std::string_view url, const google::protobuf::Message& request) {
  LogResult("请求URL: " + std::string(url));
  LogResult("请求方法: POST");
  LogResult("Content-Type: application/x-protobuf");
  LogResult("请求数据: " + net::ProtoText::ToString(request));
  // This is the size of the binary encoding, not of the text logged above it.
  LogResult("Protobuf序列化大小: " + std::to_string(request.ByteSizeLong()) + " bytes");
}

void Auth_Test::LogResponseDetails(const google::protobuf::Message& response) {
  LogResult("响应状态: 200 OK");
  LogResult("响应数据: " + net::ProtoText::ToString(response));
  LogResult("响应大小: " + std::to_string(response.ByteSizeLong()) + " bytes");
}

}  // namespace game::devtools
