/*
 * Plays the game's gateway for tests: builds canned replies, serves them over HTTPS and keeps what
 * clients sent. Impl::Handle runs on a worker thread: it records the request, picks a reply from
 * the script, the back end or an empty match, in that order, then sits out the reply's waits
 * before answering. One mutex guards the script, the records and the flags in there, and one
 * condition variable wakes the waits on new requests and on stopping.
 */
#include "tests/support/LoopbackGateway.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "tests/support/Arrival.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/TestCertificateAuthority.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace game::testing {
namespace {

constexpr const char* kGatewayPath = "/api/index/gateway";

// An empty reply under case `number` of down_msg.
api::down_msg ReplyOfCase(int number) {
  api::down_msg down;
  // MutableMessage marks the submessage present although it is empty, so the case survives
  // serialising. A number with no field gives a reply with no case.
  if (const auto* field = api::down_msg::descriptor()->FindFieldByNumber(number))
    down.GetReflection()->MutableMessage(&down, field);
  return down;
}

}  // namespace

LoopbackGateway::Reply LoopbackGateway::Reply::Answer(api::down_msg message) {
  return {.message = std::move(message)};
}
LoopbackGateway::Reply LoopbackGateway::Reply::Status(int status, std::string body) {
  return {.status = status, .body = std::move(body), .contentType = "text/plain"};
}
LoopbackGateway::Reply LoopbackGateway::Reply::EmptyBody() { return {}; }
LoopbackGateway::Reply LoopbackGateway::Reply::Html() {
  return {.body =
              "<!DOCTYPE html><html><head><title>Gateway</title></head>"
              "<body><h1>Service temporarily unavailable</h1></body></html>",
          .contentType = "text/html; charset=utf-8"};
}
LoopbackGateway::Reply LoopbackGateway::Reply::WrongCase() { return {.otherCase = true}; }
LoopbackGateway::Reply LoopbackGateway::Reply::Redirect(std::string location, int status) {
  return {.status = status,
          .body = "moved",
          .contentType = "text/plain",
          .headers = {{"Location", std::move(location)}}};
}
LoopbackGateway::Reply LoopbackGateway::Reply::Hang() { return {.hang = true}; }
LoopbackGateway::Reply LoopbackGateway::Reply::Cut() {
  return {.afterApplying = true, .cut = true};
}
LoopbackGateway::Reply LoopbackGateway::Reply::Slow(double seconds) {
  return {.delaySeconds = seconds, .afterApplying = true, .passThrough = true};
}
LoopbackGateway::Reply LoopbackGateway::Reply::AfterApplying() && {
  afterApplying = true;
  return std::move(*this);
}
LoopbackGateway::Reply LoopbackGateway::Reply::Delayed(double seconds) && {
  delaySeconds = seconds;
  return std::move(*this);
}
LoopbackGateway::Reply LoopbackGateway::Reply::HeldUntil(int requests) && {
  heldUntilRequests = requests;
  return std::move(*this);
}
LoopbackGateway::Reply LoopbackGateway::Reply::Times(int requests) && {
  times = requests;
  return std::move(*this);
}

std::optional<std::string> LoopbackGateway::Request::Header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (engine::Strings::EqualsIgnoreCase(n, name)) return v;
  return std::nullopt;
}

api::down_msg LoopbackGateway::MatchingReply(const api::up_msg& request) {
  // The request's case number is looked up as a down_msg field number, so the pairing holds only
  // while both messages number their cases alike.
  return ReplyOfCase(request.data_case());
}

struct LoopbackGateway::Impl {
  engine::testing::TestCertificateAuthority ca;
  std::unique_ptr<httplib::SSLServer> server;
  engine::testing::LoopbackListener listener;
  int port = -1;

  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<int, Reply> script;  // by up_msg case number
  std::vector<Request> requests;
  bool backendOn = false;
  LoopbackBackend backend;

  void Handle(const httplib::Request& req, httplib::Response& res);
};

