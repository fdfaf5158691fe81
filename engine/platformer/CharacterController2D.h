#pragma once
// Moves a box through a level by casting rays against solid and one-way
// layers: it lands, climbs and descends slopes up to maxSlopeAngle, stops at
// walls and ceilings, and passes one-way platforms from below. The body is
// kinematic so triggers (spikes, zones, checkpoints) still see it. What its
// casts stop at is reported as contacts, since a kinematic body gets none
// from the physics: OnCollisionEnter2D, Stay and Exit2D reach the receivers
// on the character's object and on the touched collider's.
//
//   auto* cc = obj->AddComponent<engine::platformer::CharacterController2D>();
//   cc->velocity.x = 4;  cc->Step(float(engine::Time::fixedDeltaTime()));
//   if (cc->isGrounded()) ...
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"
#include "engine/platformer/PlatformerLayers.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
struct RaycastHit2D;
}  // namespace engine

namespace engine::platformer {

class CharacterController2D : public Behaviour<CharacterController2D> {
 public:
  struct CollisionState {
    bool below = false, above = false, left = false, right = false;
    bool onOneWay = false;
    float slopeAngle = 0;  // degrees, of the ground below
  };

  float gravity = -30;  // units per second squared
  float maxFallSpeed = 20;
  float maxSlopeAngle = 50;  // degrees
  float skinWidth = 0.02f;
  int platformMask = 1 << kGroundLayer;
  int oneWayMask = 1 << kOneWayLayer;
  bool gravityActive = true;
  Vector2 velocity;  // carried from step to step

  // Applies gravity to velocity and moves by velocity * dt; a blocked axis
  // loses its velocity.
  void Step(float dt);
  // Moves by `delta` as far as the level lets it; returns the movement made.
  Vector2 Move(Vector2 delta);
  // Places the box without casting (respawns, teleports); velocity is kept.
  void Teleport(Vector3 position);

  const CollisionState& state() const { return state_; }
  bool isGrounded() const { return state_.below; }

  void Awake() override;

 private:
  struct Box {
    Vector2 center, half;
  };
  Box CurrentBox() const;
  void Horizontal(const Box& box, Vector2& delta, bool& climbing);
  void Vertical(const Box& box, Vector2& delta, bool snapDown);
  bool ClimbSlope(Vector2& delta, float angle, float travelled);
  void Touch(const RaycastHit2D& hit);
  void ReportTouches();

  struct Touched {
    Ref<Collider2D> collider;
    ContactPoint2D contact;
  };
  CollisionState state_;
  std::vector<Touched> touching_, touched_;  // by the last move; by this one
};

}  // namespace engine::platformer
