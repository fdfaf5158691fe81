/*
 * Moves the camera in LateUpdate towards its target, by default the game manager's player, and
 * keeps the view inside the level. A routine begun in Start copies the bounds after boundsDelay;
 * until then their zero size turns clamping off. The zoom limits apply even when nothing is
 * followed.
 */
#include "engine/platformer/FollowCamera.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"

namespace engine::platformer {

void FollowCamera::Start() { StartRoutine(CopyBoundsLater()); }

Routine FollowCamera::CopyBoundsLater() {
  co_await WaitForSeconds{boundsDelay};
  GetLevelBounds();
}

void FollowCamera::GetLevelBounds() {
  if (!boundsSource) return;
  if (std::optional<Bounds> b = boundsSource()) LevelBounds = *b;
}

Transform* FollowCamera::Target() const {
  if (Transform* t = target.Get()) return t;
  Character* player = GameManager::Instance().Player();
  return player ? player->transform() : nullptr;
}

void FollowCamera::LateUpdate() {
  Camera* cam = GetComponent<Camera>();
  float size = Mathf::Clamp(cam ? cam->orthographicSize() : minimumZoom, minimumZoom,
                            maximumZoom);
  if (cam) cam->SetOrthographicSize(size);
  Transform* t = Target();
  if (!FollowsPlayer || !t) return;
  Vector3 p = transform()->position();
  Vector3 goal = t->position();
  // The exponential makes the approach independent of the frame rate: smoothing 8 over 0.02 s
  // gives 1 - exp(-0.16), about 0.15 of the remaining way.
  float k = smoothing <= 0 ? 1 : 1 - std::exp(-smoothing * float(Time::deltaTime()));
  Vector3 next{Mathf::LerpUnclamped(p.x, goal.x + offset.x, k),
               Mathf::LerpUnclamped(p.y, goal.y + offset.y, k), p.z};
  float aspect = cam ? cam->aspect() : 16.0f / 9;
  transform()->SetPosition(Clamp(next, size, size * aspect));
}

Vector3 FollowCamera::Clamp(Vector3 p, float halfHeight, float halfWidth) const {
  if (LevelBounds.size.x == 0 && LevelBounds.size.y == 0) return p;
  Vector3 lo = LevelBounds.min(), hi = LevelBounds.max();
  // Keeps the view's edges inside the level: from -10 to 10 with a half width of 6, the centre
  // stays between -4 and 4.
  auto axis = [](float v, float a, float b, float half) {
    if (b - a <= 2 * half) return (a + b) / 2;  // the level is narrower than the view
    return Mathf::Clamp(v, a + half, b - half);
  };
  return {axis(p.x, lo.x, hi.x, halfWidth), axis(p.y, lo.y, hi.y, halfHeight), p.z};
}

}  // namespace engine::platformer
