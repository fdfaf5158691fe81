/*
 * Posts an up_msg to the gateway and passes the parsed down_msg to the success callback, or a
 * readable report to the error callback. SendUpMsg packs what a send needs into an Exchange, Send
 * sets the headers and waits, and Finish sorts the outcome. The client itself is not needed during
 * the wait; a refused token reaches it through a Ref that may have become empty. baseUrl has to be
 * set before a send with a token, because its host decides whether the token goes out.
 */
#include "game/net/ProtobuffManager.h"

#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemInfo.h"
#include "game/frame/http/NetText.h"

#include <climits>
#include <exception>
#include <memory>
#include <utility>

namespace game::net {
namespace {

constexpr std::string_view kRequestFailed = "❌ 请求失败（网络/HTTP层）";
constexpr std::string_view kParseFailed = "反序列化失败: ";

// Trailing slashes are cut before the path is added, so a root with or without one gives the same
// address.
std::string DefaultGatewayUrl() {
  std::string root = engine::Strings::TrimEnd(engine::Settings::GetString("apiRoot"), '/');
  return ProtobuffManager::ForceHttps(root + std::string(ProtobuffManager::kGatewayPath));
}

double GatewayTimeout() {
  double seconds = engine::Settings::GetDouble("gatewayTimeoutSeconds",
                                               ProtobuffManager::kDefaultTimeoutSeconds);
  // No setting may turn the limit off: a stalled server must not hold a caller forever.
  return seconds > 0 ? seconds : ProtobuffManager::kDefaultTimeoutSeconds;
}

std::string AppVersion() {
  std::string version = engine::SystemInfo::version();
  return version.empty() ? "1.0.0" : version;
}

std::string FormatSeconds(double seconds) { return engine::Strings::FormatNumber(seconds); }

// What a send keeps across its wait; never the client itself, which may be
// gone by the time the reply arrives.
struct Exchange {
  std::string url;
  std::optional<api::up_msg> up;
  std::string token;
  std::string gatewayUrl;  // the configured address, for the token's host check
  ProtobuffManager::SuccessCallback onSuccess;
  ProtobuffManager::ErrorCallback onError;
  std::function<void()> onTokenRejected;  // the server refused the token sent
  // Set only when the header was really added, so a 401 for a request that carried no token cannot
  // drop the session's token.
  bool tokenSent = false;
};

// An error callback that throws is logged; nothing leaves the frame.
void ReportError(const ProtobuffManager::ErrorCallback& onError, const std::string& report) {
  if (!onError) return;
  try {
    onError(report);
  } catch (const std::exception& e) {
    GatewayLog::Error(std::string("错误回调抛出异常: ") + e.what());
  } catch (...) {
    GatewayLog::Error("错误回调抛出异常");
  }
}

// Why a finished request failed beyond its status code, or empty.
std::string FailureDetail(const engine::WebRequest& request, double timeout) {
  // Finish has already handled codes below 300, so a success that gets here is a redirect that was
  // not followed, such as a 302.
  if (request.result() == engine::WebRequest::Result::Success)
    return "网关返回重定向(" + std::to_string(request.responseCode()) + ")，网关请求不跟随重定向";
  if (request.result() == engine::WebRequest::Result::ProtocolError) return {};
  // The time-out is recognised by its exact error text; if that text changes, this comparison has
  // to change too.
  if (request.error() == "Request timeout")
    return "请求超时：" + FormatSeconds(timeout) + " 秒内未收到完整响应";
  return request.error();
}

void Finish(const engine::WebRequest& request, const Exchange& x, double timeout) {
  const api::up_msg* up = x.up ? &*x.up : nullptr;
  const bool mayShowBody = !GatewayLog::HidesReplyBody(up);

  if (request.result() == engine::WebRequest::Result::Success && request.responseCode() < 300) {
    bool parsed = false;
    std::string failure;
    try {
      api::down_msg down;
      const std::string& body = request.text();
      // ParseFromArray takes the length as an int, so a larger body is turned away before the
      // cast.
      if (body.size() > static_cast<std::size_t>(INT_MAX) ||
          !down.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        failure = "Failed to parse down_msg: the " + std::to_string(body.size()) +
                  "-byte body is not a valid protobuf encoding";
      } else {
        // Set before the callback runs, because an exception from onSuccess lands in the same
        // handlers below. Such a caller gets onError as well, and the flag keeps the body out of
        // that report.
        parsed = true;
        GatewayLog::Info("收到 down_msg，DataCase=" + GatewayLog::DataCaseName(down) +
                         ", 响应字节长度=" + std::to_string(body.size()));
        if (x.onSuccess) x.onSuccess(down);
        return;
      }
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown error";
    }
    // After a parsed envelope the failure is the caller's, not the body's.
    const bool showBody = mayShowBody && !parsed;
    GatewayLog::Info("❌ 反序列化 down_msg 失败，打印服务器原始响应");
    GatewayLog::LogHttpResponse(request, showBody);
    ReportError(x.onError, GatewayLog::BuildHttpErrorReport(
                               &request, x.url, up, std::string(kParseFailed) + failure, showBody));
    return;
  }

  // The session forgets a refused token before the caller hears of the failure.
  if (request.responseCode() == 401 && x.tokenSent && x.onTokenRejected) x.onTokenRejected();
  std::string detail = FailureDetail(request, timeout);
  std::string report =
      GatewayLog::BuildHttpErrorReport(&request, x.url, up, kRequestFailed, mayShowBody);
  if (!detail.empty()) report += "错误详情: " + detail + "\n";
  GatewayLog::Info(kRequestFailed);
  if (!detail.empty()) GatewayLog::Info("错误详情: " + detail);
  GatewayLog::LogHttpResponse(request, mayShowBody);
  ReportError(x.onError, report);
}

// The exchange is taken by value so that it lives in the coroutine's frame; a reference could
// dangle by the time the wait ends.
engine::Routine Send(Exchange x) {
  std::string body = x.up ? x.up->SerializeAsString() : std::string();
  // Done before the host check, so the address compared is the one the request uses.
  x.url = ProtobuffManager::ForceHttps(x.url);

  auto request = engine::WebRequest::Post(x.url, body, std::string(ProtobuffManager::kContentType));
  request->SetRequestHeader("api-version", AppVersion());
  if (!x.token.empty()) {
    if (GatewaySession::SameHost(x.url, x.gatewayUrl)) {
      request->SetRequestHeader("jwt-token", x.token);
      x.tokenSent = true;
    } else
      GatewayLog::Warning("请求地址不是已配置的网关主机，不发送 jwt-token");
  }
  // A followed redirect would carry the token and the body to wherever it points.
  request->SetRedirectLimit(0);
  const double timeout = GatewayTimeout();
  request->SetTimeout(timeout);

  GatewayLog::LogRequest(x.url, body.size(), x.up ? &*x.up : nullptr);

  request->Send();
  co_await *request;
  Finish(*request, x, timeout);
}

}  // namespace

engine::Ref<ProtobuffManager> ProtobuffManager::instance_;

ProtobuffManager& ProtobuffManager::Instance() {
  return engine::Singleton<ProtobuffManager>::FindOrCreate(instance_, "__ProtobuffManager");
}

void ProtobuffManager::Awake() {
  // A duplicate instance stops here, before it sets an address or restores an identity.
  if (!engine::Singleton<ProtobuffManager>::Claim(instance_, *this)) return;
  if (baseUrl.empty()) baseUrl = DefaultGatewayUrl();
  RestoreIdentity();
}

void ProtobuffManager::Initialize(std::optional<std::string> gatewayUrl) {
  bool blank = !gatewayUrl || engine::Strings::IsWhiteSpace(*gatewayUrl);
  // A null or blank argument keeps the current address, which is still forced to https.
  baseUrl = ForceHttps(blank ? baseUrl : *gatewayUrl);
  GatewayLog::Info("初始化完成：baseUrl=" + (gatewayUrl ? *gatewayUrl : std::string("(null)")) +
                   " -> " + baseUrl);
  // Comes last, because the check needs the new baseUrl in place.
  DropTokenIfHostChanged();
}

std::string ProtobuffManager::ForceHttps(std::string_view url) { return frame::NetText::ForceHttps(url); }

engine::Routine ProtobuffManager::SendUpMsg(std::string url, std::optional<api::up_msg> up,
                                            std::string jwtToken, SuccessCallback onSuccess,
                                            ErrorCallback onError) {
  // The handler keeps its own copy of the token. If A was sent and a login has since stored B, a
  // late 401 for A leaves B alone.
  std::function<void()> onTokenRejected;
  if (!jwtToken.empty())
    onTokenRejected = [self = engine::Ref<ProtobuffManager>(this), token = jwtToken] {
      // Only the token that was refused; a newer one from another login stays.
      if (auto* pm = self.Get(); pm && pm->currentToken == token)
        pm->DropToken("服务器拒绝了当前Token(HTTP 401)");
    };
  // Filled by position, so the order must follow the fields of Exchange. Token and gateway address
  // are both strings, and swapping them would still compile.
  return Send(Exchange{std::move(url), std::move(up), std::move(jwtToken), baseUrl,
                       std::move(onSuccess), std::move(onError), std::move(onTokenRejected)});
}

std::string ProtobuffManager::ReplyMismatchText(std::string_view replyMessageName) {
  return "返回数据类型不匹配或为空(" + std::string(replyMessageName) + ")";
}

std::string ProtobuffManager::ReplyFailedText(std::string_view replyMessageName) {
  return "服务器返回失败(" + std::string(replyMessageName) + ")";
}

const google::protobuf::Message* ProtobuffManager::FindReply(
    const api::down_msg& down, const google::protobuf::Descriptor* replyType) {
  // The case of a oneof is the field number of the member that is set. With none set it is 0,
  // which no field has, so the lookup gives null.
  const auto* field = api::down_msg::descriptor()->FindFieldByNumber(down.data_case());
  if (!field || field->message_type() != replyType) return nullptr;
  // The result points into down and is valid only as long as that message is.
  return &down.GetReflection()->GetMessage(down, field);
}

}  // namespace game::net
