/*
 * Advances game time and real time once per frame from the delta it is given, and answers static
 * queries from the current engine's clock. During a fixed step the game-time queries switch to the
 * fixed values.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Clock::BeginFrame(double realDelta, double maximumDelta) {
  ++frameCount;
  realDelta = std::max(0.0, realDelta);
  unscaledDeltaTime = realDelta;
  unscaledTime += realDelta;
  // The cap comes before the scale: a real delta of 0.5 with a maximum of 0.1 and scale 2 gives
  // 0.2, while unscaled time gains 0.5.
  deltaTime = std::min(realDelta, maximumDelta) * timeScale;
  time += deltaTime;
}

namespace {
Clock& C() { return Engine::Current().clock(); }
}  // namespace

// Inside a fixed step the game clock reads as the fixed clock.
double Time::time() { return C().inFixedStep ? C().fixedTime : C().time; }
double Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
double Time::unscaledTime() { return C().unscaledTime; }
double Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return C().unscaledTime; }
double Time::timeSinceLevelLoad() { return Time::time() - C().levelLoadTime; }
double Time::timeScale() { return C().timeScale; }
// A negative scale becomes 0 and pauses game time.
void Time::SetTimeScale(double scale) { C().timeScale = std::max(0.0, scale); }
double Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(double seconds) { C().fixedDeltaTime = std::max(1e-4, seconds); }
double Time::fixedTime() { return C().fixedTime; }
long Time::frameCount() { return C().frameCount; }

}  // namespace engine
