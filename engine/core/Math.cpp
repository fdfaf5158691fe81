/*
 * Holds the vector, quaternion and colour operations that need more than one expression or need
 * GLM. Quaternion work converts to GLM's type, calculates there and converts back, so GLM types
 * stay out of the public header. The Lerp and Slerp functions clamp t to 0..1 and therefore do not
 * extrapolate.
 */
#include "engine/core/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

// The glm::quat constructor used here takes w first, while Quaternion stores w last; swapping the
// order would give a different rotation without any compile error.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
float Repeat360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  // Snap values that only differ from a whole degree by rounding noise.
  float whole = std::round(r);
  if (std::fabs(r - whole) < 1e-4f) r = whole;
  // The snap can lift 359.99997 to 360, which must wrap to 0 to stay below 360.
  return r >= 360.0f ? r - 360.0f : r;
}

}  // namespace

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float dist = d.magnitude();
  // The zero test matters when maxDelta is negative: it prevents a division by zero. For other
  // distances a negative maxDelta moves away from target.
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  // Example: (1,0,0) cross (0,1,0) gives (0,0,1); swapping the arguments flips the sign.
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Rotation applied about z first, then x, then y: q = qy * qx * qz.
  glm::quat qx = glm::angleAxis(glm::radians(xDeg), glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(glm::radians(yDeg), glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(glm::radians(zDeg), glm::vec3(0, 0, 1));
  return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  return FromGlm(
      glm::angleAxis(glm::radians(deg), glm::normalize(glm::vec3(axis.x, axis.y, axis.z))));
}

Vector3 Quaternion::eulerAngles() const {
  glm::mat4 m = glm::mat4_cast(ToGlm(*this));
  float yaw, pitch, roll;  // Y, X, Z
  // The Y, X, Z order must match the qy * qx * qz product in Euler, or the angles would not
  // rebuild the same rotation.
  glm::extractEulerAngleYXZ(m, yaw, pitch, roll);
  return {Repeat360(glm::degrees(pitch)), Repeat360(glm::degrees(yaw)),
          Repeat360(glm::degrees(roll))};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t)));
}

Quaternion operator*(Quaternion a, Quaternion b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vector3 operator*(Quaternion q, Vector3 v) {
  glm::vec3 r = ToGlm(q) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace engine
