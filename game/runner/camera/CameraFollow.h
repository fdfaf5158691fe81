#pragma once
// An older, simpler camera follower: smooths both axes towards the target,
// and, while `changeHeight` is set, catches up with the target's height in
// growing steps.
//
//   auto* follow = cameraObject->AddComponent<CameraFollow>();
//   follow->cameraTarget = monkey->transform();
//   follow->changeHeight = true;   // level data
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::runner::camera {

class CameraFollow : public engine::Behaviour<CameraFollow> {
 public:
  engine::Ref<engine::Transform> cameraTarget;
  float smoothTime = 0.1f;
  bool cameraFollowX = true, cameraFollowY = true, cameraFollowHeight = false;
  float cameraHeight = 2.5f;
  engine::Vector2 velocity;
  bool changeHeight = false;

  void Update() override;
  void OnDisable() override { catchingUp_ = false; }  // its routine is gone
  engine::Routine CatchUpHeight();

 private:
  bool catchingUp_ = false;  // one catch-up at a time
};

}  // namespace game::runner::camera
