/*
 * Moves a camera rig after a target and reads the main camera's height back to decide on vertical
 * moves. Start sets that height by aspect ratio and brings the target level with it. Each Update
 * eases x, applies an optional y rule, lets Rise climb while moveUp is latched, and runs Drop
 * last, which snaps down without smoothing. The vertical steps rely on the camera moving with the
 * rig.
 */
#include "game/runner/camera/CameraFollow2D_new.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::camera {

using engine::Vector3;
using player::MonkeyController2D;

engine::Camera* CameraFollow2D_new::MainCamera() const { return engine::Camera::main(); }

void CameraFollow2D_new::Awake() {
  auto* cam = MainCamera();
  if (cameraTarget && cam) {
    Vector3 p = cameraTarget->position();
    cameraTarget->SetPosition({p.x, cam->transform()->position().y, p.z});
  }
}

void CameraFollow2D_new::Start() {
  auto* cam = MainCamera();
  if (!cam) return;
  float aspect = float(engine::Screen::width()) / float(std::max(1, engine::Screen::height()));
  Vector3 c = cam->transform()->position();
  // 1280x720 gives 1.78 and so height 8.5; 1024x768 gives 1.33 and so 7.5.
  cam->transform()->SetPosition({c.x, aspect >= 1.5f ? 8.5f : 7.5f, c.z});
  // Repeated because the camera has just moved, and the target has to match its new height.
  Awake();
}

float CameraFollow2D_new::ScreenRowY(float fraction) const {
  auto* cam = MainCamera();
  // The distance to the plane z = 0 for a camera at negative z that looks along +z.
  float depth = -cam->transform()->position().z;
  return cam->ScreenToWorldPoint({0, fraction * engine::Screen::height(), depth}).y;
}

// The rig's y that puts the camera level with the target (the rig's own y
// when the camera sits at the rig's origin).
float CameraFollow2D_new::RigYForTarget() const {
  // With the camera at 8.5 and the rig at 1 the offset is 7.5, so a target at 10 puts the rig at
  // 2.5.
  float camOffset = MainCamera()->transform()->position().y - transform()->position().y;
  return cameraTarget->position().y - camOffset;
}

void CameraFollow2D_new::SmoothTowardsTargetY(float maxSpeed, float dt) {
  Vector3 p = transform()->position();
  float y = engine::Mathf::SmoothDamp(p.y, RigYForTarget(), velocity.y, smoothTime, dt, maxSpeed);
  transform()->SetPosition({p.x, y, p.z});
}

void CameraFollow2D_new::Update() {
  auto* cam = MainCamera();
  if (stopFollow || !cameraTarget || !cam) return;
  float dt = float(engine::Time::deltaTime());
  if (cameraFollowX) {
    Vector3 p = transform()->position();
    // At 60 frames a second this covers 1/12 of the gap; from 0.2 s a frame upwards the cap lands
    // the rig on the target instead of past it.
    float t = std::min(1.0f, 5 * dt);
    transform()->SetPosition({p.x + (cameraTarget->position().x - p.x) * t, p.y, p.z});
  }
  if (cameraFollowY) {
    SmoothTowardsTargetY(engine::Mathf::Infinity, dt);
  } else if (cameraFollowHeight) {
    Vector3 c = cam->transform()->position();
    cam->transform()->SetPosition({c.x, cameraHeight, c.z});
  }
  if (playerController && player) Rise(*playerController);
  Drop();
}

void CameraFollow2D_new::Rise(const MonkeyController2D& monkey) {
  auto* cam = MainCamera();
  float y = player->transform()->position().y;
  bool jumped = monkey.state == MonkeyController2D::State::jumped;
  if (y > ScreenRowY(jumped ? upperLimit : 0.25f)) moveUp = true;
  float dt = float(engine::Time::deltaTime());
  // moveUp may be latched while heCanJump is false; the climb then waits. The speed cap scales
  // with the frame time, about 33 units a second at 60 frames a second.
  if (moveUp && monkey.heCanJump) SmoothTowardsTargetY(2000 * dt, dt);
  // The latch is released only in the jumped state, once the camera is within 0.1 of the target's
  // height; in other states it stays set.
  if (jumped && moveUp &&
      std::abs(cameraTarget->position().y - cam->transform()->position().y) < 0.1f)
    moveUp = false;
}

void CameraFollow2D_new::Drop() {
  auto* cam = MainCamera();
  float targetY = cameraTarget->position().y;
  if (targetY <= cam->transform()->position().y) moveDown = true;
  // During a transition moveDown stays latched, so the snap happens once the transition ends,
  // unless the target has come level with the camera or above it by then.
  if (moveDown && !transition) {
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, RigYForTarget(), p.z});
  }
  if (targetY >= cam->transform()->position().y) moveDown = false;
}

}  // namespace game::runner::camera
