#pragma once
// Steps a harness frame by frame until a condition holds, letting the network
// catch up between frames, under a wall-clock guard so a broken transfer fails
// the test instead of hanging it.
//
//   ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return done; }));
#include <chrono>
#include <functional>

#include "engine/testing/Harness.h"

namespace engine::testing {

bool RunUntilNetwork(Harness& h, const std::function<bool()>& done,
                     std::chrono::milliseconds guard = std::chrono::seconds(10));

}  // namespace engine::testing
