/*
 * Runs a layer against a single moving camera: Awake and izracunajOffset do the set-up that the
 * base class splits between Awake and Start, and Update has its own jump and leftward step before
 * the shared CommonTail.
 */
#include "game/runner/scenery/RunWithSpeed_jednakamera.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::runner::scenery {

void RunWithSpeed_jednakamera::Awake() {
  idle_ = !FindMonkey();
  if (auto* cam = engine::GameObject::FindWithTag("MainCamera")) {
    bgCamera = cam->GetComponent<engine::Camera>();
    bgCameraX = cam->transform()->position().x;
  }
  // Replaces a border assigned before waking.
  desnaGranica = transform()->Find("DesnaGranica");
  izracunajOffset();
}

void RunWithSpeed_jednakamera::izracunajOffset() {
  if (auto* cam = engine::Camera::main())
    offset = transform()->position().y - cam->transform()->position().y;
  // Taken during Awake, so set speed before the layer wakes or call this again.
  startSpeed = speed;
}

void RunWithSpeed_jednakamera::Update() {
  if (bgCamera) {
    bgCameraX = bgCamera->transform()->position().x;
    float halfWidth = bgCamera->orthographicSize() * bgCamera->aspect();
    if (desnaGranica && desnaGranica->position().x < bgCameraX - halfWidth) {
      engine::Vector3 p = transform()->position();
      // Puts the layer's own position, not its border, on the right edge: camera at 50, half width
      // 8.89, new x 58.89.
      transform()->SetPosition({bgCameraX + halfWidth, p.y, p.z});
    }
  }
  if (MonkeyMovesOn(false)) {
    if (smooth) smoothMove = true;
    speed = startSpeed;
    StopRoutine("SmoothMovePlan");
    engine::Vector3 p = transform()->position();
    float dt = float(engine::Time::deltaTime());
    // At 0.02 s a frame the factor is 0.1, so speed 5 gives 0.5 a frame; from 0.2 s on it stays at
    // 1.
    transform()->SetPosition({p.x - speed * std::min(1.0f, 5 * dt), p.y, p.z});
  }
  CommonTail();
}

}  // namespace game::runner::scenery
