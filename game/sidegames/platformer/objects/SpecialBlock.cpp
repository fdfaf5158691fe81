/*
 * Turns roads all the time and bridges only while startFall is set. Start enters every block,
 * whatever its type, in the manager's fallBridgeList, the list through which a switch sets
 * startFall and a landed bridge levels the others. Small blocks work apart from this, through
 * their trigger and a timed routine.
 */
#include "game/sidegames/platformer/objects/SpecialBlock.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/Character.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::objects {
using state::MyManager;

void SpecialBlock::Awake() {
  if (!rig) rig = GetComponent<engine::Rigidbody2D>();
  if (type == Objectype::fallRightBridge) transform()->SetEulerAngles({0, 0, 90});
  if (type == Objectype::fallLeftBridge) transform()->SetEulerAngles({0, 0, -90});
}

void SpecialBlock::Start() {
  if (MyManager* my = MyManager::Instance()) my->fallBridgeList.emplace_back(gameObject());
}

float SpecialBlock::Angle() const {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
  float z = std::fmod(transform()->eulerAngles().z, 360.0f);
  return z < 0 ? z + 360 : z;
}

void SpecialBlock::TurnBy(float degrees) {
  engine::Vector3 e = transform()->eulerAngles();
  transform()->SetEulerAngles({e.x, e.y, e.z + degrees});
}

void SpecialBlock::Update() {
  float dt = float(engine::Time::deltaTime());
  if (type == Objectype::rotatingroad) TurnBy(-kRoadTurn * dt);
  if (startFall) Fall(dt);
}

void SpecialBlock::Fall(float dt) {
  bool bridge = type == Objectype::fallRightBridge || type == Objectype::fallLeftBridge;
  if (!bridge || Angle() == 0 || dt <= 0) return;
  TurnBy(type == Objectype::fallRightBridge ? -kBridgeTurn * dt : kBridgeTurn * dt);
  float a = Angle();
  // A right bridge goes from 90 down to 1 and a left one from 270 up to 359, each in about 3 s at
  // 30 degrees per second. The margin catches steps that would miss 0 exactly.
  if (a > kSnap && a < 360 - kSnap) return;
  startFall = false;
  // The first bridge to land levels everything in the list; other bridges then stand at angle 0,
  // where Fall returns at once.
  if (MyManager* my = MyManager::Instance())
    for (const auto& entry : my->fallBridgeList)
      if (engine::GameObject* o = entry.Get()) o->transform()->SetEulerAngles({0, 0, 0});
}

void SpecialBlock::OnTriggerEnter2D(engine::Collider2D& other) {
  if (type != Objectype::tinySmallBlock) return;
  if (!other.gameObject()->GetComponentInParent<engine::platformer::Character>()) return;
  if (engine::Rigidbody2D* body = rig.Get()) body->SetGravityScale(1);
  StartRoutine(Crumble());
}

engine::Routine SpecialBlock::Crumble() {
  co_await engine::WaitForSeconds{kCrumbleTime};
  gameObject()->SetActive(false);
}

}  // namespace game::sidegames::platformer::objects
