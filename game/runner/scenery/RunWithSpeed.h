#pragma once
// A scenery layer that moves right with the run (layouts with a separate
// background camera), tiles itself once its right border has left the view,
// eases back when the monkey hits a wall, and can keep its height to the
// main camera.
//
//   auto* clouds = obj->AddComponent<RunWithSpeed>();
//   clouds->desnaGranica = border->transform();  clouds->FollowCameraHeight = true;
//   clouds->continueMoving = true;   // moves whatever the monkey does
#include "engine/core/Component.h"

namespace engine {
class Camera;
}
namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::scenery {

class RunWithSpeed : public engine::Behaviour<RunWithSpeed> {
 public:
  float speed = 5, startSpeed = 0;
  bool continueMoving = false, smooth = false, smoothMove = false;
  bool FollowCameraHeight = false;
  float offset = 0;
  bool IskljuciKadIzadjeIzKadra = false;
  engine::Ref<engine::Transform> desnaGranica;
  engine::Ref<engine::Camera> bgCamera;
  float bgCameraX = 0;
  engine::Ref<engine::GameObject> player;
  engine::Ref<player::MonkeyController2D> playerController;

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  engine::Routine SmoothMovePlan();

 protected:
  // The monkey found when created; false (logged) when there is none.
  bool FindMonkey();
  bool MonkeyMovesOn(bool checkWallHit) const;
  // Eases back, follows the camera height, switches off behind the view.
  void CommonTail();
  bool idle_ = false;  // no monkey to follow
};

}  // namespace game::runner::scenery
