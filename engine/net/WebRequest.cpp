#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequests.h"
#include "engine/util/PercentEncoding.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string FormEncode(const WebRequest::FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += PercentEncoding::Encode(name) + '=' + PercentEncoding::Encode(value);
  }
  return out;
}

// For logs: queries may carry tokens.
std::string WithoutQuery(const std::string& url) {
  if (auto parsed = Url::Parse(url)) return parsed->withoutQuery;
  return url.substr(0, url.find_first_of("?#"));
}

// As curl will read it; an address it cannot read is not https either.
bool IsHttps(const std::string& url) {
  auto parsed = Url::Parse(url);
  return parsed && parsed->scheme == "https";
}

template <class T>
void SetOption(CURL* easy, CURLoption option, T value, CURLcode& rc) {
  if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
}

bool IsTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

}  // namespace

WebRequest::WebRequest(Key, std::string method, std::string url)
    : method_(Strings::ToUpperInvariant(method)), url_(std::move(url)) {}

WebRequest::~WebRequest() {
  if (manager_) manager_->Release(*this);
  ReleaseTransfer();
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
  return std::make_shared<WebRequest>(Key{}, std::move(method), std::move(url));
}
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return Create("GET", std::move(url));
}
std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
  return Create("HEAD", std::move(url));
}
std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
  return Create("DELETE", std::move(url));
}
std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
  auto r = Create("POST", std::move(url));
  r->SetBody(std::move(body), std::move(contentType));
  return r;
}
std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body,
                                            std::string contentType) {
  auto r = Create("PUT", std::move(url));
  r->SetBody(std::move(body), std::move(contentType));
  return r;
}
std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const FormFields& fields) {
  auto r = Create("POST", std::move(url));
  r->SetFormBody(fields);
  return r;
}
std::shared_ptr<WebRequest> WebRequest::PostJson(std::string url, const nlohmann::json& body) {
  auto r = Create("POST", std::move(url));
  r->SetJsonBody(body);
  return r;
}
std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
  auto r = Create("GET", std::move(url));
  r->decodeTexture_ = true;
  return r;
}

bool WebRequest::Configurable(std::string_view what) const {
  if (!sent_) return true;
  Log::Warning("[WebRequest] " + std::string(what) + " ignored: " + LogName() +
               " was already sent");
  return false;
}

WebRequest* WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (!Configurable("SetRequestHeader")) return this;
  // A line break would let a value smuggle in headers of its own.
  if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) ||
      HasLineBreak(value)) {
    Log::Error("[WebRequest] Invalid request header '" + name + "' on " + LogName());
    return this;
  }
  for (auto& h : requestHeaders_) {
    if (Strings::EqualsIgnoreCase(h.first, name)) {
      h.second = std::move(value);
      return this;
    }
  }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
  return this;
}

WebRequest* WebRequest::SetBody(std::string bytes, std::string contentType) {
  if (!Configurable("SetBody")) return this;
  body_ = std::move(bytes);
  return SetRequestHeader(
      "Content-Type", contentType.empty() ? "application/octet-stream" : std::move(contentType));
}

WebRequest* WebRequest::SetFormBody(const FormFields& fields) {
  return SetBody(FormEncode(fields), "application/x-www-form-urlencoded");
}

WebRequest* WebRequest::SetJsonBody(const nlohmann::json& body) {
  // Replacing bad UTF-8 keeps dump() from throwing on text typed by a player.
  return SetBody(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                 "application/json");
}

WebRequest* WebRequest::SetTimeout(double seconds) {
  if (Configurable("SetTimeout")) timeout_ = seconds > 0 ? seconds : 0;
  return this;
}

WebRequest* WebRequest::SetRedirectLimit(int limit) {
  if (Configurable("SetRedirectLimit")) redirectLimit_ = std::max(0, limit);
  return this;
}

WebRequest* WebRequest::SetHttpsOnly(bool httpsOnly) {
  if (Configurable("SetHttpsOnly")) httpsOnly_ = httpsOnly;
  return this;
}

WebRequest* WebRequest::SetOwner(std::function<bool()> ownerAlive) {
  if (Configurable("SetOwner")) ownerAlive_ = std::move(ownerAlive);
  return this;
}

