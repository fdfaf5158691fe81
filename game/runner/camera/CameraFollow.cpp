/*
 * Eases its own transform towards a target once a frame, each axis behind its own switch, with an
 * optional height catch-up beside that. Update starts the catch-up when changeHeight is set. The
 * routine clears that flag as it ends, so another run needs a new request.
 */
#include "game/runner/camera/CameraFollow.h"

#include "engine/core/Camera.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::runner::camera {

using engine::Mathf;

void CameraFollow::Update() {
  if (!cameraTarget) return;
  float dt = float(engine::Time::deltaTime());
  engine::Vector3 p = transform()->position();
  engine::Vector3 t = cameraTarget->position();
  if (cameraFollowX) p.x = Mathf::SmoothDamp(p.x, t.x, velocity.x, smoothTime, dt);
  if (cameraFollowY) {
    p.y = Mathf::SmoothDamp(p.y, t.y, velocity.y, smoothTime, dt);
  } else if (cameraFollowHeight) {
    if (auto* cam = engine::Camera::main()) {
      engine::Vector3 c = cam->transform()->position();
      cam->transform()->SetPosition({c.x, cameraHeight, c.z});
      // When this object is the main camera, p still holds the old y, and the SetPosition below
      // would undo the fixed height.
      if (cam->transform() == transform()) p.y = cameraHeight;
    }
  }
  transform()->SetPosition(p);
  // One routine per frame would pile up; a running catch-up already does the job.
  if (changeHeight && !catchingUp_) StartRoutine(CatchUpHeight());
}

engine::Routine CameraFollow::CatchUpHeight() {
  catchingUp_ = true;
  float step = 0;
  while (changeHeight && step < 1 && cameraTarget) {
    // Units per frame, not per second: a target that stays out of reach is chased for about 1000
    // frames, then the loop ends.
    step += 0.001f;
    engine::Vector3 p = transform()->position();
    p.y = Mathf::MoveTowards(p.y, cameraTarget->position().y, step);
    transform()->SetPosition(p);
    co_await engine::NextFrame{};
  }
  changeHeight = false;
  catchingUp_ = false;
}

}  // namespace game::runner::camera
