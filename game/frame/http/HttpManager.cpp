/*
 * Sends GET, form, JSON and protobuf requests as coroutines and reports each outcome through a
 * success or an error callback. The starters only hand a routine to the helper's object; the
 * routine upgrades the address, passes the https policy before it sends, waits, and then picks the
 * callback. GetRequest follows redirects in a loop, and each hop goes through the same upgrade and
 * policy again. The helper is shared through instance_, while a request's state lives in its own
 * routine, so requests can overlap.
 */
#include "game/frame/http/HttpManager.h"

#include <cstdio>

#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/net/Url.h"
#include "engine/util/Base64.h"
#include "game/frame/http/NetText.h"

namespace game::frame {
namespace {

// Cuts at a character boundary so the text stays valid UTF-8.
std::string Capped(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // Steps back over UTF-8 continuation bytes. "ab香蕉" is 8 bytes; with a limit of 4 the cut falls
  // inside the first Chinese character, moves back to 2, and the result is "ab...(8 bytes)". The
  // suffix comes on top of the limit.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...(" + std::to_string(text.size()) + " bytes)";
}

std::string HexGroups(std::string_view bytes) {
  if (bytes.empty()) return "null";
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The cast matters: a plain char of 0xFF may be negative and would print as FFFFFFFF. Two
    // digits and the terminator fit in buf.
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(bytes[i]));
    if (i) out += '-';
    out += buf;
  }
  return out;
}

}  // namespace

engine::Ref<HttpManager> HttpManager::instance_;

HttpManager& HttpManager::Instance() {
  return engine::Singleton<HttpManager>::FindOrCreate(instance_, "HttpManager");
}

void HttpManager::Awake() {
  // A second helper leaves the reference on the first, so requests keep running on one object.
  if (auto* existing = instance_.Get(); existing && existing != this) return;
  instance_ = this;
}

void HttpManager::Get(std::string url, SuccessCallback onSuccess, ErrorCallback onError) {
  // The routine takes its arguments by value and outlives this call, so they are moved into it
  // rather than referenced.
  StartRoutine(GetRequest(std::move(url), std::move(onSuccess), std::move(onError)));
}

void HttpManager::Post(std::string url, FormData postData, SuccessCallback onSuccess,
                       ErrorCallback onError) {
  StartRoutine(
      PostRequest(std::move(url), std::move(postData), std::move(onSuccess), std::move(onError)));
}

void HttpManager::PostJson(std::string url, std::string jsonData, SuccessCallback onSuccess,
                           ErrorCallback onError) {
  StartRoutine(PostJsonRequest(std::move(url), std::move(jsonData), std::move(onSuccess),
                               std::move(onError)));
}

std::string HttpManager::NormalizeHttpsUrl(std::string_view url) {
  return NetText::ForceHttps(url);
}

