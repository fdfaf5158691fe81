#pragma once
// Number helpers with the rounding and damping rules the game relies on.
//
//   int stars = engine::Mathf::RoundToInt(2.5f);   // 2: halves go to the even neighbour
//   pos = engine::Mathf::SmoothDamp(pos, target, velocity, 0.3f, dt);
//   float t = engine::Mathf::Clamp01(x);
namespace engine {

class Mathf {
 public:
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = __builtin_inff();

  static double RoundHalfToEven(double v);
  static int RoundToInt(double v);  // half to even
  static int FloorToInt(double v);
  static int CeilToInt(double v);
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v);
  static float MoveTowards(float current, float target, float maxDelta);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static bool Approximately(float a, float b);
  // Critically damped approach to `target`; keeps `currentVelocity` between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float deltaTime, float maxSpeed = Infinity);
};

}  // namespace engine
