#include "game/net/ProtobuffManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/Url.h"
#include "engine/util/WallClock.h"
#include "game/net/NetText.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <utility>

namespace game::net {
namespace {

constexpr std::string_view kRequestFailed = "❌ 请求失败（网络/HTTP层）";
constexpr std::string_view kParseFailed = "反序列化失败: ";
constexpr int kTextPreviewChars = 2000;  // UTF-16 units, as the texts are measured
constexpr std::size_t kHexPreviewBytes = 256;

// "scheme://host:port" with the default port filled in; empty for an address
// that does not parse or carries user info, so that such an address never
// counts as the gateway's host.
std::string Origin(std::string_view url) {
  auto parsed = engine::Url::Parse(url);
  return parsed && !parsed->hasUserInfo ? parsed->Origin() : std::string();
}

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

// Replies to these carry the login token (and answer a password), so their
// bodies are never dumped.
bool CarriesCredentials(const api::up_msg* up) {
  if (!up) return false;
  switch (up->data_case()) {
    case api::up_msg::kRegisterDevice:
    case api::up_msg::kLoginDevice:
    case api::up_msg::kLoginPhone:
    case api::up_msg::kRefresh:
      return true;
    default:
      return false;
  }
}

std::string FormatSeconds(double seconds) { return engine::Strings::FormatNumber(seconds); }

// Items 1 to 6 of the response part, shared by the response log and the report.
std::vector<std::string> ResponseLines(const engine::WebRequest& request, bool withBodyPreview) {
  std::vector<std::string> lines;
  lines.push_back("响应状态码: " + std::to_string(request.responseCode()));
  lines.push_back("响应头信息:");
  const auto& headers = request.GetResponseHeaders();
  if (headers.empty()) lines.push_back("  (无响应头)");
  for (const auto& [name, value] : headers)
    lines.push_back("  " + name + ": " + (NetText::IsSecretHeader(name) ? "(已隐藏)" : value));
  const std::string& body = request.text();
  lines.push_back("响应体长度: " + std::to_string(body.size()) + " bytes");
  if (!withBodyPreview) return lines;

  std::string text = engine::Strings::FromUtf16(engine::Strings::ToUtf16(body));
  if (text.empty()) {
    lines.push_back("响应文本预览: (无文本或无法解码)");
  } else {
    lines.push_back("响应文本预览:");
    int length = engine::Strings::Utf16Length(text);
    if (length > kTextPreviewChars)
      text = engine::Strings::Utf16Substring(text, 0, kTextPreviewChars) + "... (截断，原始长度 " +
             std::to_string(length) + ")";
    lines.push_back(std::move(text));
  }
  if (!body.empty()) {
    lines.push_back("响应字节十六进制预览(最多256 bytes):");
    lines.push_back(ProtobuffManager::ToHexPreview(request.data(), kHexPreviewBytes));
  }
  return lines;
}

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
  bool tokenSent = false;
};

void LogError(std::string_view message) {
  engine::Log::Error("[ProtobuffManager " + engine::WallClock::LocalTimeText() + "] " +
                     std::string(message));
}

// An error callback that throws is logged; nothing leaves the frame.
void ReportError(const ProtobuffManager::ErrorCallback& onError, const std::string& report) {
  if (!onError) return;
  try {
    onError(report);
  } catch (const std::exception& e) {
    LogError(std::string("错误回调抛出异常: ") + e.what());
  } catch (...) {
    LogError("错误回调抛出异常");
  }
}

// Why a finished request failed beyond its status code, or empty.
std::string FailureDetail(const engine::WebRequest& request, double timeout) {
  if (request.result() == engine::WebRequest::Result::Success)
    return "网关返回重定向(" + std::to_string(request.responseCode()) + ")，网关请求不跟随重定向";
  if (request.result() == engine::WebRequest::Result::ProtocolError) return {};
  if (request.error() == "Request timeout")
    return "请求超时：" + FormatSeconds(timeout) + " 秒内未收到完整响应";
  return request.error();
}

void Finish(const engine::WebRequest& request, const Exchange& x, double timeout) {
  const api::up_msg* up = x.up ? &*x.up : nullptr;
  const bool mayShowBody = !CarriesCredentials(up);

  if (request.result() == engine::WebRequest::Result::Success && request.responseCode() < 300) {
    bool parsed = false;
    std::string failure;
    try {
      api::down_msg down;
      const std::string& body = request.text();
      if (body.size() > static_cast<std::size_t>(INT_MAX) ||
          !down.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        failure = "Failed to parse down_msg: the " + std::to_string(body.size()) +
                  "-byte body is not a valid protobuf encoding";
      } else {
        parsed = true;
        ProtobuffManager::Log("收到 down_msg，DataCase=" + ProtobuffManager::DataCaseName(down) +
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
    ProtobuffManager::Log("❌ 反序列化 down_msg 失败，打印服务器原始响应");
    ProtobuffManager::LogHttpResponse(request, showBody);
    ReportError(x.onError, ProtobuffManager::BuildHttpErrorReport(
                               &request, x.url, up, std::string(kParseFailed) + failure, showBody));
    return;
  }

  // The session forgets a refused token before the caller hears of the failure.
  if (request.responseCode() == 401 && x.tokenSent && x.onTokenRejected) x.onTokenRejected();
  std::string detail = FailureDetail(request, timeout);
  std::string report =
      ProtobuffManager::BuildHttpErrorReport(&request, x.url, up, kRequestFailed, mayShowBody);
  if (!detail.empty()) report += "错误详情: " + detail + "\n";
  ProtobuffManager::Log(kRequestFailed);
  if (!detail.empty()) ProtobuffManager::Log("错误详情: " + detail);
  ProtobuffManager::LogHttpResponse(request, mayShowBody);
  ReportError(x.onError, report);
}

engine::Routine Send(Exchange x) {
  std::string body = x.up ? x.up->SerializeAsString() : std::string();
  x.url = ProtobuffManager::ForceHttps(x.url);

  auto request = engine::WebRequest::Post(x.url, body, std::string(ProtobuffManager::kContentType));
  request->SetRequestHeader("api-version", AppVersion());
  if (!x.token.empty()) {
    if (ProtobuffManager::SameHost(x.url, x.gatewayUrl)) {
      request->SetRequestHeader("jwt-token", x.token);
      x.tokenSent = true;
    } else
      ProtobuffManager::LogWarning("请求地址不是已配置的网关主机，不发送 jwt-token");
  }
  // A followed redirect would carry the token and the body to wherever it points.
  request->SetRedirectLimit(0);
  const double timeout = GatewayTimeout();
  request->SetTimeout(timeout);

  ProtobuffManager::Log("请求URL: " + x.url);
  ProtobuffManager::Log("请求方法: POST");
  ProtobuffManager::Log("Content-Type: " + std::string(ProtobuffManager::kContentType));
  ProtobuffManager::Log("up_msg大小: " + std::to_string(body.size()) + " bytes, DataCase=" +
                        (x.up ? ProtobuffManager::DataCaseName(*x.up) : std::string()));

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
  if (!engine::Singleton<ProtobuffManager>::Claim(instance_, *this)) return;
  if (baseUrl.empty()) baseUrl = DefaultGatewayUrl();
  RestoreIdentity();
}

void ProtobuffManager::Initialize(std::optional<std::string> gatewayUrl) {
  bool blank = !gatewayUrl || engine::Strings::Trim(*gatewayUrl).empty();
  baseUrl = ForceHttps(blank ? baseUrl : *gatewayUrl);
  Log("初始化完成：baseUrl=" + (gatewayUrl ? *gatewayUrl : std::string("(null)")) + " -> " +
      baseUrl);
  DropTokenIfHostChanged();
}

std::string ProtobuffManager::ForceHttps(std::string_view url) { return NetText::ForceHttps(url); }

std::string ProtobuffManager::GeneratedName(std::string_view schemaName) {
  std::string out;
  bool wordStart = true;
  for (char c : schemaName) {
    if (c == '_') {
      wordStart = true;
      continue;
    }
    if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!wordStart && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
    wordStart = false;
  }
  return out;
}

engine::Routine ProtobuffManager::SendUpMsg(std::string url, std::optional<api::up_msg> up,
                                            std::string jwtToken, SuccessCallback onSuccess,
                                            ErrorCallback onError) {
  std::function<void()> onTokenRejected;
  if (!jwtToken.empty())
    onTokenRejected = [self = engine::Ref<ProtobuffManager>(this), token = jwtToken] {
      // Only the token that was refused; a newer one from another login stays.
      if (auto* pm = self.Get(); pm && pm->currentToken == token)
        pm->DropToken("服务器拒绝了当前Token(HTTP 401)");
    };
  return Send(Exchange{std::move(url), std::move(up), std::move(jwtToken), baseUrl,
                       std::move(onSuccess), std::move(onError), std::move(onTokenRejected)});
}

std::string ProtobuffManager::ReplyMismatchText(std::string_view replyMessageName) {
  return "返回数据类型不匹配或为空(" + std::string(replyMessageName) + ")";
}

std::string ProtobuffManager::ReplyFailedText(std::string_view replyMessageName) {
  return "服务器返回失败(" + std::string(replyMessageName) + ")";
}

bool ProtobuffManager::SameHost(std::string_view url, std::string_view other) {
  std::string a = Origin(url);
  return !a.empty() && a == Origin(other);
}

const google::protobuf::Message* ProtobuffManager::FindReply(
    const api::down_msg& down, const google::protobuf::Descriptor* replyType) {
  const auto* field = api::down_msg::descriptor()->FindFieldByNumber(down.data_case());
  if (!field || field->message_type() != replyType) return nullptr;
  return &down.GetReflection()->GetMessage(down, field);
}

void ProtobuffManager::Log(std::string_view message) {
  engine::Log::Info("[ProtobuffManager " + engine::WallClock::LocalTimeText() + "] " +
                    std::string(message));
}

void ProtobuffManager::LogWarning(std::string_view message) {
  engine::Log::Warning("[ProtobuffManager " + engine::WallClock::LocalTimeText() + "] " +
                       std::string(message));
}

void ProtobuffManager::LogHttpResponse(const engine::WebRequest& request, bool withBodyPreview) {
  for (const auto& line : ResponseLines(request, withBodyPreview)) Log(line);
}

std::string ProtobuffManager::BuildHttpErrorReport(const engine::WebRequest* request,
                                                   std::string_view url, const api::up_msg* up,
                                                   std::string_view reason, bool withBodyPreview) {
  std::string report;
  auto line = [&report](std::string_view text) {
    report += text;
    report += '\n';
  };
  line(reason);
  line("请求URL: " + std::string(url));
  line("请求方法: POST");
  line("请求头:");
  line("  Content-Type: " + std::string(kContentType));
  line("up_msg大小: " + std::to_string(up ? up->ByteSizeLong() : 0) + " bytes");
  line("up_msg概要: " + (up ? DataCaseName(*up) : std::string()));
  if (request)
    for (const auto& l : ResponseLines(*request, withBodyPreview && !CarriesCredentials(up)))
      line(l);
  return report;
}

std::string ProtobuffManager::ToHexPreview(std::span<const std::uint8_t> data,
                                           std::size_t maxBytes) {
  if (data.empty()) return "(空)";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::size_t shown = std::min(data.size(), maxBytes);
  std::string out;
  out.reserve(shown * 3 + shown / 16 + 32);
  for (std::size_t i = 0; i < shown; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0x0F];
    out += ' ';
    if ((i + 1) % 16 == 0) out += ' ';
  }
  if (data.size() > maxBytes) out += "... (+" + std::to_string(data.size() - maxBytes) + " bytes)";
  return engine::Strings::Trim(out);
}

std::string ProtobuffManager::DataCaseName(const google::protobuf::Message& envelope) {
  const auto* oneof = envelope.GetDescriptor()->FindOneofByName("data");
  if (!oneof) return "None";
  const auto* field = envelope.GetReflection()->GetOneofFieldDescriptor(envelope, oneof);
  return field ? GeneratedName(field->name()) : "None";
}

}  // namespace game::net
