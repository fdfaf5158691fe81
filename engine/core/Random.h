#pragma once
// The game's random numbers: one seedable generator per process, so a test
// that seeds it replays the same choices.
//
//   engine::Random::InitState(42);
//   int i = engine::Random::Range(0, 4);        // 0..3
//   float f = engine::Random::Range(0.5f, 1.5f); // 0.5..1.5 inclusive
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
};

}  // namespace engine
