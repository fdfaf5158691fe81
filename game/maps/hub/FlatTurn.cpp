#include "game/maps/hub/FlatTurn.h"

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game::maps::hub {

bool FlatTurn::mirrored() const { return std::cos(turn_ * std::numbers::pi_v<float> / 180) < 0; }

void FlatTurn::LateUpdate() {
  engine::Transform* t = transform();
  const engine::Quaternion q = t->localRotation();
  const engine::Vector3 forward = q * engine::Vector3{0, 0, 1};
  const float yaw = std::atan2(forward.x, forward.z) * 180 / std::numbers::pi_v<float>;
  // A turn set since the last frame replaces the one shown; none keeps it.
  if (std::fabs(yaw) > 0.01f) turn_ = yaw;
  t->SetLocalRotation(engine::Quaternion::Euler(0, -yaw, 0) * q);
  engine::Vector3 s = t->localScale();
  s.x = std::fabs(s.x) * (mirrored() ? -1.0f : 1.0f);
  t->SetLocalScale(s);
}

}  // namespace game::maps::hub
