/*
 * Records each request and answers it from a script keyed by path, with faults such as hangs,
 * delays, dropped connections and truncated bodies. Impl::Handle runs on a worker thread: it
 * stores the request and copies its reply under the mutex, waits on the condition variable as the
 * reply asks, then unlocks to answer or break the connection. Stop sets the flag that ends those
 * waits before it joins the listener.
 */
#include "tests/support/LoopbackServer.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "tests/support/Arrival.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/TestCertificateAuthority.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>

namespace engine::testing {
namespace {

int LocalPort(const sockaddr_storage& a) {
  // Anything but IPv4 gives -1, which matches no real port.
  return a.ss_family == AF_INET ? ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port) : -1;
}

// httplib hides the socket of a plain connection; find it by its two ports.
int FindConnection(int localPort, int remotePort) {
  // A client in the same process has its own descriptor for the connection, with the ports
  // swapped. With the server on 40000 and the client on 50000, only the server's end has local
  // 40000 and peer 50000.
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  int found = -1;
  while (dirent* e = readdir(dir)) {
    int fd = std::atoi(e->d_name);
    // Skips the standard streams, and also "." and "..", which atoi reads as 0.
    if (fd <= 2) continue;
    sockaddr_storage local{}, peer{};
    socklen_t n1 = sizeof local, n2 = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n1) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &n2) != 0) continue;
    if (LocalPort(local) == localPort && LocalPort(peer) == remotePort) {
      found = fd;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::optional<std::string> LoopbackServer::Request::Header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (Strings::EqualsIgnoreCase(n, name)) return v;
  return std::nullopt;
}

struct LoopbackServer::Impl {
  Options options;
  std::unique_ptr<TestCertificateAuthority> ca;
  std::string noCa;
  std::unique_ptr<httplib::Server> server;
  LoopbackListener listener;
  int port = -1;

  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, Reply> script;
  std::vector<Request> requests;
  std::map<std::string, int> arrivals;  // by meeting point

  void Handle(const httplib::Request& req, httplib::Response& res);
};

void LoopbackServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
  Request record{req.method, req.path, "", {}, req.body, NextArrival()};
  // Taken from the target because path excludes the query. Only the first '?' splits: "/a?x=1?y"
  // gives "x=1?y".
  if (auto q = req.target.find('?'); q != std::string::npos)
    record.query = req.target.substr(q + 1);
  for (const auto& [name, value] : req.headers) record.headers.emplace_back(name, value);
  for (const auto& [name, part] : req.files)
    record.parts.push_back({part.name, part.filename, part.content_type, part.content});

  Reply reply;
  std::unique_lock lock(mutex);
  requests.push_back(std::move(record));
  auto it = script.find(req.path);
  if (it == script.end()) {
    res.status = 404;
    res.set_content("no script for " + req.path, "text/plain");
    return;
  }
  // A copy, since Script may replace the entry while this handler waits with the mutex released.
  reply = it->second;
  if (reply.rendezvous > 0) {
    // The reference stays valid during the wait because map insertions do not move elements.
    // Counts are not reset: with rendezvous 2 the first request waits, the second releases both,
    // and a third passes straight through.
    int& arrived = arrivals[reply.meetingPoint.empty() ? req.path : reply.meetingPoint];
    ++arrived;
    wake.notify_all();
    wake.wait(lock, [&] { return stopping || arrived >= reply.rendezvous; });
  }
  // The waits run one after another, and stopping ends each of them, so a delay after a released
  // hang is skipped.
  if (reply.hang) wake.wait(lock, [&] { return stopping; });
  if (reply.delaySeconds > 0)
    wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                  [&] { return stopping; });
  lock.unlock();

  if (reply.closeConnection) {
    int fd = req.ssl ? SSL_get_fd(req.ssl) : FindConnection(req.local_port, req.remote_port);
    // Shut down, not closed: httplib still owns the descriptor and closes it.
    if (fd >= 0) shutdown(fd, SHUT_RDWR);
    return;
  }
  res.status = reply.status;
  for (const auto& [name, value] : reply.headers) res.headers.emplace(name, value);
  if (reply.truncateAt) {
    // Clamped so that the write below cannot run past the end of the body.
    std::size_t sent = std::min(*reply.truncateAt, reply.body.size());
    // The provider runs after Handle has returned, so it owns a copy of the body. With a 10-byte
    // body and truncateAt 4, the response announces 10 bytes and sends 4.
    res.set_content_provider(
        reply.body.size(), reply.contentType,
        [body = reply.body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset == 0 && sent > 0) sink.write(body.data(), sent);
          return false;  // makes httplib drop the connection mid-body
        });
  } else {
    res.set_content(reply.body, reply.contentType);
  }
}