WebRequest* WebRequest::SetOwner(std::weak_ptr<const void> lifeToken) {
  return SetOwner([token = std::move(lifeToken)] { return !token.expired(); });
}

void WebRequest::Send(Callback onDone) {
  if (WebRequests* net = WebRequests::Current()) {
    net->Send(shared_from_this(), std::move(onDone));
    return;
  }
  sent_ = true;
  Fail(Result::ConnectionError, "No network manager");
  done_ = true;
}

void WebRequest::Abort() {
  if (done_) return;
  sent_ = true;  // an aborted request cannot be sent afterwards
  Cancel("aborted");
}

void WebRequest::Cancel(std::string_view why) {
  if (manager_) manager_->Release(*this);
  ReleaseTransfer();
  onDone_ = nullptr;
  result_ = Result::ConnectionError;
  error_ = "Request aborted";
  done_ = true;
  Log::Info("[WebRequest] " + LogName() + " " + std::string(why));
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& h : requestHeaders_)
    if (Strings::EqualsIgnoreCase(h.first, name)) return h.second;
  return std::nullopt;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& h : responseHeaders_)
    if (Strings::EqualsIgnoreCase(h.first, name)) return h.second;
  return std::nullopt;
}

std::span<const std::uint8_t> WebRequest::data() const {
  return {reinterpret_cast<const std::uint8_t*>(responseBody_.data()), responseBody_.size()};
}

float WebRequest::downloadProgress() const {
  if (done_) return 1;
  if (expectedBytes_ <= 0) return 0;
  return std::min(1.0f, static_cast<float>(responseBody_.size()) / expectedBytes_);
}

std::string WebRequest::LogName() const { return method_ + " " + WithoutQuery(url_); }

bool WebRequest::Prepare(const std::string& caBundlePath) {
  if (httpsOnly_ && !IsHttps(url_)) {
    Fail(Result::ConnectionError, "Insecure connection not allowed");
    return false;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    Fail(Result::ConnectionError, "Cannot create transfer");
    return false;
  }
  easy_ = easy;
  curlError_ = std::make_unique<char[]>(CURL_ERROR_SIZE);
  curlError_[0] = '\0';

  for (const auto& [name, value] : requestHeaders_) {
    // curl sends "Name;" as a header with an empty value; "Name:" would remove it.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList_ = curl_slist_append(headerList_, line.c_str());
  }
  // Without this curl waits for "100 Continue" on larger bodies.
  if (!GetRequestHeader("Expect")) headerList_ = curl_slist_append(headerList_, "Expect:");

  CURLcode rc = CURLE_OK;
  SetOption(easy, CURLOPT_URL, url_.c_str(), rc);
  SetOption(easy, CURLOPT_PRIVATE, static_cast<void*>(this), rc);
  SetOption(easy, CURLOPT_ERRORBUFFER, curlError_.get(), rc);
  SetOption(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody, rc);
  SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(this), rc);
  SetOption(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader, rc);
  SetOption(easy, CURLOPT_HEADERDATA, static_cast<void*>(this), rc);
  SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https", rc);
  SetOption(easy, CURLOPT_REDIR_PROTOCOLS_STR, httpsOnly_ ? "https" : "http,https", rc);
  SetOption(easy, CURLOPT_FOLLOWLOCATION, redirectLimit_ > 0 ? 1L : 0L, rc);
  SetOption(easy, CURLOPT_MAXREDIRS, static_cast<long>(redirectLimit_), rc);
  SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L, rc);
  SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L, rc);
  if (!caBundlePath.empty()) {
    // The bundle is the whole trust store, so tests see exactly the CAs they made.
    SetOption(easy, CURLOPT_CAINFO, caBundlePath.c_str(), rc);
    SetOption(easy, CURLOPT_CAPATH, static_cast<const char*>(nullptr), rc);
  }
  SetOption(easy, CURLOPT_ACCEPT_ENCODING, "", rc);
  SetOption(easy, CURLOPT_HTTPHEADER, headerList_, rc);
  if (timeout_ > 0) {
    // The engine's clock decides time-outs; this only bounds a transfer that
    // outlives a stalled frame loop.
    SetOption(easy, CURLOPT_TIMEOUT_MS, static_cast<long>((timeout_ * 4 + 60) * 1000), rc);
  }

  bool sendsBody = !body_.empty() || method_ == "POST" || method_ == "PUT" || method_ == "PATCH";
  if (method_ == "HEAD") {
    SetOption(easy, CURLOPT_NOBODY, 1L, rc);
  } else if (sendsBody) {
    SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()), rc);
    SetOption(easy, CURLOPT_POSTFIELDS, body_.data(), rc);
    if (method_ != "POST") SetOption(easy, CURLOPT_CUSTOMREQUEST, method_.c_str(), rc);
  } else if (method_ != "GET") {
    SetOption(easy, CURLOPT_CUSTOMREQUEST, method_.c_str(), rc);
  }

  if (rc != CURLE_OK) {
    Fail(Result::ConnectionError, "Cannot configure transfer", curl_easy_strerror(rc));
    return false;
  }
  return true;
}

