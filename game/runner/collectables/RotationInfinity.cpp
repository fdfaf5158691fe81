/*
 * Spins the first child every frame and makes the body hop at random. Update decides on a hop and
 * FixedUpdate applies it, with `jump` carrying the decision between them; touching a "Footer"
 * object allows the next one.
 */
#include "game/runner/collectables/RotationInfinity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::runner::collectables {

void RotationInfinity::Update() {
  if (transform()->childCount() > 0)
    transform()->GetChild(0)->Rotate({0, 500 * float(engine::Time::deltaTime()), 0});
  if (landed && engine::Random::Range(1, 100) <= 4) {
    // Clearing `landed` together with this keeps a second hop from being drawn in mid-air.
    jump = true;
    landed = false;
  }
}

void RotationInfinity::FixedUpdate() {
  if (!jump) return;
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->AddForce({0, 15000});
  jump = false;
}

void RotationInfinity::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (auto* other = c.gameObject(); other && other->CompareTag("Footer")) landed = true;
}

}  // namespace game::runner::collectables
