/*
 * Alternates testing the condition with harness steps, pausing briefly for network activity before
 * a step while requests are in flight. A condition that already holds succeeds without a step.
 */
#include "tests/support/RunUntilNetwork.h"

#include "engine/net/WebRequests.h"

namespace engine::testing {

bool RunUntilNetwork(Harness& h, const std::function<bool()>& done,
                     std::chrono::milliseconds guard) {
  auto deadline = std::chrono::steady_clock::now() + guard;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (auto* net = WebRequests::Current(); net && net->InFlight() > 0) net->WaitForActivity(5);
    h.Step();
  }
  return true;
}

}  // namespace engine::testing