LoopbackServer::LoopbackServer() : LoopbackServer(Options{}) {}

LoopbackServer::LoopbackServer(Options options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.options = std::move(options);
  if (s.options.scheme == Scheme::Https) {
    s.ca = std::make_unique<TestCertificateAuthority>();
    auto issued = s.ca->IssueServerCertificate(s.options.subjectAltNames);
    // Leaves port at -1 and the listener unstarted, so IsRunning is false and Stop returns at
    // once.
    if (issued.certPath.empty()) return;
    auto ssl =
        std::make_unique<httplib::SSLServer>(issued.certPath.c_str(), issued.keyPath.c_str());
    if (!ssl->is_valid()) {
      Log::Error("[LoopbackServer] Cannot load the server certificate");
      return;
    }
    s.server = std::move(ssl);
  } else {
    s.server = std::make_unique<httplib::Server>();
  }

  // Routes go in before Start, which begins serving at once. The captured reference holds because
  // Impl stays at one heap address and the destructor joins before freeing it.
  auto handler = [&s](const httplib::Request& req, httplib::Response& res) { s.Handle(req, res); };
  s.server->Get(".*", handler);
  s.server->Post(".*", handler);
  s.server->Put(".*", handler);
  s.server->Patch(".*", handler);
  s.server->Delete(".*", handler);
  s.server->Options(".*", handler);
  s.port = s.listener.Start(*s.server, s.options.workers, "LoopbackServer");
}

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::IsRunning() const { return impl_->listener.IsRunning(); }

void LoopbackServer::Stop() {
  Impl& s = *impl_;
  if (!s.listener.IsServing()) return;
  {
    // Changed under the mutex so that no handler about to sleep misses the wake. Joining before
    // the notify would block on a hanging handler.
    std::lock_guard lock(s.mutex);
    s.stopping = true;
  }
  s.wake.notify_all();
  s.listener.Stop();
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::Url(std::string_view pathAndQuery) const {
  std::string scheme = impl_->options.scheme == Scheme::Https ? "https" : "http";
  return scheme + "://127.0.0.1:" + std::to_string(impl_->port) + std::string(pathAndQuery);
}

const std::string& LoopbackServer::CaBundlePath() const {
  return impl_->ca ? impl_->ca->CertPath() : impl_->noCa;
}

void LoopbackServer::Script(std::string path, Reply reply) {
  std::lock_guard lock(impl_->mutex);
  // Replaces an earlier reply for the path; handlers already waiting keep their copy.
  impl_->script[std::move(path)] = std::move(reply);
}

void LoopbackServer::ScriptRedirectChain(const std::string& path, int hops,
                                         const std::string& target) {
  // With 3 hops from "/a" to "/t" the loop scripts "/a" to "/a/1", "/a/1" to "/a/2" and "/a/2" to
  // "/t". One hop goes straight to the target, and 0 scripts nothing. Script takes the mutex
  // itself, so it must not be held here.
  for (int i = 0; i < hops; ++i) {
    std::string from = i == 0 ? path : path + "/" + std::to_string(i);
    std::string to = i == hops - 1 ? target : path + "/" + std::to_string(i + 1);
    Script(from, {.status = 302, .body = "moved", .headers = {{"Location", Url(to)}}});
  }
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

}  // namespace engine::testing
