#pragma once
// The runner's camera rig, on the main camera's parent: eases along with the
// followed point horizontally, rises when the monkey climbs high on the
// screen and drops at once when the point falls below the camera.
//
//   rig->cameraTarget = monkey->cameraTarget_down;   // the lowered focus
//   rig->stopFollow = true;                           // after a death
//   rig->cameraFollowX = true;                        // leaving a liana
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}
namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::camera {

class CameraFollow2D_new : public engine::Behaviour<CameraFollow2D_new> {
 public:
  engine::Ref<engine::Transform> cameraTarget;
  engine::Ref<engine::GameObject> player;
  engine::Ref<player::MonkeyController2D> playerController;
  float smoothTime = 0.01f;
  engine::Vector3 velocity;
  bool cameraFollowX = true, cameraFollowY = false, cameraFollowHeight = false;
  float cameraHeight = 2.5f;
  float upperLimit = 0.7f;
  bool moveUp = false, moveDown = false;
  bool transition = false;
  bool stopFollow = false;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Camera* MainCamera() const;
  float ScreenRowY(float fraction) const;  // world y of a screen row counted from the bottom
  float RigYForTarget() const;
  void SmoothTowardsTargetY(float maxSpeed, float dt);
  void Rise(const player::MonkeyController2D& monkey);
  void Drop();
};

}  // namespace game::runner::camera
