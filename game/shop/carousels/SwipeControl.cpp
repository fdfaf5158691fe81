/*
 * Turns pointer drags into a fractional list position and settles the list on a whole item after
 * the release. Each enabled frame takes one of two paths from Update: Drag, while a press that
 * began inside the mouse area lasts, or Spring. The release frame still belongs to Drag, where
 * ReleaseDecision picks the target that later Spring calls approach. Setup needs partWidth and the
 * rectangles beforehand, since it derives the drag scale and the edge halves from them.
 */
#include "game/shop/carousels/SwipeControl.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace game::shop {
namespace {

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

// The inverse of a 4x4 matrix by Gauss-Jordan; the identity when singular.
SwipeControl::Matrix Inverse(SwipeControl::Matrix m) {
  SwipeControl::Matrix inv = SwipeControl::kIdentity;
  for (int c = 0; c < 4; ++c) {
    // The largest remaining entry of the column becomes the pivot, which avoids dividing by a zero
    // or tiny diagonal when a lower row offers better.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(m[r * 4 + c]) > std::fabs(m[pivot * 4 + c])) pivot = r;
    if (std::fabs(m[pivot * 4 + c]) < 1e-12f) return SwipeControl::kIdentity;
    for (int k = 0; k < 4; ++k) {
      std::swap(m[c * 4 + k], m[pivot * 4 + k]);
      std::swap(inv[c * 4 + k], inv[pivot * 4 + k]);
    }
    // Copied first, because the loop overwrites the diagonal entry it divides by.
    const float d = m[c * 4 + c];
    for (int k = 0; k < 4; ++k) {
      m[c * 4 + k] /= d;
      inv[c * 4 + k] /= d;
    }
    // Clears the column above the pivot as well as below, so no back substitution is needed.
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const float f = m[r * 4 + c];
      for (int k = 0; k < 4; ++k) {
        m[r * 4 + k] -= f * m[c * 4 + k];
        inv[r * 4 + k] -= f * inv[c * 4 + k];
      }
    }
  }
  return inv;
}

// Applies the top two rows of a row-major matrix with w taken as 1; there is no perspective
// divide.
engine::Vector2 MapPoint(const SwipeControl::Matrix& m, engine::Vector3 p) {
  return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7]};
}

}  // namespace

void SwipeControl::Setup() {
  partFactor = 1 / partWidth;
  // Taken before the target changes: with currentValue 2 and startValue 7 the list appears at 2
  // and springs to 7, while equal values leave it at rest.
  smoothValue = static_cast<float>(currentValue);
  currentValue = startValue;
  const engine::Rect& l = leftEdgeRectForClickSwitch;
  if (l.x == 0 && l.y == 0 && l.width == 0 && l.height == 0) CalculateEdgeRectsFromMouseRect();
  if (matrix == Matrix{}) matrix = kIdentity;
}

void SwipeControl::SetEdgeRects(engine::Rect left, engine::Rect right) {
  leftEdgeRectForClickSwitch = left;
  rightEdgeRectForClickSwitch = right;
}

void SwipeControl::CalculateEdgeRectsFromMouseRect(engine::Rect r) {
  leftEdgeRectForClickSwitch = {r.x, r.y, r.width * 0.5f, r.height};
  rightEdgeRectForClickSwitch = {r.x + r.width * 0.5f, r.y, r.width * 0.5f, r.height};
}

float SwipeControl::GetAvgValue(const std::array<float, 5>& values) {
  float sum = 0;
  for (float v : values) sum += v;
  return sum / static_cast<float>(values.size());
}

void SwipeControl::FillArrayWithValue(std::array<float, 5>& values, float v) { values.fill(v); }

void SwipeControl::Start() {
  if (clickEdgeToSwitch && !allowInput)
    engine::Log::Warning(
        "You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!");
  StartRoutine(SetupLater());
}

engine::Routine SwipeControl::SetupLater() {
  // The flag is read after the wait, so an owner that configures the control itself within that
  // time can still cancel this set-up.
  co_await engine::WaitForSeconds{0.2};
  if (!skipAutoSetup) Setup();
}

void SwipeControl::Update() {
  if (!ControlEnabled()) return;
  touched = false;
  const bool held = engine::Input::GetMouseButton(0);
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  if (InputAllowed() && (held || pressed || released)) Drag(pressed, released);
  if (touched) {
    // Keeps the stamp current during a drag, so the first spring step after it covers one frame
    // rather than the whole drag.
    realtimeStamp = Now();
    return;
  }
  Spring(Now());
}

void SwipeControl::Drag(bool pressed, bool released) {
  pos = engine::Input::mousePosition();
  pos.z = 0;
  tPos = MapPoint(Inverse(matrix), pos);
  // Latched at the press: a drag that began inside goes on when the pointer leaves the area, and
  // one begun outside is ignored.
  if (pressed && mouseRect.Contains(tPos)) mouseStartArea = 1;
  if (mouseStartArea != 1) return;
  touched = true;
  if (pressed) {
    mStartPos = tPos;
    // Anchors the item under the pointer. With partWidth 120, a press at y 240 on position 3
    // stores 5; moving to y 300 then gives 5 - 2.5 = 2.5.
    smoothStartPos = smoothValue + tPos.y * partFactor;
    FillArrayWithValue(prevSmoothValue, smoothValue);
  }
  smoothValue = std::clamp(smoothStartPos - tPos.y * partFactor, -0.12f,
                           static_cast<float>(maxValue) + 0.12f);
  if (released) {
    ReleaseDecision();
    mouseStartArea = 0;
  }
  for (int i = 1; i < 5; ++i) prevSmoothValue[i] = prevSmoothValue[0];
  prevSmoothValue[0] = smoothValue;
}

void SwipeControl::ReleaseDecision() {
  const engine::Vector2 moved{tPos.x - mStartPos.x, tPos.y - mStartPos.y};
  // Squared distance, so less than 5 units of travel counts as a tap.
  if (moved.x * moved.x + moved.y * moved.y < 25) {
    if (!clickEdgeToSwitch) return;
    if (leftEdgeRectForClickSwitch.Contains(tPos))
      currentValue = std::max(currentValue - 1, 0);
    else if (rightEdgeRectForClickSwitch.Contains(tPos))
      currentValue = std::min(currentValue + 1, maxValue);
    return;
  }
  const float a = GetAvgValue(prevSmoothValue);
  // Projects the motion past the release point: position 2.5 with an average of 2.9 gives 2.1,
  // which from item 3 exceeds the 0.2 offset and selects item 2.
  const float p = smoothValue + (smoothValue - a);
  const float gap = static_cast<float>(currentValue) - p;
  if (gap <= smoothDragOffset && gap >= -smoothDragOffset) return;
  currentValue = static_cast<int>(std::nearbyint(p));  // halves to even
  xVelocity = smoothValue - a;
  // The projection can pass the ends: with maxValue 7, a result of 7.6 rounds to 8 and is brought
  // back to 7.
  currentValue = std::clamp(currentValue, 0, maxValue);
}

void SwipeControl::Spring(float now) {
  const float dt = now - realtimeStamp;
  smoothValue = engine::Mathf::SmoothDamp(smoothValue, static_cast<float>(currentValue), xVelocity,
                                          0.3f, dt, maxSpeed);
  realtimeStamp = now;
}

}  // namespace game::shop
