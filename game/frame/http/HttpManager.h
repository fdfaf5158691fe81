#pragma once
// The plain HTTP helper for requests outside the gateway: GET as text, form
// and JSON POSTs, and protobuf exchanges; https only, redirects followed by hand.
//
//   auto& http = game::frame::HttpManager::Instance();
//   http.Get(url, [](const std::string& body) { Use(body); },
//            [](const std::string& error) { engine::Log::Error(error); });
//
// Every request has the time-out of the "httpTimeoutSeconds" setting
// (default 30 s). Error texts hide the values of headers whose names hold
// "token", "cookie" or "authorization", and cut long bodies.
#include <google/protobuf/message_lite.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace game::frame {

class HttpManager : public engine::Behaviour<HttpManager> {
 public:
  using SuccessCallback = std::function<void(const std::string&)>;
  using ErrorCallback = std::function<void(const std::string&)>;
  using FormData = engine::WebRequest::FormFields;

  static constexpr int kMaxRedirects = 3;
  static constexpr double kDefaultTimeoutSeconds = 30;
  static constexpr std::size_t kMaxBodyInError = 2048;  // bytes of the body an error text shows
  static constexpr std::string_view kRefusedPrefix = "[HttpManager] 非HTTPS请求被拦截: ";

  // The one helper; made on first use on "HttpManager", which survives scene changes.
  static HttpManager& Instance();

  // Start their routine on the helper's object and return at once.
  void Get(std::string url, SuccessCallback onSuccess, ErrorCallback onError);
  void Post(std::string url, FormData postData, SuccessCallback onSuccess, ErrorCallback onError);
  void PostJson(std::string url, std::string jsonData, SuccessCallback onSuccess,
                ErrorCallback onError);
  // The same routines unstarted, for a caller's own routine.
  engine::Routine GetRequest(std::string url, SuccessCallback onSuccess, ErrorCallback onError);
  engine::Routine PostRequest(std::string url, FormData postData, SuccessCallback onSuccess,
                              ErrorCallback onError);
  engine::Routine PostJsonRequest(std::string url, std::string jsonData, SuccessCallback onSuccess,
                                  ErrorCallback onError);

  // Protobuf exchanges; T, TRequest and TResponse are generated message classes.
  template <class T>
  void GetProtobuf(std::string url, std::function<void(const T&)> onSuccess,
                   ErrorCallback onError) {
    StartRoutine(GetProtobufRequest<T>(std::move(url), std::move(onSuccess), std::move(onError)));
  }
  template <class T>
  void PostProtobuf(std::string url, const T& message, SuccessCallback onSuccess,
                    ErrorCallback onError) {
    StartRoutine(PostProtobufRequest(std::move(url), message.SerializeAsString(),
                                     std::move(onSuccess), std::move(onError)));
  }
  template <class TRequest, class TResponse>
  void PostProtobuf(std::string url, const TRequest& requestMessage,
                    std::function<void(const TResponse&)> onSuccess, ErrorCallback onError) {
    StartRoutine(PostProtobufRequestWithResponse<TResponse>(
        std::move(url), requestMessage.SerializeAsString(), std::move(onSuccess),
        std::move(onError)));
  }
  template <class TRequest, class TResponse>
  void PostProtobufWithAuth(std::string url, const TRequest& requestMessage, std::string token,
                            std::function<void(const TResponse&)> onSuccess,
                            ErrorCallback onError) {
    StartRoutine(PostProtobufRequestWithResponseAndAuth<TResponse>(
        std::move(url), requestMessage.SerializeAsString(), std::move(token), std::move(onSuccess),
        std::move(onError)));
  }

  template <class T>
  engine::Routine GetProtobufRequest(std::string url, std::function<void(const T&)> onSuccess,
                                     ErrorCallback onError);
  // `body` is the serialised message; onSuccess gets the reply's bytes.
  engine::Routine PostProtobufRequest(std::string url, std::string body, SuccessCallback onSuccess,
                                      ErrorCallback onError);
  template <class TResponse>
  engine::Routine PostProtobufRequestWithResponse(std::string url, std::string body,
                                                  std::function<void(const TResponse&)> onSuccess,
                                                  ErrorCallback onError) {
    return PostProtobufRequestWithResponseAndAuth<TResponse>(
        std::move(url), std::move(body), std::string(), std::move(onSuccess), std::move(onError));
  }
  template <class TResponse>
  engine::Routine PostProtobufRequestWithResponseAndAuth(
      std::string url, std::string body, std::string token,
      std::function<void(const TResponse&)> onSuccess, ErrorCallback onError);

