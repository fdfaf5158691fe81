#pragma once
// Keeps an orthographic camera on the player, inside the level's bounds once
// they are copied (boundsDelay after start, from boundsSource), and its size
// between the minimum and maximum zoom.
//
//   auto* cam = camera->AddComponent<engine::platformer::FollowCamera>();
//   cam->boundsSource = [] { return std::optional(LevelBox()); };
//   cam->FollowsPlayer = false;  // e.g. while the player lies dead
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine::platformer {

class FollowCamera : public Behaviour<FollowCamera> {
 public:
  bool FollowsPlayer = true;
  Ref<Transform> target;  // empty: the game manager's player
  Vector2 offset{0, 1};
  float smoothing = 8;  // approach rate per second; 0 snaps
  float minimumZoom = 5, maximumZoom = 5;  // orthographic half-heights
  float boundsDelay = 0.5f;  // game seconds after start
  std::function<std::optional<Bounds>()> boundsSource;
  Bounds LevelBounds{{0, 0, 0}, {0, 0, 0}};  // zero-sized until copied

  void GetLevelBounds();

  void Start() override;
  void LateUpdate() override;

 private:
  Routine CopyBoundsLater();
  Transform* Target() const;
  Vector3 Clamp(Vector3 p, float halfHeight, float halfWidth) const;
};

}  // namespace engine::platformer
