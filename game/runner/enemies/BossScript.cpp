/*
 * Runs the boss through three stages: a frame-by-frame slide of the model, a delayed start, and a
 * chase in physics steps. Start hands the run manager two hooks, through which it triggers the
 * entrance and sets the top speed. Until goPlayer raises `run`, FixedUpdate does nothing.
 */
#include "game/runner/enemies/BossScript.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"

namespace game::runner::enemies {

using engine::Vector3;

void BossScript::DeclareMethods(engine::MethodTable& t) {
  // Invoke finds goPlayer by this name, so the two strings must match.
  t.Add("comeIntoTheWorld", &BossScript::comeIntoTheWorld);
  t.Add("goPlayer", &BossScript::goPlayer);
}

void BossScript::Awake() {
  instance = this;
  if (engine::Transform* model = transform()->Find("Boss 1"))
    anim = model->gameObject()->GetComponent<engine::Animator>();
}

void BossScript::Start() {
  // The run manager starts the boss and hands it the monkey's speed steps.
  if (auto* manage = run::Manage::Instance()) {
    // Both hooks look the boss up when called, so they do nothing if there is none.
    manage->bossEntrance = [] {
      if (auto* boss = Instance()) boss->comeIntoTheWorld();
    };
    manage->bossSpeed = [](float speed) {
      if (auto* boss = Instance()) boss->maxSpeedX = speed;
    };
  }
}

void BossScript::comeIntoTheWorld() { StartRoutine(Entrance()); }

engine::Routine BossScript::Entrance() {
  engine::Transform* model = transform()->Find("Boss 1");
  if (!model) co_return;
  const Vector3 target{0, -1, 0};
  for (;;) {
    Vector3 p = model->localPosition();
    Vector3 d = target - p;
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) break;
    // Covers 5% of the remaining gap each frame: from 12 towards -1, the first step goes to 11.35.
    // The gap never quite closes, hence the threshold above and the exact placement after the
    // loop.
    model->SetLocalPosition(p + d * 0.05f);
    co_await engine::NextFrame{};
  }
  model->SetLocalPosition(target);
  if (anim) anim->SetTrigger("Stomp");
  Invoke("goPlayer", 2);
}

void BossScript::goPlayer() {
  if (auto* monkey = player::MonkeyController2D::Instance()) {
    monkey->state = player::MonkeyController2D::State::running;
    if (monkey->majmun)
      if (auto* a = monkey->majmun->GetComponent<engine::Animator>()) a->SetBool("Run", true);
  }
  // Must become dynamic before the chase, since forces don't move a kinematic body.
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  run = true;
}

void BossScript::FixedUpdate() {
  if (!run || stop) return;
  auto* rb = GetComponent<engine::Rigidbody2D>();
  if (!rb) return;
  if (rb->velocity().x < maxSpeedX) rb->AddForce({moveForce, 0});
  engine::Vector2 v = rb->velocity();
  if (std::fabs(v.x) > maxSpeedX) rb->SetVelocity({maxSpeedX, v.y});
}

}  // namespace game::runner::enemies
