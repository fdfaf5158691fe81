#pragma once
// An HTTP(S) server on 127.0.0.1 and a free port that records every request and
// answers from a script per path. HTTPS by default, signed by its own throwaway CA.
//
//   engine::testing::LoopbackServer server;
//   server.Script("/hello", {.status = 200, .body = "hi"});
//   net.SetCaBundlePath(server.CaBundlePath());   // then request server.Url("/hello")
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testing {

class LoopbackServer {
 public:
  enum class Scheme { Https, Http };
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Options {
    Scheme scheme = Scheme::Https;
    std::vector<std::string> subjectAltNames = {"IP:127.0.0.1", "DNS:localhost"};
    // Connections served at once; an idle keep-alive connection holds one.
    int workers = 16;
  };

  struct Reply {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain";
    Headers headers{};  // sent in this order for equal names
    double delaySeconds = 0;
    bool hang = false;  // answers only when the server stops
    // Announces the whole body's length, sends this many bytes, then closes.
    std::optional<std::size_t> truncateAt{};
    bool closeConnection = false;  // drops the connection without answering
    // Holds the answer until this many requests have reached the same meeting
    // point (by default the path).
    int rendezvous = 0;
    std::string meetingPoint{};
  };

  // One part of a multipart form upload.
  struct FormPart {
    std::string name, filename, contentType, content;
  };

  struct Request {
    std::string method;
    std::string path;
    std::string query;  // raw, without '?'
    Headers headers;
    std::string body;  // empty for a multipart form: see parts
    std::uint64_t arrival = 0;  // order of arrival across all loopback servers
    std::vector<FormPart> parts{};  // of a multipart form, as the server parsed them
    std::optional<std::string> Header(std::string_view name) const;  // any case
  };

  // Listening when the constructor returns; Stop (or the destructor) joins it.
  LoopbackServer();
  explicit LoopbackServer(Options options);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool IsRunning() const;
  // Releases hanging and waiting answers, stops listening and joins. Idempotent.
  // A client still holding a kept-alive connection delays it up to a second,
  // so destroy clients first.
  void Stop();

  int port() const;
  std::string Url(std::string_view pathAndQuery) const;
  // PEM of the CA that signed this server's certificate (empty for plain HTTP).
  const std::string& CaBundlePath() const;

  // Unscripted paths answer 404.
  void Script(std::string path, Reply reply);
  // path -> path/1 -> ... -> path/(hops-1) -> target, each hop a 302.
  void ScriptRedirectChain(const std::string& path, int hops, const std::string& target);

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
