/*
 * Drives all sent requests through one curl multi handle and delivers their outcomes from Step.
 * Send files each request under a serial in active_, a map of plain pointers that keeps nothing
 * alive. Step then cancels ownerless requests, starts their clocks, delivers early refusals, moves
 * the transfers and applies timeouts. Finish detaches a request completely before its callback
 * runs.
 */
#include "engine/net/WebRequests.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"

#include <curl/curl.h>

#include <exception>
#include <mutex>
#include <utility>

namespace engine {

namespace {

// The running engine's manager, made on first use with the engine's real-time
// clock and the CA bundle of the settings.
WebRequests* EngineInstance() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& engine = Engine::Current();
  // An existing manager is returned untouched, so later changes to the caBundle setting do not
  // reach it through here.
  if (auto* net = engine.FindService<WebRequests>()) return net;
  auto& net = engine.Service<WebRequests>();
  net.SetClock([] { return Time::realtimeSinceStartup(); });
  net.SetCaBundlePath(Settings::GetString("caBundle"));
  return &net;
}

}  // namespace

WebRequests* (*WebRequests::current)() = EngineInstance;

WebRequests::WebRequests() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("[WebRequest] Cannot create the transfer manager");
}

WebRequests::~WebRequests() {
  // Copied first: each Cancel removes its entry.
  std::vector<WebRequest*> left;
  for (auto& [serial, request] : active_) left.push_back(request);
  // Cancelling drops the callbacks and detaches the transfers, which has to happen before the
  // multi handle is freed.
  for (WebRequest* request : left) request->Cancel("aborted: the network manager shut down");
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::Send(const std::shared_ptr<WebRequest>& request, WebRequest::Callback onDone) {
  if (!request) {
    Log::Error("[WebRequest] Send called without a request");
    return;
  }
  WebRequest& r = *request;
  if (r.sent_) {
    Log::Error("[WebRequest] " + r.LogName() + " was already sent");
    return;
  }
  r.sent_ = true;
  r.manager_ = this;
  r.serial_ = nextSerial_++;
  r.onDone_ = std::move(onDone);
  // Registered before Prepare, so that Step also finds a request that was refused.
  active_[r.serial_] = &r;
  // A request refused here keeps its outcome and is delivered by the next Step,
  // so callers see one path for every failure.
  if (!multi_) {
    r.Fail(WebRequest::Result::ConnectionError, "Cannot create transfer");
  } else if (r.Prepare(caBundlePath_)) {
    CURLMcode mc = curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r.easy_));
    if (mc == CURLM_OK)
      r.inMulti_ = true;
    else
      r.Fail(WebRequest::Result::ConnectionError, "Cannot start transfer", curl_multi_strerror(mc));
  }
}

// Returns a copy of the serials because finishing or cancelling erases from active_, which would
// break a loop over the map itself.
template <class Pick>
std::vector<std::uint64_t> WebRequests::Select(Pick pick) const {
  std::vector<std::uint64_t> serials;
  for (const auto& [serial, request] : active_)
    if (pick(*request)) serials.push_back(serial);
  return serials;
}

void WebRequests::Step(double now) {
  if (stepping_) {
    Log::Warning("[WebRequest] Step called from inside a request callback; ignored");
    return;
  }
  stepping_ = true;
  lastNow_ = now;

  // Callbacks may send, abort or destroy any request, so each phase works from
  // a list of serials and looks every one up again before touching it.
  for (auto serial : Select([](const WebRequest& r) { return !r.OwnerAlive(); }))
    if (auto it = active_.find(serial); it != active_.end())
      it->second->Cancel("cancelled: its owner is gone");

  // Time counts from the first Step, not from Send: with a timeout of 10 and a first Step at 5,
  // the deadline is 15.
  for (auto& [serial, request] : active_) {
    if (request->clockStarted_) continue;
    request->clockStarted_ = true;
    request->deadline_ = now + request->timeout_;
  }

  for (auto serial :
       Select([](const WebRequest& r) { return r.result_ != WebRequest::Result::InProgress; }))
    Finish(serial);

  if (multi_) {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi, &running);
    if (mc != CURLM_OK)
      Log::Error(std::string("[WebRequest] Transfer step failed: ") + curl_multi_strerror(mc));

    // Results are copied out first, because a CURLMsg does not survive the removal of its handle,
    // and Finish removes it.
    std::vector<std::pair<std::uint64_t, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      void* owner = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      finished.emplace_back(static_cast<WebRequest*>(owner)->serial_, msg->data.result);
    }
    for (auto [serial, code] : finished) {
      auto it = active_.find(serial);
      if (it == active_.end()) continue;
      it->second->Complete(code);
      Finish(serial);
    }
  }

  // Checked after the transfers, so an answer completed in this same Step wins over an expired
  // deadline.
  for (auto serial : Select([now](const WebRequest& r) {
         return r.timeout_ > 0 && r.clockStarted_ && now >= r.deadline_;
       })) {
    auto it = active_.find(serial);
    if (it == active_.end()) continue;
    it->second->Fail(WebRequest::Result::ConnectionError, "Request timeout");
    Finish(serial);
  }
  stepping_ = false;
}

// Without a clock the last time is reused, so no deadline can pass through this call alone.
void WebRequests::OnInput() { Step(clock_ ? clock_() : lastNow_); }

// Only waits; the data is moved by the next Step.
void WebRequests::WaitForActivity(int maxMilliseconds) {
  if (multi_) curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

void WebRequests::Release(WebRequest& request) {
  // The handle must leave the multi before ReleaseTransfer.
  if (request.inMulti_)
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
  request.inMulti_ = false;
  active_.erase(request.serial_);
  request.manager_ = nullptr;
}

void WebRequests::Finish(std::uint64_t serial) {
  auto it = active_.find(serial);
  if (it == active_.end()) return;
  WebRequest& r = *it->second;
  // The callback may drop the last outside pointer to its own request.
  std::shared_ptr<WebRequest> keep = r.weak_from_this().lock();
  Release(r);
  r.ReleaseTransfer();
  r.done_ = true;
  // Moved to a local, so the callback and its captures are freed when Finish returns, even if the
  // request lives on.
  WebRequest::Callback onDone = std::move(r.onDone_);
  r.onDone_ = nullptr;
  if (!onDone) return;
  // Checked again because an earlier callback in this Step may have destroyed the owner.
  if (!r.OwnerAlive()) {
    Log::Info("[WebRequest] " + r.LogName() + " finished after its owner was gone; not called");
    return;
  }
  // An exception escaping here would leave stepping_ set, and every later Step would be ignored.
  try {
    onDone(r);
  } catch (const std::exception& e) {
    Log::Error("[WebRequest] Callback of " + r.LogName() + " threw: " + e.what());
  } catch (...) {
    Log::Error("[WebRequest] Callback of " + r.LogName() + " threw");
  }
}

}  // namespace engine
