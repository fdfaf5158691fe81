#pragma once
// Serves an httplib server on 127.0.0.1 and a free port from a thread of its
// own, set up as every loopback fixture needs it (workers, no Nagle, a
// large backlog, a short keep-alive so that stopping is quick).
//
//   engine::testing::LoopbackListener listener;   // routes already on `server`
//   int port = listener.Start(server, 16, "LoopbackServer");   // -1 when it cannot
//   listener.Stop();   // after waking every handler that waits
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <string>
#include <thread>

namespace engine::testing {

class LoopbackListener {
 public:
  LoopbackListener() = default;
  ~LoopbackListener() { Stop(); }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  // Binds and listens when it returns (errors are logged under `owner`);
  // the port, or -1. `server` must outlive the listener or its Stop.
  int Start(httplib::Server& server, int workers, const std::string& owner);
  bool IsServing() const { return thread_.joinable(); }
  bool IsRunning() const { return server_ && server_->is_running(); }
  // Stops listening and joins; a handler still waiting delays it. Idempotent.
  void Stop();

 private:
  httplib::Server* server_ = nullptr;
  std::thread thread_;
  int listenFd_ = -1;
};

}  // namespace engine::testing
