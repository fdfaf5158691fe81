#pragma once
// A carousel's controller: presses and drags of the primary pointer become a
// floating list position `smoothValue` (in items) and a whole target
// `currentValue` in 0..maxValue; while no drag goes on a critically damped
// spring on real time brings the one to the other. Each carousel has its own
// class (SwipeCarousels.h), whose class-wide `controlEnabled` its owner sets.
//
//   swipe->partWidth = 120;  swipe->maxValue = 7;
//   swipe->startValue = swipe->currentValue = 7;  swipe->Setup();
//   swipe->currentValue = 4;   // the spring moves the list there
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Routine.h"

namespace game::shop {

class SwipeControl : public engine::Behaviour<SwipeControl> {
 public:
  using Matrix = std::array<float, 16>;  // row-major 4x4
  static constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  bool skipAutoSetup = false;
  bool allowInput = true;
  bool clickEdgeToSwitch = true;
  float partWidth = 0;
  float partFactor = 1;
  int startValue = 0;
  int currentValue = 0;
  int maxValue = 0;
  engine::Rect mouseRect;
  engine::Rect leftEdgeRectForClickSwitch, rightEdgeRectForClickSwitch;
  Matrix matrix = kIdentity;
  bool touched = false;
  int mouseStartArea = 0;
  float smoothValue = 0;
  float smoothStartPos = 0;
  float smoothDragOffset = 0.2f;
  std::array<float, 5> prevSmoothValue{};
  float realtimeStamp = 0;
  float xVelocity = 0;
  float maxSpeed = 20;
  engine::Vector2 mStartPos{};
  engine::Vector3 pos{};
  engine::Vector2 tPos{};

  void Setup();
  void SetMouseRect(engine::Rect rect) { mouseRect = rect; }
  void SetEdgeRects(engine::Rect left, engine::Rect right);
  void CalculateEdgeRectsFromMouseRect() { CalculateEdgeRectsFromMouseRect(mouseRect); }
  void CalculateEdgeRectsFromMouseRect(engine::Rect rect);
  static float GetAvgValue(const std::array<float, 5>& values);
  static void FillArrayWithValue(std::array<float, 5>& values, float v);

  void Start() override;
  void Update() override;

  // The class-wide switch of the concrete carousel.
  virtual bool ControlEnabled() const { return false; }
  // The pointer counts (class-wide for the hats carousel).
  virtual bool InputAllowed() const { return allowInput; }
  // At the release of a drag: a tap, or a swipe to the nearest whole position.
  void ReleaseDecision();

 private:
  engine::Routine SetupLater();
  void Drag(bool pressed, bool released);
  void Spring(float now);
};

}  // namespace game::shop
