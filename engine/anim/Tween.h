#pragma once
// Tweens: move, scale, rotate or fade an object, or drive any value, to a
// target over a duration with easing, delay and loops.
//
//   engine::Tween::Move(coin, {0, 3, 0}, 0.5).SetEase(engine::Ease::OutBack).OnComplete(done);
//   engine::Tween::Fade(panel, 0, 0.3).SetDelay(1).SetRealTime();  // goes on at time scale 0
//   engine::Tween::Kill(coin);   if (!engine::Tween::IsTweening(coin)) ...
//
// A tween reads its start value when its delay is over and reaches its
// target value exactly at the end (the start value, for a yoyo with an even
// number of passes), then calls its completion once. Game-time tweens stand
// still at time scale 0; real-time ones do not. A tween whose target is
// destroyed stops silently, without completing. Tweens are stepped by
// TweenService in the input phase at the start of each frame. Default ease:
// Linear; loops count passes (2 = there and again), -1 runs until killed.
#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenService.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

// Refers to a tween by id; every setter is a no-op once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::uint64_t id) : id_(id) {}

  std::uint64_t id() const { return id_; }
  bool IsActive() const;
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(double seconds);
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& SetRealTime(bool realTime = true);
  TweenHandle& OnComplete(std::function<void()> callback);
  void Kill(bool complete = false) const;

 private:
  std::uint64_t id_ = 0;
};

class Tween {
 public:
  // Targets are game objects or components (their object's transform or colour).
  static TweenHandle Move(Object* target, Vector3 to, double duration);       // world position
  static TweenHandle LocalMove(Object* target, Vector3 to, double duration);  // local position
  static TweenHandle Scale(Object* target, Vector3 to, double duration);      // local scale
  // World rotation by euler angles, each angle interpolated from the current one.
  static TweenHandle Rotate(Object* target, Vector3 eulerTo, double duration);
  // Alpha of the target's colour (ColorTarget).
  static TweenHandle Fade(Object* target, float alpha, double duration);

  // Values handed to `onUpdate`; with an `owner`, the tween dies with it.
  static TweenHandle Value(float from, float to, double duration,
                           std::function<void(float)> onUpdate, Object* owner = nullptr);
  static TweenHandle Value(Vector3 from, Vector3 to, double duration,
                           std::function<void(Vector3)> onUpdate, Object* owner = nullptr);
  static TweenHandle Value(Color from, Color to, double duration,
                           std::function<void(Color)> onUpdate, Object* owner = nullptr);

  // Tweens on `target`, or on anything of its object when it is a game object.
  static int Kill(Object* target, bool complete = false);
  static bool Kill(std::uint64_t id, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(Object* target);
  static std::size_t activeCount();
};

}  // namespace engine
