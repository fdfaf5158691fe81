/*
 * Drives a scenery layer frame by frame: Update first jumps the layer ahead if its border has left
 * the view, then moves it if the monkey advances, then lets CommonTail start the drift back and
 * apply the camera rules. RunWithSpeed_jednakamera has its own Update but shares FindMonkey,
 * MonkeyMovesOn and CommonTail.
 */
#include "game/runner/scenery/RunWithSpeed.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::scenery {

using player::MonkeyController2D;
using State = MonkeyController2D::State;

void RunWithSpeed::DeclareMethods(engine::MethodTable& t) {
  t.Add("SmoothMovePlan", &RunWithSpeed::SmoothMovePlan);
}

bool RunWithSpeed::FindMonkey() {
  auto* monkey = engine::GameObject::FindWithTag("Monkey");
  if (!monkey) {
    engine::Log::Error("找不到标签为 Monkey 的对象！");
    return false;
  }
  player = monkey;
  playerController = monkey->GetComponent<MonkeyController2D>();
  if (!playerController) {
    engine::Log::Error("Monkey 对象上没有 MonkeyController2D -- RunWithSpeed 组件！");
    return false;
  }
  return true;
}

void RunWithSpeed::Awake() {
  idle_ = !FindMonkey();
  if (auto* cam = engine::GameObject::FindWithTag("bgCamera")) {
    bgCamera = cam->GetComponent<engine::Camera>();
    bgCameraX = cam->transform()->position().x;
  }
}

// Keeps the pace and the height above the main camera as they are now. Moving frames reset speed
// from startSpeed, so a later change of pace must go into startSpeed.
void RunWithSpeed::Start() {
  startSpeed = speed;
  if (auto* cam = engine::Camera::main())
    offset = transform()->position().y - cam->transform()->position().y;
}

// continueMoving wins over everything, even a missing monkey. Otherwise the state alone is not
// enough: the body must also move right faster than 0.05.
bool RunWithSpeed::MonkeyMovesOn(bool checkWallHit) const {
  if (continueMoving) return true;
  if (idle_ || !playerController) return false;
  auto& m = *playerController;
  auto* rb = m.GetComponent<engine::Rigidbody2D>();
  bool forward = rb && rb->velocity().x > 0.05f;
  return (m.state == State::running || m.state == State::jumped) && forward &&
         !(checkWallHit && m.wallHitGlide);
}

void RunWithSpeed::Update() {
  if (desnaGranica && bgCamera) {
    float left = bgCameraX - bgCamera->orthographicSize() * bgCamera->aspect();
    engine::Vector3 border = desnaGranica->position();
    if (border.x < left) {
      engine::Vector3 p = transform()->position();
      // With the border 10 to the right of a layer at -20, it stands at -10, left of a view that
      // starts at -8.89, and the layer lands at -10 + 10 = 0.
      transform()->SetPosition({border.x + desnaGranica->localPosition().x, p.y, p.z});
    }
  }
  if (MonkeyMovesOn(true)) {
    if (smooth) smoothMove = true;
    speed = startSpeed;
    // Ends a drift still under way, which would otherwise pull the layer back while it runs.
    StopRoutine("SmoothMovePlan");
    transform()->Translate({speed * float(engine::Time::deltaTime()), 0, 0}, true);
  }
  CommonTail();
}

void RunWithSpeed::CommonTail() {
  if (smoothMove && playerController &&
      (playerController->state == State::wallhit || playerController->state == State::climbUp)) {
    // Cleared so that one stop starts one drift; the next moving frame of a smooth layer sets it
    // again.
    smoothMove = false;
    StartRoutine("SmoothMovePlan");
  }
  auto* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 c = cam->transform()->position();
  if (FollowCameraHeight) {
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, c.y + offset, p.z});
  }
  if (IskljuciKadIzadjeIzKadra) {
    float left = c.x - cam->orthographicSize() * cam->aspect();
    // With the left edge at 31.1, a layer at x 0 is switched off, as 31.1 > 25.
    if (left > transform()->position().x + 25) gameObject()->SetActive(false);
  }
}

engine::Routine RunWithSpeed::SmoothMovePlan() {
  float target = transform()->position().x - 5;
  float t = 0;
  while (t < 1) {
    engine::Vector3 p = transform()->position();
    // Interpolates from the current x, not from the starting one, so the steps compound: at 0.02 s
    // a frame about nine tenths of the 5 units are covered in the first second, though t needs 10
    // s to reach 1.
    transform()->SetPosition({engine::Mathf::Lerp(p.x, target, t), p.y, p.z});
    t += float(engine::Time::deltaTime()) / 10;
    co_await engine::NextFrame{};
  }
}

}  // namespace game::runner::scenery
