// The controller's routines: the camera intro, the focus moves, the liana
// follow and the helpers the scene's animation events may start.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/runner/player/ControllerRoutines.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::player {

using engine::Mathf;
using engine::Vector3;

namespace {

void SetLocalX(engine::Transform& t, float x) {
  Vector3 p = t.localPosition();
  t.SetLocalPosition({x, p.y, p.z});
}
void SetLocalY(engine::Transform& t, float y) {
  Vector3 p = t.localPosition();
  t.SetLocalPosition({p.x, y, p.z});
}

}  // namespace

engine::Routine MonkeyController2D::CaneraMoveLeftAndBack() {
  co_await engine::WaitForSeconds{1.5};
  if (!cameraTarget) co_return;
  float home = cameraTarget->localPosition().x;
  float far = home - 14.5f;
  IntroLog("镜头x1: " + std::to_string(home));
  IntroLog("镜头 target x: " + std::to_string(far));
  while (cameraTarget && cameraTarget->localPosition().x >= far + 0.1f) {
    IntroLog("镜头x2: " + std::to_string(cameraTarget->localPosition().x));
    SetLocalX(*cameraTarget, Mathf::MoveTowards(cameraTarget->localPosition().x, far, 0.2f));
    IntroLog("镜头x3: " + std::to_string(cameraTarget->localPosition().x));
    IntroLog("target 镜头x3: " + std::to_string(far));
    co_await engine::NextFrame{};
  }
  IntroLog("镜头++++++++: " + std::to_string(originalCameraTargetPosition));
  co_await engine::WaitForSeconds{1.5};
  while (cameraTarget && cameraTarget->localPosition().x <= home - 0.1f) {
    SetLocalX(*cameraTarget, Mathf::MoveTowards(cameraTarget->localPosition().x, home, 0.2f));
    co_await engine::NextFrame{};
  }
  if (cameraTarget) SetLocalX(*cameraTarget, home);
}

engine::Routine MonkeyController2D::Spusti2DFollow() {
  if (!cameraTarget) co_return;
  float target = cameraTarget->localPosition().y - 4.5f;
  while (cameraTarget && cameraTarget->localPosition().y >= target + 0.1f) {
    SetLocalY(*cameraTarget, Mathf::MoveTowards(cameraTarget->localPosition().y, target, 0.2f));
    co_await engine::NextFrame{};
  }
}

engine::Routine MonkeyController2D::Podigni2DFollow() {
  while (cameraTarget && cameraTarget->localPosition().y <= originalCameraTargetPosition - 0.1f) {
    SetLocalY(*cameraTarget, Mathf::MoveTowards(cameraTarget->localPosition().y,
                                                originalCameraTargetPosition, 0.1f));
    co_await engine::NextFrame{};
  }
  if (cameraTarget) SetLocalY(*cameraTarget, originalCameraTargetPosition);
}

engine::Routine MonkeyController2D::Bounce(float time) { return GoAfter(*this, time); }
engine::Routine MonkeyController2D::turnHead(float step) { return TurnHead(*this, step); }
engine::Routine MonkeyController2D::easyStop() { return EaseToStop(*this); }
engine::Routine MonkeyController2D::easyGo() { return EaseToRun(*this); }

engine::Routine MonkeyController2D::pratiLijanaTarget(engine::Transform* target) {
  engine::Ref<engine::Transform> follow = target;
  while (follow) {
    Vector3 p = transform()->position();
    Vector3 t = follow->position();
    transform()->SetPosition({p.x + (t.x - p.x) * 0.25f, p.y + (t.y - p.y) * 0.25f, p.z});
    co_await engine::NextFrame{};
  }
}

}  // namespace game::runner::player
