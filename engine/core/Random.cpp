/*
 * Draws all numbers from one shared generator, so results depend on the seed and the order of
 * calls. Until InitState is called the seed is 0, and runs start alike.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen(0);
  return gen;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns its lower bound without advancing the generator.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  // Draw on a 24-bit grid so both ends can come up.
  auto k = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(Gen());
  // For a range of 2 to 6, k = 0 gives 2, 1 << 23 gives 4 and 1 << 24 gives 6.
  return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(k) / (1u << 24));
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
