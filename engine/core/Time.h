#pragma once
// The engine's clock. The driver (app loop or test harness) hands each frame
// its real delta; nothing here reads the wall clock.
//
//   transform.Translate(velocity * engine::Time::deltaTime());   // game time
//   engine::Time::SetTimeScale(0);   // pauses game time; real time goes on
//   double t = engine::Time::realtimeSinceStartup();
namespace engine {

class Clock {
 public:
  void BeginFrame(double realDelta, double maximumDelta);

  double time = 0;               // game seconds (scaled)
  double deltaTime = 0;          // scaled delta of this frame
  double unscaledTime = 0;       // real seconds since start
  double unscaledDeltaTime = 0;  // real delta of this frame
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;  // game time of the last fixed step
  long frameCount = 0;
  double levelLoadTime = 0;  // game time when the last single-mode load happened
  bool inFixedStep = false;
};

// Static face of the current engine's clock.
class Time {
 public:
  static double time();
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double realtimeSinceStartup();
  // Game seconds since the active scene was loaded (single mode).
  static double timeSinceLevelLoad();
  static double timeScale();
  static void SetTimeScale(double scale);
  static double fixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  static double fixedTime();
  static long frameCount();
};

}  // namespace engine
