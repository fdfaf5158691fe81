#pragma once
// Scenery that a switch or a step sets going: bridges that swing down from
// upright (right ones from 90 deg, left ones from -90 deg) when a switch is
// hit, small blocks that drop when stepped on and vanish 5 s later, and roads
// that keep turning. Turning is per second of game time.
//
//   auto* b = bridge->AddComponent<SpecialBlock>();  b->type = Objectype::fallRightBridge;
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Rigidbody2D;
}

namespace game::sidegames::platformer::objects {

enum class Objectype {
  fallRightBridge = 0,
  fallLeftBridge = 1,
  tinySmallBlock = 2,
  rotatingroad = 3
};

class SpecialBlock : public engine::Behaviour<SpecialBlock>, public engine::ContactReceiver2D {
 public:
  static constexpr float kBridgeTurn = 30;  // degrees per second
  static constexpr float kRoadTurn = 15;    // degrees per second
  static constexpr float kSnap = 1;         // degrees from flat
  static constexpr double kCrumbleTime = 5;

  Objectype type = Objectype::fallRightBridge;
  bool startFall = false;
  engine::Ref<engine::Rigidbody2D> rig;

  void StopRotate() { startFall = false; }
  float Angle() const;  // about the view axis, 0 to 360

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Fall(float dt);
  void TurnBy(float degrees);
  engine::Routine Crumble();
};

}  // namespace game::sidegames::platformer::objects
