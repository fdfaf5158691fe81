#pragma once
// One arrival counter for every loopback server of a test process, so a test
// can put requests that reached different servers into one order.
//
//   record.arrival = engine::testing::NextArrival();   // when a request arrives
#include <atomic>
#include <cstdint>

namespace engine::testing {

inline std::uint64_t NextArrival() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace engine::testing
