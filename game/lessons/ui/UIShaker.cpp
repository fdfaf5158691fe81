/*
 * Swings an object sideways around a remembered position and puts it back when the time is up.
 * Both routines keep a flag and the origin in a State component on the shaken object, and one that
 * finds the flag set ends at once. They hold references and test them after the waits, because the
 * object may be destroyed while a routine is suspended.
 */
#include "game/lessons/ui/UIShaker.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"

namespace MathGame::UI {
namespace {

// With an amplitude of 0.15 the x value stays within 0.15 of the origin, and at t = 0 it is the
// origin itself.
engine::Vector3 Swing(engine::Vector3 origin, float amplitude, double t) {
  return origin + engine::Vector3(amplitude * static_cast<float>(std::sin(80.0 * t)), 0, 0);
}

}  // namespace

UIShaker::State* UIShaker::EnsureState(engine::Component* owner) {
  if (!owner || !owner->IsAlive()) return nullptr;
  if (auto* state = owner->GetComponent<State>()) return state;
  return owner->gameObject()->AddComponent<State>();
}

engine::Routine UIShaker::StartShakeTransform(engine::Transform* target, float duration,
                                              float amplitude) {
  engine::Ref<engine::Transform> ref = target;
  State* first = EnsureState(target);
  if (!first || first->shaking) co_return;
  engine::Ref<State> state = first;
  state->shaking = true;
  state->originLocal = target->localPosition();
  double t = 0;
  while (t < duration) {
    if (!ref || !state) co_return;
    ref->SetLocalPosition(Swing(state->originLocal, amplitude, t));
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
  }
  if (!ref || !state) co_return;
  // The loop can stop at any point of the swing, so the exact origin is written back.
  ref->SetLocalPosition(state->originLocal);
  state->shaking = false;
}

engine::Routine UIShaker::StartShakeCamera(engine::Camera* cam, float duration, float amplitude) {
  engine::Ref<engine::Camera> ref = cam;
  State* first = EnsureState(cam);
  if (!first || first->shaking) co_return;
  engine::Ref<State> state = first;
  state->shaking = true;
  state->originWorld = cam->transform()->position();
  state->originLocal = cam->transform()->localPosition();
  double t = 0;
  while (t < duration) {
    if (!ref || !state) co_return;
    ref->transform()->SetPosition(Swing(state->originWorld, amplitude, t));
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
  }
  if (!ref || !state) co_return;
  ref->transform()->SetPosition(state->originWorld);
  ref->transform()->SetLocalPosition(state->originLocal);
  state->shaking = false;
}

}  // namespace MathGame::UI
