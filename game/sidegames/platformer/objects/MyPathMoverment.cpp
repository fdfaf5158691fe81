/*
 * Moves the object along one axis at a velocity worked out afresh each frame from dir and two
 * direction flags. A routine started in Awake flips the flag of the current axis every kTurnEvery
 * seconds, so Update never has to keep time itself. Trigger contacts make riders children of the
 * platform, so its movement carries them.
 */
#include "game/sidegames/platformer/objects/MyPathMoverment.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer::objects {
namespace {

bool IsKnight(const engine::Collider2D& c) {
  return c.gameObject()->GetComponentInParent<engine::platformer::Character>() != nullptr;
}

}  // namespace

void MyPathMoverment::Awake() { StartRoutine(Turn()); }

engine::Routine MyPathMoverment::Turn() {
  while (true) {
    co_await engine::WaitForSeconds{kTurnEvery};
    if (dir == Direction::horizontal)
      ChangeDir1();
    else
      ChangeDir();
  }
}

float MyPathMoverment::Velocity() const {
  switch (dir) {
    case Direction::horizontal:
      return change1 ? -kSpeed : kSpeed;
    case Direction::verticle:
      // Tested before change, so the flips that Turn still makes have no effect on this level.
      // Elsewhere a leg is about 2.1 * 5 = 10.5 units long.
      if (state::KnightState::Current().selectedLevel() == kRisingLevel) return kRiseSpeed;
      return change ? -kSpeed : kSpeed;
    case Direction::verticle1:
      return change ? kSpeed : -kSpeed;
  }
  return 0;
}

void MyPathMoverment::Update() {
  float step = Velocity() * float(engine::Time::deltaTime());
  engine::Vector3 p = transform()->position();
  if (dir == Direction::horizontal)
    p.x += step;
  else
    p.y += step;
  // Puts the platform back on the z = 0 plane each frame, whatever depth it was placed at.
  p.z = 0;
  transform()->SetPosition(p);
}

void MyPathMoverment::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* o = other.gameObject();
  if (o->name() == kRidingTile || IsKnight(other)) {
    engine::Transform* rider =
        IsKnight(other) ? o->GetComponentInParent<engine::platformer::Character>()->transform()
                        : o->transform();
    rider->SetParent(transform(), true);
  }
}

void MyPathMoverment::OnTriggerExit2D(engine::Collider2D& other) {
  // A tile has no Character above it, so it is not released here.
  if (auto* knight = other.gameObject()->GetComponentInParent<engine::platformer::Character>())
    knight->transform()->SetParent(nullptr, true);
}

}  // namespace game::sidegames::platformer::objects
