/*
 * Steps an intro clip by hand from the real-time clock. PlayAnimation resets the clock and the
 * clip time, then each Update poses the object and advances until the clip's length is reached.
 */
#include "game/stories/quiz/views/PMRAnimateUI.h"

#include "engine/core/Time.h"

namespace Pomerix {

void PMRAnimateUI::Awake() {
  currentTime = previousTime = float(engine::Time::realtimeSinceStartup());
  animationObject = GetComponent<engine::Animation>();
}

void PMRAnimateUI::OnEnable() {
  if (playOnEnabled) PlayAnimation();
}

void PMRAnimateUI::PlayAnimation() {
  if (!introAnimation) return;
  animationTime = 0;
  // Without a fresh reading, the first step would include all the time since the last one.
  currentTime = previousTime = float(engine::Time::realtimeSinceStartup());
  isAnimating = true;
  if (auto* a = animationObject.Get()) a->Play();
}

void PMRAnimateUI::Update() {
  if (!introAnimation || !isAnimating) return;
  currentTime = float(engine::Time::realtimeSinceStartup());
  deltaTime = currentTime - previousTime;
  previousTime = currentTime;
  Pose(animationTime);
  animationTime += deltaTime;
  auto* a = animationObject.Get();
  float length = a && a->clip ? float(a->clip->length) : float(introAnimation->length);
  if (animationTime < length) return;
  // The last step usually lands past the end, so the exact final pose is set here.
  Pose(length);
  isAnimating = false;
}

void PMRAnimateUI::Pose(float at) {
  auto* a = animationObject.Get();
  engine::AnimationState* s = a ? a->GetState(introAnimation->name) : nullptr;
  // With no Animation, or no state under the clip's name, the clip is applied to the object
  // directly.
  if (!s) {
    introAnimation->SampleAnimation(gameObject(), at);
    return;
  }
  s->enabled = true;
  s->time = at;
  a->Sample();
}

}  // namespace Pomerix