void WebRequest::Complete(int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
  std::string detail = curlError_ && curlError_[0] ? curlError_.get() : curl_easy_strerror(code);

  switch (code) {
    case CURLE_OK:
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      return Fail(Result::ConnectionError, "Redirect limit exceeded", detail);
    case CURLE_OPERATION_TIMEDOUT:
      return Fail(Result::ConnectionError, "Request timeout", detail);
    case CURLE_COULDNT_RESOLVE_HOST:
      return Fail(Result::ConnectionError, "Cannot resolve destination host", detail);
    case CURLE_COULDNT_CONNECT:
      return Fail(Result::ConnectionError, "Cannot connect to destination host", detail);
    case CURLE_UNSUPPORTED_PROTOCOL:
      // With https only, this is how curl refuses a redirect to plain http.
      return Fail(Result::ConnectionError,
                  httpsOnly_ ? "Insecure connection not allowed" : "Unsupported protocol", detail);
    case CURLE_GOT_NOTHING:
      return Fail(Result::ConnectionError, "Empty reply from server", detail);
    case CURLE_PARTIAL_FILE:
      return Fail(Result::ConnectionError, "Received incomplete body", detail);
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
      return Fail(Result::DataProcessingError, "Cannot process received data", detail);
    default:
      if (IsTlsFailure(code))
        return Fail(Result::ConnectionError, "Unable to complete SSL connection", detail);
      return Fail(Result::ConnectionError, curl_easy_strerror(code), detail);
  }

  if (responseCode_ >= 400) {
    std::string status =
        statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_;
    return Fail(Result::ProtocolError, status);
  }
  if (decodeTexture_) {
    std::string why;
    texture_ = TextureData::Decode(data(), &why);
    if (!texture_) return Fail(Result::DataProcessingError, "Cannot decode texture", why);
  }
  result_ = Result::Success;
}

void WebRequest::Fail(Result result, std::string error, std::string_view detail) {
  result_ = result;
  error_ = std::move(error);
  std::string line = "[WebRequest] " + LogName() + " failed: " + error_;
  if (!detail.empty() && detail != error_) line += " (" + std::string(detail) + ")";
  Log::Error(line);
}

void WebRequest::ReleaseTransfer() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
  easy_ = nullptr;
  curl_slist_free_all(headerList_);
  headerList_ = nullptr;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  static_cast<WebRequest*>(self)->responseBody_.append(data, size * count);
  return size * count;
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& r = *static_cast<WebRequest*>(self);
  std::string_view line = Trim({data, size * count});
  if (line.starts_with("HTTP/")) {
    // A new answer (a redirect hop, or 100 Continue): only the last one counts.
    r.statusLine_ = line;
    r.responseHeaders_.clear();
    r.responseBody_.clear();
    r.expectedBytes_ = -1;
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    if (Strings::EqualsIgnoreCase(name, "Content-Length")) {
      std::int64_t n = -1;
      if (std::from_chars(value.data(), value.data() + value.size(), n).ec == std::errc{})
        r.expectedBytes_ = n;
    }
    r.responseHeaders_.emplace_back(name, value);
  }
  return size * count;
}

}  // namespace engine
