/*
 * Casts one vertical line and fits the shadow to the hit through its position, scale and rotation.
 */
#include "game/runner/player/PlayerShadow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/runner/player/RunnerLayers.h"

namespace game::runner::player {

void PlaceShadow(engine::GameObject* shadow, engine::Vector2 from, float toY) {
  if (!shadow) return;
  auto hit = engine::Physics2D::Linecast(from, {from.x, toY}, kGroundAndPlatform,
                                         engine::QueryTriggers::Collide);
  auto* s = shadow->transform();
  if (!hit) {
    // Hidden by scale alone: the object stays active, and the next hit shows it again by restoring
    // the scale.
    s->SetLocalScale(engine::Vector3::zero());
    return;
  }
  engine::Vector3 own = s->position();
  s->SetPosition({own.x, hit.point.y - 0.3f, own.z});
  s->SetLocalScale(engine::Vector3::one());
  // A normal of (-0.5, 0.87) gives asin(0.5), a tilt of 30 degrees. The clamp stops a rounding
  // error past 1 from making asin return NaN.
  float angle = std::asin(engine::Mathf::Clamp(-hit.normal.x, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
  s->SetEulerAngles({0, 0, angle});
}

}  // namespace game::runner::player
