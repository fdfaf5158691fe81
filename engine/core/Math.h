/*
 * Defines plain value types that are passed and returned by copy, so operations give new values
 * and only the compound assignments change their left side. Short operations are inline here,
 * while normalizing, interpolation and the quaternion maths are defined in the source file. Angles
 * cross this interface in degrees. Equality compares components exactly, with no tolerance, so
 * computed results that differ by rounding noise compare unequal.
 */
#pragma once
// Small value types for positions, rotations and colours.
//
//   engine::Vector3 p{1, 2, 0};  p += engine::Vector3::up() * 0.5f;
//   auto q = engine::Quaternion::Euler(0, 0, 90);  auto r = q * engine::Vector3::right();
//   engine::Color c = engine::Color::white();  c.a = 0.5f;
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  static Vector2 zero() { return {0, 0}; }
  static Vector2 one() { return {1, 1}; }
  static Vector2 up() { return {0, 1}; }
  static Vector2 right() { return {1, 0}; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, so compare it with a squared limit: (3, 4) gives 25 here and 5 from
  // magnitude().
  float sqrMagnitude() const { return x * x + y * y; }
  // A vector of length 1e-5 or less gives zero rather than a division by almost nothing, so the
  // result is not guaranteed to have length 1.
  Vector2 normalized() const;
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // Moves at most maxDelta along the straight line and lands exactly on target once it is within
  // reach, so repeated calls do not overshoot.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Built on operator+, so the two forms cannot drift apart; the other compound assignments follow
  // the same pattern.
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  friend bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  Vector3() = default;
  Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Left implicit so that a Vector2 can be passed where a Vector3 is expected, with z = 0. The way
  // back is explicit because it drops z.
  Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  explicit operator Vector2() const { return {x, y}; }

  static Vector3 zero() { return {0, 0, 0}; }
  static Vector3 one() { return {1, 1, 1}; }
  static Vector3 up() { return {0, 1, 0}; }
  static Vector3 down() { return {0, -1, 0}; }
  static Vector3 right() { return {1, 0, 0}; }
  static Vector3 left() { return {-1, 0, 0}; }
  static Vector3 forward() { return {0, 0, 1}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b);
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Multiplies component by component: (2, 3, 4) with (1, 0, 2) gives (2, 0, 8).
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  friend bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct Quaternion {
  // The default w = 1 makes a default-made quaternion the identity rotation, which identity()
  // relies on.
  float x = 0, y = 0, z = 0, w = 1;
  static Quaternion identity() { return {}; }
  // Degrees, applied z, then x, then y (the usual game-engine order).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  Vector3 eulerAngles() const;  // degrees in [0, 360)
  // Negating x, y and z gives the conjugate, which is the inverse only for a quaternion of length
  // 1; nothing is divided by the length here.
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);

  // The right operand acts first: (a * b) * v rotates v by b and then by a.
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  // q and -q describe the same rotation but compare unequal here.
  friend bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color white() { return {1, 1, 1, 1}; }
  static Color black() { return {0, 0, 0, 1}; }
  // Black with zero alpha, so a Lerp from it also blends the colour: halfway to white is (0.5,
  // 0.5, 0.5, 0.5).
  static Color clear() { return {0, 0, 0, 0}; }
  static Color red() { return {1, 0, 0, 1}; }
  static Color green() { return {0, 1, 0, 1}; }
  static Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Lerp(Color a, Color b, float t);
  friend bool operator==(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  }
};

}  // namespace engine
