/*
 * Serves an event sink and a probe page from one LoopbackServer. The constructor scripts both
 * paths, a later Script call replaces the reply for its path, and the read methods filter the
 * server's recorded requests by path.
 */
#include "tests/support/LoopbackEventLog.h"

#include <utility>

namespace engine::testing {

LoopbackEventLog::LoopbackEventLog() {
  server_.Script(kTrackPath, {.status = 200, .body = "ok"});
  server_.Script(kProbePath, {.status = 200, .body = "<html></html>", .contentType = "text/html"});
}

void LoopbackEventLog::ScriptTrack(LoopbackServer::Reply reply) {
  server_.Script(kTrackPath, std::move(reply));
}

void LoopbackEventLog::ScriptProbe(LoopbackServer::Reply reply) {
  server_.Script(kProbePath, std::move(reply));
}

std::vector<std::string> LoopbackEventLog::Queries() const {
  std::vector<std::string> queries;
  // Walks a snapshot, so requests arriving during the loop are left out.
  for (const auto& request : server_.Requests())
    if (request.path == kTrackPath) queries.push_back(request.query);
  return queries;
}

std::size_t LoopbackEventLog::ProbeCount() const {
  std::size_t count = 0;
  for (const auto& request : server_.Requests())
    if (request.path == kProbePath) ++count;
  return count;
}

}  // namespace engine::testing
