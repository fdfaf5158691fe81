#pragma once
// The event log and the connectivity probe page on one loopback HTTPS server:
// "/log/track" answers 200 and keeps each event's raw query, "/probe" answers 200.
//
//   engine::testing::LoopbackEventLog events;  events.ScriptTrack({.status = 500});
//   engine::Settings::Set("caBundle", events.CaBundlePath());  // base: events.BaseUrl()
//   EXPECT_EQ(events.Queries().size(), 3u);
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace engine::testing {

class LoopbackEventLog {
 public:
  static constexpr const char* kTrackPath = "/log/track";
  static constexpr const char* kProbePath = "/probe";

  LoopbackEventLog();

  std::string BaseUrl() const { return server_.Url(""); }
  std::string ProbeUrl() const { return server_.Url(kProbePath); }
  const std::string& CaBundlePath() const { return server_.CaBundlePath(); }

  void ScriptTrack(LoopbackServer::Reply reply);
  void ScriptProbe(LoopbackServer::Reply reply);

  // Raw queries of the event requests, in arrival order.
  std::vector<std::string> Queries() const;
  std::size_t ProbeCount() const;

  LoopbackServer& server() { return server_; }
  const LoopbackServer& server() const { return server_; }

 private:
  LoopbackServer server_;
};

}  // namespace engine::testing