bool HttpManager::IsRedirectStatus(long code) {
  return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

double HttpManager::RequestTimeoutSeconds() {
  double seconds = engine::Settings::GetDouble("httpTimeoutSeconds", kDefaultTimeoutSeconds);
  // A zero or negative setting falls back to the default, so a request never gets a non-positive
  // time-out from here.
  return seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

bool HttpManager::ConfigureHttpsPolicy(engine::WebRequest& request, std::string* refusal) {
  // With automatic redirects off, a 3xx answer comes back to the routine, which can then check the
  // next address itself.
  request.SetRedirectLimit(0);
  request.SetHttpsOnly(true);
  request.SetTimeout(RequestTimeoutSeconds());
  if (engine::Strings::StartsWithIgnoreCase(request.url(), "https://")) return true;
  std::string text = std::string(kRefusedPrefix) + request.url();
  engine::Log::Error(text);
  if (refusal) *refusal = std::move(text);
  return false;
}

bool HttpManager::Prepare(engine::WebRequest& request, const ErrorCallback& onError) {
  std::string refusal;
  // Has to run before Send: a refused request then never reaches the network, and the caller's
  // routine only has to return.
  if (ConfigureHttpsPolicy(request, &refusal)) return true;
  Call(onError, refusal);
  return false;
}

bool HttpManager::Failed(const engine::WebRequest& request) {
  // A completed exchange can still fail by its status. A 304 that completed does not count as a
  // failure.
  return request.result() != engine::WebRequest::Result::Success || request.responseCode() >= 400;
}

std::string HttpManager::BuildDetailedErrorInfo(const engine::WebRequest& request) {
  std::string out;
  out += "HTTP错误: " + request.error() + "\n";
  out += "响应码: " + std::to_string(request.responseCode()) + "\n";
  out += "请求URL: " + request.url() + "\n";
  if (!request.GetResponseHeaders().empty()) {
    out += "响应头:\n";
    // A secret header keeps its name in the text and loses only its value.
    for (const auto& [name, value] : request.GetResponseHeaders())
      out +=
          "  " + name + ": " + (NetText::IsSecretHeader(name) ? std::string("***") : value) + "\n";
  }
  const std::string& body = request.text();
  if (!body.empty()) {
    // Text that does not survive decoding counts as binary.
    std::string decoded = engine::Strings::FromUtf16(engine::Strings::ToUtf16(body));
    // Invalid UTF-8 changes on the way through UTF-16, so the comparison fails and the bytes are
    // shown as Base64. At most 2048 bytes are encoded, giving 2732 characters, which stays under
    // the doubled cap of 4096.
    if (decoded == body)
      out += "响应体: " + Capped(body, kMaxBodyInError) + "\n";
    else
      out += "响应体(二进制): " +
             Capped(engine::Base64::Encode(
                        std::string_view(body).substr(0, std::min(body.size(), kMaxBodyInError))),
                    kMaxBodyInError * 2) +
             "\n";
  }
  out += "请求头信息:\n";
  // A header that was not set on the request still gets its line, with an empty value.
  out += "  Content-Type: " + request.GetRequestHeader("Content-Type").value_or("") + "\n";
  out += "  User-Agent: " + request.GetRequestHeader("User-Agent").value_or("") + "\n";
  out += "  Accept: " + request.GetRequestHeader("Accept").value_or("") + "\n";
  return out;
}

engine::Routine HttpManager::GetRequest(std::string url, SuccessCallback onSuccess,
                                        ErrorCallback onError) {
  int redirects = 0;
  std::string address = std::move(url);
  while (true) {
    auto request = engine::WebRequest::Get(NormalizeHttpsUrl(address));
    if (!Prepare(*request, onError)) co_return;
    request->Send();
    co_await *request;
    // Tested before Failed, so a redirect leads to the next hop and to neither callback.
    if (IsRedirectStatus(request->responseCode())) {
      // Any Location goes on: the next request gets the upgrade and the policy.
      std::string error;
      address = NextRedirectHop(*request, redirects, "GET", false, error);
      // An empty address is the stop signal, and NextRedirectHop has already filled in the error
      // text.
      if (address.empty()) co_return Call(onError, error);
      continue;
    }
    if (Failed(*request)) co_return Call(onError, BuildDetailedErrorInfo(*request));
    // The callback gets a reference to the request's own text, so it must copy what it needs
    // later.
    if (onSuccess) onSuccess(request->text());
    co_return;
  }
}

engine::Routine HttpManager::PostRequest(std::string url, FormData postData,
                                         SuccessCallback onSuccess, ErrorCallback onError) {
  auto request = engine::WebRequest::PostForm(NormalizeHttpsUrl(url), postData);
  if (!Prepare(*request, onError)) co_return;
  request->Send();
  co_await *request;
  if (Failed(*request)) co_return Call(onError, BuildDetailedErrorInfo(*request));
  if (onSuccess) onSuccess(request->text());
}

engine::Routine HttpManager::PostJsonRequest(std::string url, std::string jsonData,
                                             SuccessCallback onSuccess, ErrorCallback onError) {
  auto request =
      engine::WebRequest::Post(NormalizeHttpsUrl(url), std::move(jsonData), "application/json");
  if (!Prepare(*request, onError)) co_return;
  request->Send();
  co_await *request;
  if (Failed(*request)) co_return Call(onError, BuildDetailedErrorInfo(*request));
  if (onSuccess) onSuccess(request->text());
}

engine::Routine HttpManager::PostProtobufRequest(std::string url, std::string body,
                                                 SuccessCallback onSuccess, ErrorCallback onError) {
  // A message with only default values serialises to zero bytes; one zero byte gives the request a
  // body.
  if (body.empty()) body.assign(1, '\0');
  auto request =
      engine::WebRequest::Post(NormalizeHttpsUrl(url), std::move(body), "application/x-protobuf");
  if (!Prepare(*request, onError)) co_return;
  request->Send();
  co_await *request;
  if (Failed(*request)) co_return Call(onError, BuildDetailedErrorInfo(*request));
  if (onSuccess) onSuccess(request->text());
}

std::string HttpManager::NextRedirectHop(const engine::WebRequest& request, int& redirects,
                                         std::string_view textPrefix, bool httpsRequired,
                                         std::string& error) {
  // The count is checked before it is raised: calls with 0, 1 and 2 pass, and the fourth redirect
  // finds 3 and fails. The caller keeps the counter across hops.
  if (redirects >= kMaxRedirects) {
    error = std::string(textPrefix) + "超过最大重定向次数(" + std::to_string(kMaxRedirects) + ")";
    return {};
  }
  ++redirects;
  std::string location = request.GetResponseHeader("Location").value_or("");
  if (location.empty()) {
    error = std::string(textPrefix) + "收到重定向但缺少Location响应头";
    return {};
  }
  if (httpsRequired && !engine::Strings::StartsWithIgnoreCase(location, "https://")) {
    error = "拒绝到非HTTPS的重定向: " + location;
    return {};
  }
  return location;
}

std::string HttpManager::ParseFailureText(std::string_view what, const std::string& reply,
                                          bool withReply) {
  std::string out = "Protobuf反序列化失败: " + std::string(what);
  // Without the reply the text ends after its first line, which keeps the reply's content out of
  // it.
  if (!withReply) return out;
  out += "\n响应数据长度: " + std::to_string(reply.size()) + " bytes";
  out += "\n响应文本: " + Capped(reply, kMaxBodyInError);
  // Shows the same leading bytes as the text line, for replies that are not readable. 2048 bytes
  // become 6143 characters.
  out += "\n响应数据(Hex): " +
         HexGroups(std::string_view(reply).substr(0, std::min(reply.size(), kMaxBodyInError)));
  return out;
}

std::string HttpManager::Host(std::string_view url) {
  auto parsed = engine::Url::Parse(url);
  return parsed ? parsed->Authority() : std::string();
}

}  // namespace game::frame
