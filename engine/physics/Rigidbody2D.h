#pragma once
// A 2D body simulated by the physics world of its scene. Dynamic bodies fall
// and collide, kinematic ones move only as told, static ones never move. The
// transform is written after each physics step; moving the transform by hand
// teleports the body.
//
//   auto* rb = player->AddComponent<engine::Rigidbody2D>();
//   rb->SetFreezeRotation(true);  rb->AddForce({0, 5}, engine::ForceMode2D::Impulse);
//   platform->GetComponent<engine::Rigidbody2D>()->MovePosition(next);
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

struct RigidbodyConstraints2D {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1;
  static constexpr int FreezePositionY = 2;
  static constexpr int FreezeRotation = 4;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody2D : public Behaviour<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);  // settings and velocity only
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);  // contacts end and begin anew
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic);
  // Off: the body and its colliders leave the simulation and the queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);  // RigidbodyConstraints2D flags
  bool freezeRotation() const { return constraints_ & RigidbodyConstraints2D::FreezeRotation; }
  void SetFreezeRotation(bool freeze);

  Vector2 position() const;
  float rotation() const;  // degrees

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Reaches the target over the next physics step, pushing what is in the way.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;
  friend class Physics2D;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  Vector2 velocity_;
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  int constraints_ = RigidbodyConstraints2D::None;

  // Kept by the world the body is in.
  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, cached while in a world
  std::vector<Collider2D*> colliders_;
  std::size_t slot_ = 0;
  std::size_t dirtySlot_ = 0;  // index in the world's dirty list, while dirty_
  bool dirty_ = false;         // its transforms or life changed since the last sync
  Vector3 writtenPosition_;  // the transform as physics last left it
  Quaternion writtenRotation_;
  Vector2 syncedPosition_;  // the body as the transform last saw it
  float syncedAngle_ = 0;
  std::optional<Vector2> movePosition_;
  std::optional<float> moveRotation_;  // radians
  Vector2 heldVelocity_;               // while a move drives the body
  float heldAngularVelocity_ = 0;
  Vector2 frozenPosition_;
};

}  // namespace engine
