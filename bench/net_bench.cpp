// Web requests against the loopback HTTPS server: 1,000 small requests one
// after another, 100 at once (on fresh and on warm connections), and what a
// frame's Step costs while transfers hang.
//
//   build/net_bench --benchmark_filter=Sequential
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "tests/support/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using engine::WebRequest;
using engine::WebRequests;
using engine::testing::LoopbackServer;

namespace {

LoopbackServer& Server() {
  // Each kept-alive connection holds a worker, so 100 at once need 100 workers.
  static LoopbackServer server({.workers = 128});
  static bool scripted = false;
  if (!scripted) {
    server.Script("/small", {.body = std::string(64, 'x'), .contentType = "application/json"});
    server.Script("/hang", {.hang = true});
    scripted = true;
  }
  return server;
}

std::unique_ptr<WebRequests> Client() {
  auto net = std::make_unique<WebRequests>();
  net->SetCaBundlePath(Server().CaBundlePath());
  return net;
}

// Steps like a frame loop that has nothing else to do; false when the guard ran out.
bool Pump(WebRequests& net, const std::vector<std::shared_ptr<WebRequest>>& reqs) {
  for (int spins = 0; spins < 10'000'000; ++spins) {
    net.Step(0);
    bool all = true;
    for (const auto& r : reqs) all = all && r->IsDone();
    if (all) return true;
    net.WaitForActivity(1);
  }
  return false;
}

bool AllSucceeded(const std::vector<std::shared_ptr<WebRequest>>& reqs) {
  for (const auto& r : reqs)
    if (r->result() != WebRequest::Result::Success || r->text().size() != 64) return false;
  return true;
}

void BM_Sequential1000(benchmark::State& state) {
  auto net = Client();
  std::string url = Server().Url("/small");
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      std::vector<std::shared_ptr<WebRequest>> one{WebRequest::Get(url)};
      net->Send(one[0]);
      if (!Pump(*net, one) || !AllSucceeded(one)) return state.SkipWithError("request failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Sequential1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: a fresh manager each time (100 TLS handshakes); 1: connections kept alive.
void BM_Concurrent100(benchmark::State& state) {
  bool warm = state.range(0) == 1;
  auto net = Client();
  std::string url = Server().Url("/small");
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      net = Client();
      state.ResumeTiming();
    }
    std::vector<std::shared_ptr<WebRequest>> reqs;
    for (int i = 0; i < 100; ++i) {
      reqs.push_back(WebRequest::Get(url));
      net->Send(reqs.back());
    }
    if (!Pump(*net, reqs) || !AllSucceeded(reqs)) return state.SkipWithError("request failed");
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Concurrent100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame's cost of the network while ten transfers wait on a silent server.
void BM_StepWhileTenHang(benchmark::State& state) {
  auto net = Client();
  std::vector<std::shared_ptr<WebRequest>> reqs;
  for (int i = 0; i < 10; ++i) {
    reqs.push_back(WebRequest::Get(Server().Url("/hang")));
    net->Send(reqs.back());
  }
  for (int i = 0; i < 2000; ++i) {  // let the connections and TLS handshakes settle
    net->Step(0);
    net->WaitForActivity(1);
  }
  for (auto _ : state) net->Step(0);
  bool stillWaiting = true;
  for (const auto& r : reqs) stillWaiting = stillWaiting && !r->IsDone();
  if (!stillWaiting) state.SkipWithError("a hanging request finished");
}
BENCHMARK(BM_StepWhileTenHang)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Hanging answers are released here, not by static destruction.
  Server().Stop();
  return 0;
}
