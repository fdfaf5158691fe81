/*
 * Repeats a two-way scale pulse by passing animationFlag back and forth. Update clears the flag
 * and starts one animatePulse routine, and that routine raises the flag again once its beat is
 * over. Start has to run first, as it stores the scales both loops blend between.
 */
#include "game/sidegames/HeartBeatAnimationEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::sidegames {
namespace {

// Eases in and out: 0 gives 0, 0.5 gives 0.5, 1 gives 1. The clamp turns a last step of 1.05 into
// exactly 1.
float Smooth(float t) {
  const float u = std::clamp(t, 0.f, 1.f);
  return 3 * u * u - 2 * u * u * u;
}

}  // namespace

void HeartBeatAnimationEffect::Start() {
  animationFlag = true;
  const engine::Vector3 s = transform()->localScale();
  startScaleX = s.x;
  startScaleY = s.y;
  endScaleX = s.x * intensity;
  endScaleY = s.y * intensity;
  started_ = true;
}

void HeartBeatAnimationEffect::Update() {
  if (!animationFlag) return;
  animationFlag = false;
  StartRoutine(animatePulse(gameObject()));
}

engine::Routine HeartBeatAnimationEffect::animatePulse(engine::Ref<engine::GameObject> target) {
  co_await engine::WaitForSeconds{0.1};
  // t grows before it is used, so the last pass reaches or passes 1 and lands on the end scale.
  for (float t = 0; t <= 1;) {
    t += float(engine::Time::deltaTime()) * 5.5f * animSpeed;
    const float s = Smooth(t);
    Scale(endScaleX * s + startScaleX * (1 - s), endScaleY * s + startScaleY * (1 - s));
    co_await engine::NextFrame{};
  }
  for (float r = 0; r <= 1;) {
    r += float(engine::Time::deltaTime()) * 2 * animSpeed;
    const float s = Smooth(r);
    Scale(startScaleX * s + endScaleX * (1 - s), startScaleY * s + endScaleY * (1 - s));
    co_await engine::NextFrame{};
  }
  if (target && target->transform()->localScale().x <= startScaleX) {
    co_await engine::WaitForSeconds{0.1};
    animationFlag = true;
  }
}

void HeartBeatAnimationEffect::Scale(float x, float y) {
  const engine::Vector3 s = transform()->localScale();
  transform()->SetLocalScale({x, y, s.z});
}

// A switched-off pulse must not go on resizing the object.
void HeartBeatAnimationEffect::OnDisable() {
  // Before Start the stored scales are still the default 1 and would overwrite the object's own.
  if (!started_) return;
  StopAllRoutines();
  Scale(startScaleX, startScaleY);
  // The stopped routine can no longer raise the flag itself.
  animationFlag = true;
}

}  // namespace game::sidegames
