#pragma once
// A moving platform: back and forth sideways, or up and down (verticle
// starts upwards, verticle1 downwards), turning every 5 s of game time. It
// moves by a speed per second of game time, so it travels the same at any
// frame rate and stands still while the game is paused. On level index 6
// the upward platforms rise without turning back. Riders: the knight while
// it stands on it, and grid tiles of gid 100 for good.
//
//   auto* p = obj->AddComponent<MyPathMoverment>();  p->dir = Direction::verticle;
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::sidegames::platformer::objects {

enum class Direction { horizontal = 0, verticle = 1, verticle1 = 2 };

class MyPathMoverment : public engine::Behaviour<MyPathMoverment>,
                        public engine::ContactReceiver2D {
 public:
  static constexpr float kSpeed = 2.1f;      // units per second
  static constexpr float kRiseSpeed = 5.1f;  // the rising level's, units per second
  static constexpr double kTurnEvery = 5;    // game seconds
  static constexpr int kRisingLevel = 6;
  static constexpr const char* kRidingTile = "tile_sheet_99(Clone)";

  Direction dir = Direction::horizontal;
  bool change = false;   // vertical sense: false as the type starts
  bool change1 = false;  // horizontal sense: false rightwards

  void ChangeDir() { change = !change; }
  void ChangeDir1() { change1 = !change1; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  engine::Routine Turn();
  float Velocity() const;  // along the axis of dir
};

}  // namespace game::sidegames::platformer::objects
