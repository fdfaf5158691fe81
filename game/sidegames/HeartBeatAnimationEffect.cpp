#include "game/sidegames/HeartBeatAnimationEffect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::sidegames {

void HeartBeatAnimationEffect::Start() {
  startScale_ = transform()->localScale();
  started_ = true;
}

void HeartBeatAnimationEffect::Update() {
  if (!started_) return;
  phase_ += engine::Time::deltaTime() * animSpeed;
  // 0 → 1 → 0 once per beat.
  const double rise = 0.5 - 0.5 * std::cos(phase_ * 2 * 3.14159265358979);
  transform()->SetLocalScale(startScale_ * static_cast<float>(1 + (intensity - 1) * rise));
}

void HeartBeatAnimationEffect::OnDisable() {
  if (!started_) return;
  transform()->SetLocalScale(startScale_);
  phase_ = 0;
}

}  // namespace game::sidegames
