#pragma once
// The per-engine driver of web requests: one libcurl multi handle, stepped once
// per frame without blocking; completions and time-outs are delivered from Step.
//
//   engine::WebRequests net;  net.SetCaBundlePath(settings.caBundle);
//   auto req = engine::WebRequest::Get(url);  net.Send(req, onDone);
//   net.Step(engine::Time::realtimeSinceStartup());   // each frame (OnInput does this)
#include "engine/core/EngineService.h"
#include "engine/net/WebRequest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequests : public EngineService {
 public:
  // By default the running engine's own manager (made on first use); null
  // when no engine runs. Tools may point it elsewhere.
  static WebRequests* (*current)();
  static WebRequests* Current() { return current ? current() : nullptr; }

  WebRequests();
  // Requests still in flight read as aborted and are never called back.
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // Starts the transfer; the request's clock starts at the next Step and its
  // callback (if any) runs from a later Step. Never calls back from here.
  void Send(const std::shared_ptr<WebRequest>& request, WebRequest::Callback onDone = {});

  // Advances every transfer, then finishes those that completed, then those
  // whose time-out has passed at `now` (engine real-time seconds).
  void Step(double now);
  // Steps at the time given by the clock set with SetClock.
  void OnInput() override;
  void SetClock(std::function<double()> now) { clock_ = std::move(now); }

  // PEM file of the authorities to trust instead of the system's; applies to
  // requests sent afterwards. Peer and host name checks stay on regardless.
  void SetCaBundlePath(std::string path) { caBundlePath_ = std::move(path); }
  const std::string& caBundlePath() const { return caBundlePath_; }

  std::size_t InFlight() const { return active_.size(); }
  // Sleeps until a transfer has something to do or `maxMilliseconds` pass.
  // For tools and tests that pump the manager outside a frame loop.
  void WaitForActivity(int maxMilliseconds);

 private:
  friend class WebRequest;

  void Release(WebRequest& request);  // drops a request without calling it
  void Finish(std::uint64_t serial);  // delivers a request whose outcome is set
  template <class Pick>
  std::vector<std::uint64_t> Select(Pick pick) const;

  void* multi_ = nullptr;                        // CURLM*
  std::map<std::uint64_t, WebRequest*> active_;  // by serial, so ids are never reused
  std::uint64_t nextSerial_ = 1;
  std::string caBundlePath_;
  std::function<double()> clock_;
  double lastNow_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
