/*
 * Implements the rounding, wrapping and easing helpers. The functions keep no state of their own;
 * SmoothDamp carries its speed in the caller's currentVelocity, which must be passed back
 * unchanged on the next call.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

double Mathf::RoundHalfToEven(double v) {
  double r = std::round(v);  // halves away from zero
  // Halving first finds the even neighbour: 2.5 becomes 1.25, rounds to 1 and gives 2, while 3.5
  // becomes 1.75, rounds to 2 and gives 4.
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

int Mathf::RoundToInt(double v) { return static_cast<int>(RoundHalfToEven(v)); }
int Mathf::FloorToInt(double v) { return static_cast<int>(std::floor(v)); }
int Mathf::CeilToInt(double v) { return static_cast<int>(std::ceil(v)); }

float Mathf::InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Mathf::Repeat(float t, float length) {
  // floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back down.
  return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
  // The tiny absolute term lets two zeros pass the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  // Keeps the division below away from zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Polynomial approximation of e^-x.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    // output equals originalTo by now, so the velocity becomes 0; the deltaTime test avoids 0 / 0.
    currentVelocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0;
  }
  return output;
}

}  // namespace engine
