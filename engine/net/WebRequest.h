#pragma once
// One HTTP(S) exchange. Sent through the per-engine WebRequests manager and
// finished inside its per-frame Step, where the callback runs on the main thread.
//
//   auto req = engine::WebRequest::PostJson(url, {{"device", id}});  // keep `req` alive
//   req->SetTimeout(10)->SetOwner(lifeToken);                         // or co_await *req
//   net.Send(req, [](engine::WebRequest& r) { Show(r.result(), r.text()); });
#include "engine/render/TextureData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct curl_slist;

namespace engine {

class WebRequests;

// The caller owns a request through its shared_ptr; releasing the last pointer
// while the request runs aborts it and calls nothing.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
  using Callback = std::function<void(WebRequest&)>;
  using Header = std::pair<std::string, std::string>;
  using FormFields = std::vector<std::pair<std::string, std::string>>;

  static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Head(std::string url);
  static std::shared_ptr<WebRequest> Delete(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType);
  static std::shared_ptr<WebRequest> Put(std::string url, std::string body,
                                         std::string contentType);
  static std::shared_ptr<WebRequest> PostForm(std::string url, const FormFields& fields);
  // Callers passing a braced JSON literal include <nlohmann/json.hpp>.
  static std::shared_ptr<WebRequest> PostJson(std::string url, const nlohmann::json& body);
  // A GET whose body is decoded as PNG or JPEG into texture().
  static std::shared_ptr<WebRequest> GetTexture(std::string url);

  // Configuration; ignored with a warning once the request is sent.
  WebRequest* SetRequestHeader(std::string name, std::string value);
  WebRequest* SetBody(std::string bytes, std::string contentType);
  WebRequest* SetFormBody(const FormFields& fields);  // application/x-www-form-urlencoded
  WebRequest* SetJsonBody(const nlohmann::json& body);
  WebRequest* SetTimeout(double seconds);  // on the engine's clock; 0 = none
  // Hops followed (default 32); a longer chain fails as ConnectionError
  // "Redirect limit exceeded". 0 hands 3xx answers back as they are.
  WebRequest* SetRedirectLimit(int limit);
  WebRequest* SetHttpsOnly(bool httpsOnly);
  // A request whose owner has gone is cancelled silently.
  WebRequest* SetOwner(std::function<bool()> ownerAlive);
  WebRequest* SetOwner(std::weak_ptr<const void> lifeToken);

  // Through WebRequests::Current(). Without a manager the request fails at once
  // ("No network manager") and nothing is called.
  void Send(Callback onDone = {});
  // Stops the transfer. The request reads as done (ConnectionError, "Request
  // aborted") but its callback is never called.
  void Abort();

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  std::optional<std::string> GetRequestHeader(std::string_view name) const;
  const std::vector<Header>& GetRequestHeaders() const { return requestHeaders_; }
  const std::string& body() const { return body_; }
  double timeout() const { return timeout_; }
  int redirectLimit() const { return redirectLimit_; }
  bool httpsOnly() const { return httpsOnly_; }

  bool IsDone() const { return done_; }
  Result result() const { return result_; }
  const std::string& error() const { return error_; }  // empty on success
  long responseCode() const { return responseCode_; }  // 0 when no answer came
  // Headers of the final answer, in the order received.
  const std::vector<Header>& GetResponseHeaders() const { return responseHeaders_; }
  std::optional<std::string> GetResponseHeader(std::string_view name) const;  // first match
  const std::string& text() const { return responseBody_; }
  std::span<const std::uint8_t> data() const;
  std::uint64_t downloadedBytes() const { return responseBody_.size(); }
  float downloadProgress() const;  // 0..1; 0 while the length is unknown
  const TextureData* texture() const { return texture_ ? &*texture_ : nullptr; }

  class Key {
    friend class WebRequest;
    Key() = default;
  };
  WebRequest(Key, std::string method, std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

 private:
  friend class WebRequests;

  bool Configurable(std::string_view what) const;
  bool OwnerAlive() const { return !ownerAlive_ || ownerAlive_(); }
  // Builds the curl transfer; false (with result_/error_ set) when it must not run.
  bool Prepare(const std::string& caBundlePath);
  void Complete(int curlCode);
  void Fail(Result result, std::string error, std::string_view detail = {});
  // Stops the transfer and drops the callback; the request reads as aborted.
  void Cancel(std::string_view why);
  void ReleaseTransfer();
  std::string LogName() const;
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

  std::string method_;
  std::string url_;
  std::vector<Header> requestHeaders_;
  std::string body_;
  double timeout_ = 0;
  int redirectLimit_ = 32;
  bool httpsOnly_ = false;
  bool decodeTexture_ = false;
  std::function<bool()> ownerAlive_;

  bool sent_ = false;
  bool done_ = false;
  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::string statusLine_;
  std::vector<Header> responseHeaders_;
  std::string responseBody_;
  std::int64_t expectedBytes_ = -1;
  std::optional<TextureData> texture_;

  // Transfer state, managed by WebRequests while the request is in flight.
  WebRequests* manager_ = nullptr;
  std::uint64_t serial_ = 0;
  void* easy_ = nullptr;  // CURL*
  bool inMulti_ = false;
  curl_slist* headerList_ = nullptr;
  std::unique_ptr<char[]> curlError_;
  Callback onDone_;
  bool clockStarted_ = false;
  double deadline_ = 0;  // engine seconds; meaningful when timeout_ > 0
};

}  // namespace engine
