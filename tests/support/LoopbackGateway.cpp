#include "tests/support/LoopbackGateway.h"

#include "engine/core/Log.h"
#include "tests/support/Arrival.h"
#include "tests/support/TestCertificateAuthority.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

namespace game::testing {
namespace {

constexpr const char* kGatewayPath = "/api/index/gateway";

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// An empty reply under case `number` of down_msg.
api::down_msg ReplyOfCase(int number) {
  api::down_msg down;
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
    if (EqualsIgnoreCase(n, name)) return v;
  return std::nullopt;
}

api::down_msg LoopbackGateway::MatchingReply(const api::up_msg& request) {
  return ReplyOfCase(request.data_case());
}

struct LoopbackGateway::Impl {
  engine::testing::TestCertificateAuthority ca;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = -1;
  int listenFd = -1;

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
  const int dataCase = record.parsed ? record.up.data_case() : 0;
  api::up_msg up = record.up;
  std::optional<std::string> token = record.Header("jwt-token");

  std::unique_lock lock(mutex);
  requests.push_back(std::move(record));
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
    reply = it->second;
    if (it->second.times > 0 && --it->second.times == 0) script.erase(it);
  } else if (backendOn) {
    auto answer = backend.Handle(up, token);
    reply.status = answer.status;
    reply.message = std::move(answer.message);
    reply.body = std::move(answer.body);
    if (!reply.message) reply.contentType = "text/plain";
  } else {
    reply.message = MatchingReply(up);
  }
  if (reply.heldUntilRequests > 0)
    wake.wait(lock, [&] {
      return stopping || requests.size() >= static_cast<std::size_t>(reply.heldUntilRequests);
    });
  if (reply.hang) wake.wait(lock, [&] { return stopping; });
  if (reply.delaySeconds > 0)
    wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                  [&] { return stopping; });
  lock.unlock();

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
  // Writes to a connection the client already closed must not kill the test.
  std::signal(SIGPIPE, SIG_IGN);
  Impl& s = *impl_;
  auto issued = s.ca.IssueServerCertificate({"IP:127.0.0.1", "DNS:localhost"});
  if (issued.certPath.empty()) return;
  s.server = std::make_unique<httplib::SSLServer>(issued.certPath.c_str(), issued.keyPath.c_str());
  if (!s.server->is_valid()) {
    engine::Log::Error("[LoopbackGateway] Cannot load the server certificate");
    s.server.reset();
    return;
  }
  s.server->new_task_queue = [] { return new httplib::ThreadPool(24); };
  s.server->set_tcp_nodelay(true);
  // Bounds how long Stop waits on a client that keeps its connection open.
  s.server->set_keep_alive_timeout(1);
  s.server->set_socket_options([&s](int fd) {
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (s.listenFd < 0) s.listenFd = fd;
  });
  auto handler = [&s](const httplib::Request& req, httplib::Response& res) { s.Handle(req, res); };
  s.server->Get(".*", handler);
  s.server->Post(".*", handler);

  s.port = s.server->bind_to_any_port("127.0.0.1");
  if (s.port <= 0) {
    engine::Log::Error("[LoopbackGateway] Cannot bind to 127.0.0.1");
    return;
  }
  // httplib listens with a backlog of 5; bursts of connections need more.
  if (s.listenFd >= 0) listen(s.listenFd, 256);
  s.thread = std::thread([&s] { s.server->listen_after_bind(); });
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!s.server->is_running() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!s.server->is_running()) engine::Log::Error("[LoopbackGateway] Did not start listening");
}

LoopbackGateway::~LoopbackGateway() { Stop(); }

void LoopbackGateway::Stop() {
  Impl& s = *impl_;
  if (!s.thread.joinable()) return;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
  }
  s.wake.notify_all();
  s.server->stop();
  s.thread.join();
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
  return static_cast<std::size_t>(std::count_if(
      impl_->requests.begin(), impl_->requests.end(),
      [dataCase](const Request& r) { return r.parsed && r.up.data_case() == dataCase; }));
}

}  // namespace game::testing
