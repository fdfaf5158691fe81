#pragma once
// The game's gateway on 127.0.0.1 over HTTPS (signed by a throwaway CA): it
// parses each up_msg, answers its case from a script and records every request.
//
//   game::testing::LoopbackGateway gateway;   // unscripted cases: an empty reply of their case
//   gateway.Script(api::up_msg::kLogout, LoopbackGateway::Reply::Status(500));
//   engine::Settings::Set("caBundle", gateway.CaBundlePath());  // then post to gateway.Url()
#include "game/net/proto/api.pb.h"
#include "tests/support/LoopbackBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::testing {

class LoopbackGateway {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  struct Reply {
    int status = 200;
    std::optional<api::down_msg> message{};  // the body, serialised
    std::string body{};                      // the body when there is no message
    std::string contentType = "application/x-protobuf";
    Headers headers{};
    double delaySeconds = 0;  // wall-clock seconds before answering
    bool hang = false;        // answers only when the gateway stops
    // Holds the answer until this many requests have reached the gateway, so
    // that a test knows they were all in flight at once.
    int heldUntilRequests = 0;
    bool otherCase = false;  // answers with an empty reply of another case
    // The back end handles the request first (a merge is applied), and this
    // answer goes out in place of its own: the client never hears of it.
    bool afterApplying = false;
    bool cut = false;          // the back end's own answer, cut off halfway
    bool passThrough = false;  // the back end's own answer, as it is
    // Answers only the next this many requests of its case, then the case is
    // unscripted again; 0 answers all of them.
    int times = 0;

    static Reply Answer(api::down_msg message);
    static Reply Status(int status, std::string body = {});
    static Reply EmptyBody();
    static Reply Html();
    static Reply WrongCase();
    static Reply Redirect(std::string location, int status = 307);
    static Reply Hang();
    // The back end's answer cut off halfway (its request applied).
    static Reply Cut();
    // The back end's answer, sent `seconds` of wall-clock time after applying.
    static Reply Slow(double seconds);
    Reply AfterApplying() &&;
    Reply Delayed(double seconds) &&;
    Reply HeldUntil(int requests) &&;
    Reply Times(int requests) &&;
  };

  struct Request {
    std::string method;
    std::string path;
    Headers headers;
    std::string body;
    bool parsed = false;  // the body read as an up_msg
    api::up_msg up;
    std::uint64_t arrival = 0;  // order of arrival across all loopback servers
    std::optional<std::string> Header(std::string_view name) const;  // any case
  };

  // Listening when the constructor returns; Stop (or the destructor) joins it.
  LoopbackGateway();
  ~LoopbackGateway();
  LoopbackGateway(const LoopbackGateway&) = delete;
  LoopbackGateway& operator=(const LoopbackGateway&) = delete;

  // Releases hanging answers, stops listening and joins. Idempotent.
  void Stop();

  // The gateway address ("https://127.0.0.1:<port>/api/index/gateway").
  std::string Url() const;
  // Another address on this server; "localhost" reaches it under a second host name.
  std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;
  const std::string& CaBundlePath() const;

  void Script(api::up_msg::DataCase dataCase, Reply reply);
  // From now on unscripted cases are answered by the back end instead.
  void EnableBackend();
  LoopbackBackend& backend();
  // An empty reply of the request's own case, answered for `request`'s case.
  static api::down_msg MatchingReply(const api::up_msg& request);

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;
  std::size_t RequestCount(api::up_msg::DataCase dataCase) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace game::testing
