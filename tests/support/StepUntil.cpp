/*
 * Steps the network and waits by turns until the condition holds or the guard runs out.
 */
#include "tests/support/StepUntil.h"

namespace engine::testing {

bool StepUntil(WebRequests& net, const std::function<bool()>& done, double now,
               std::chrono::milliseconds guard) {
  auto giveUp = std::chrono::steady_clock::now() + guard;
  while (std::chrono::steady_clock::now() < giveUp) {
    net.Step(now);
    if (done()) return true;
    net.WaitForActivity(5);
  }
  // Even a zero guard gets this one step and check.
  net.Step(now);
  return done();
}

}  // namespace engine::testing
