#include "tests/support/LoopbackListener.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "engine/core/Log.h"

namespace engine::testing {

int LoopbackListener::Start(httplib::Server& server, int workers, const std::string& owner) {
  // Writes to a connection the client already closed must not kill the test.
  std::signal(SIGPIPE, SIG_IGN);
  server_ = &server;
  workers = std::max(1, workers);
  server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  // httplib writes headers and body apart; Nagle would hold the body for the
  // client's delayed ACK (~40 ms a request).
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(100000);
  // Bounds how long Stop waits on a client that keeps its connection open.
  server.set_keep_alive_timeout(1);
  server.set_socket_options([this](int fd) {
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (listenFd_ < 0) listenFd_ = fd;
  });

  int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    Log::Error("[" + owner + "] Cannot bind to 127.0.0.1");
    return -1;
  }
  // httplib listens with a backlog of 5; bursts of connections need more.
  if (listenFd_ >= 0) listen(listenFd_, 1024);
  thread_ = std::thread([&server] { server.listen_after_bind(); });
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server.is_running() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!server.is_running()) Log::Error("[" + owner + "] Did not start listening");
  return port;
}

void LoopbackListener::Stop() {
  if (!thread_.joinable()) return;
  // Started listening or gave up by now, so stop cannot slip in before the loop.
  server_->stop();
  thread_.join();
}

}  // namespace engine::testing