void LoopbackGateway::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
  Request record;
  record.method = req.method;
  record.path = req.path;
  record.body = req.body;
  record.arrival = engine::testing::NextArrival();
  for (const auto& [name, value] : req.headers) record.headers.emplace_back(name, value);
  record.parsed = record.up.ParseFromString(req.body);
  const bool isGateway = req.path == kGatewayPath && req.method == "POST";
  // 0 is protobuf's value for no case set, so an unreadable body and an up_msg without a case both
  // end in the 400 below.
  const int dataCase = record.parsed ? record.up.data_case() : 0;
  // Copied, like the token, because record is moved into requests before either is used.
  api::up_msg up = record.up;
  std::optional<std::string> token = record.Header("jwt-token");

  std::unique_lock lock(mutex);
  requests.push_back(std::move(record));
  // Wakes replies held for a request count. It comes before the checks below, so requests that get
  // a 404 or 400 count too.
  wake.notify_all();
  if (!isGateway) {
    res.status = 404;
    res.set_content("not the gateway: " + req.path, "text/plain");
    return;
  }
  if (!dataCase) {
    res.status = 400;
    res.set_content("the body is not an up_msg with a case", "text/plain");
    return;
  }
  Reply reply;
  if (auto it = script.find(dataCase); it != script.end()) {
    // Copied first, as the erase destroys the entry. Times(2) drops to 1 on the first request and
    // to 0 on the second, which erases it, so the third is unscripted. A stored 0 is not counted
    // down and stays.
    reply = it->second;
    if (it->second.times > 0 && --it->second.times == 0) script.erase(it);
    // Without cut or passThrough the back end's answer is dropped and the scripted one goes out.
    // With the back end off this block is skipped, so Cut and Slow send an empty 200.
    if (reply.afterApplying && backendOn) {
      auto answer = backend.Handle(up, token);
      if (reply.cut) {
        // Half is rounded down: 101 bytes leave 50. The message is cleared because it would be
        // sent in preference to body.
        std::string whole = answer.message ? answer.message->SerializeAsString() : answer.body;
        reply.body = whole.substr(0, whole.size() / 2);
        reply.message.reset();
      } else if (reply.passThrough) {
        reply.status = answer.status;
        reply.message = std::move(answer.message);
        reply.body = std::move(answer.body);
      }
    }
  } else if (backendOn) {
    auto answer = backend.Handle(up, token);
    reply.status = answer.status;
    reply.message = std::move(answer.message);
    reply.body = std::move(answer.body);
    if (!reply.message) reply.contentType = "text/plain";
  } else {
    reply.message = MatchingReply(up);
  }
  // The wait releases the mutex, so other requests can be recorded meanwhile. The count covers
  // every request so far, this one included: HeldUntil(3) on a fresh gateway waits for two more.
  if (reply.heldUntilRequests > 0)
    wake.wait(lock, [&] {
      return stopping || requests.size() >= static_cast<std::size_t>(reply.heldUntilRequests);
    });
  if (reply.hang) wake.wait(lock, [&] { return stopping; });
  if (reply.delaySeconds > 0)
    wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                  [&] { return stopping; });
  lock.unlock();

  // Replaces any message chosen above. Logout needs its own branch, since a logout reply would
  // match it.
  if (reply.otherCase)
    reply.message =
        ReplyOfCase(dataCase == api::up_msg::kLogout ? api::down_msg::kRegisterDeviceReply
                                                     : api::down_msg::kLogoutReply);
  res.status = reply.status;
  for (const auto& [name, value] : reply.headers) res.headers.emplace(name, value);
  res.set_content(reply.message ? reply.message->SerializeAsString() : reply.body,
                  reply.contentType);
}

LoopbackGateway::LoopbackGateway() : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  auto issued = s.ca.IssueServerCertificate({"IP:127.0.0.1", "DNS:localhost"});
  // Leaves port at -1 with no thread started, so Stop has nothing to do.
  if (issued.certPath.empty()) return;
  s.server = std::make_unique<httplib::SSLServer>(issued.certPath.c_str(), issued.keyPath.c_str());
  if (!s.server->is_valid()) {
    engine::Log::Error("[LoopbackGateway] Cannot load the server certificate");
    s.server.reset();
    return;
  }
  auto handler = [&s](const httplib::Request& req, httplib::Response& res) { s.Handle(req, res); };
  s.server->Get(".*", handler);
  s.server->Post(".*", handler);
  s.port = s.listener.Start(*s.server, 24, "LoopbackGateway");
}

// Handlers must be finished before Impl goes: the mutex, the script and the records are declared
// after listener, so they are destroyed before its destructor could join.
LoopbackGateway::~LoopbackGateway() { Stop(); }

void LoopbackGateway::Stop() {
  Impl& s = *impl_;
  if (!s.listener.IsServing()) return;
  {
    // Set under the mutex so that a handler between testing the flag and going to sleep cannot
    // miss the wake. The lock is released before the join, because woken handlers need it to
    // return.
    std::lock_guard lock(s.mutex);
    s.stopping = true;
  }
  s.wake.notify_all();
  s.listener.Stop();
}

std::string LoopbackGateway::Url() const { return Url(kGatewayPath); }

std::string LoopbackGateway::Url(std::string_view path, std::string_view host) const {
  return "https://" + std::string(host) + ":" + std::to_string(impl_->port) + std::string(path);
}

const std::string& LoopbackGateway::CaBundlePath() const { return impl_->ca.CertPath(); }

void LoopbackGateway::Script(api::up_msg::DataCase dataCase, Reply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->script[dataCase] = std::move(reply);
}

void LoopbackGateway::EnableBackend() {
  std::lock_guard lock(impl_->mutex);
  impl_->backendOn = true;
}

LoopbackBackend& LoopbackGateway::backend() { return impl_->backend; }

std::vector<LoopbackGateway::Request> LoopbackGateway::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::size_t LoopbackGateway::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

std::size_t LoopbackGateway::RequestCount(api::up_msg::DataCase dataCase) const {
  std::lock_guard lock(impl_->mutex);
  // The path is not checked, so a readable up_msg posted elsewhere counts as well.
  return static_cast<std::size_t>(std::count_if(
      impl_->requests.begin(), impl_->requests.end(),
      [dataCase](const Request& r) { return r.parsed && r.up.data_case() == dataCase; }));
}

}  // namespace game::testing
