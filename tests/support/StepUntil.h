#pragma once
// Pumps a WebRequests manager until a condition holds, with the engine's clock
// held at `now` and a wall-clock guard so a broken transfer fails the test.
//
//   ASSERT_TRUE(engine::testing::StepUntil(net, [&] { return req->IsDone(); }));
//   ASSERT_TRUE(StepUntil(net, [&] { return server.RequestCount() == 1; }, /*now=*/0));
#include "engine/net/WebRequests.h"

#include <chrono>
#include <functional>

namespace engine::testing {

bool StepUntil(WebRequests& net, const std::function<bool()>& done, double now = 0,
               std::chrono::milliseconds guard = std::chrono::seconds(10));

}  // namespace engine::testing