  // A leading "http://" (any case) becomes "https://"; anything else stays.
  static std::string NormalizeHttpsUrl(std::string_view url);
  static bool IsRedirectStatus(long code);  // 301, 302, 303, 307, 308
  // Turns automatic redirects off and sets the time-out; false, with the
  // refusal text in `refusal` (also logged), for an address that is not https.
  static bool ConfigureHttpsPolicy(engine::WebRequest& request, std::string* refusal);
  static std::string BuildDetailedErrorInfo(const engine::WebRequest& request);
  static double RequestTimeoutSeconds();

  void Awake() override;

 private:
  // Sends and waits; false when the policy refused it (onError already called).
  static bool Prepare(engine::WebRequest& request, const ErrorCallback& onError);
  static bool Failed(const engine::WebRequest& request);
  // The next address of a redirect, or empty with the error text in `error`
  // (its texts begin with `textPrefix`). With `httpsRequired` a Location
  // that is not https is refused here.
  static std::string NextRedirectHop(const engine::WebRequest& request, int& redirects,
                                     std::string_view textPrefix, bool httpsRequired,
                                     std::string& error);
  static std::string ParseFailureText(std::string_view what, const std::string& reply,
                                      bool withReply);
  // "host" or "host:port" as curl reads the address; empty when it does not parse.
  static std::string Host(std::string_view url);
  static void Call(const ErrorCallback& callback, const std::string& text) {
    if (callback) callback(text);
  }

  static engine::Ref<HttpManager> instance_;
};

template <class T>
engine::Routine HttpManager::GetProtobufRequest(std::string url,
                                                std::function<void(const T&)> onSuccess,
                                                ErrorCallback onError) {
  auto request = engine::WebRequest::Get(NormalizeHttpsUrl(url));
  request->SetRequestHeader("Accept", "application/x-protobuf");
  if (!Prepare(*request, onError)) co_return;
  request->Send();
  co_await *request;
  if (Failed(*request)) co_return Call(onError, BuildDetailedErrorInfo(*request));
  T message;
  if (!message.MergeFromString(request->text()))
    co_return Call(onError, ParseFailureText("reply does not parse", request->text(), false));
  try {
    if (onSuccess) onSuccess(message);
  } catch (const std::exception& e) {
    Call(onError, ParseFailureText(e.what(), request->text(), false));
  }
}

template <class TResponse>
engine::Routine HttpManager::PostProtobufRequestWithResponseAndAuth(
    std::string url, std::string body, std::string token,
    std::function<void(const TResponse&)> onSuccess, ErrorCallback onError) {
  // An empty message still goes out with a body.
  if (body.empty()) body.assign(1, '\0');
  std::string address = url;
  const std::string firstHost = Host(NormalizeHttpsUrl(url));
  int redirects = 0;
  std::shared_ptr<engine::WebRequest> request;
  while (true) {
    request = engine::WebRequest::Post(NormalizeHttpsUrl(address), body, "application/x-protobuf");
    // The token is meant for the first host only.
    if (!token.empty() && Host(request->url()) == firstHost)
      request->SetRequestHeader("jwt-token", token);
    if (!Prepare(*request, onError)) co_return;
    request->Send();
    co_await *request;
    if (!IsRedirectStatus(request->responseCode())) break;
    std::string error;
    address = NextRedirectHop(*request, redirects, "", true, error);
    if (address.empty()) co_return Call(onError, error);
  }
  if (Failed(*request)) co_return Call(onError, BuildDetailedErrorInfo(*request));
  const std::string& reply = request->text();
  engine::Log::Info("[HttpManager] 响应数据长度: " + std::to_string(reply.size()) + " bytes");
  TResponse message;
  if (!message.MergeFromString(reply))
    co_return Call(onError, ParseFailureText("reply does not parse", reply, true));
  try {
    if (onSuccess) onSuccess(message);
  } catch (const std::exception& e) {
    // The caller's own fault: the reply's length, not its content.
    Call(onError, ParseFailureText(e.what(), reply, false) + "\n响应数据长度: " +
                      std::to_string(reply.size()) + " bytes");
  }
}

}  // namespace game::frame
