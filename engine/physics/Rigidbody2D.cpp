/*
 * Keeps a body's settings in plain fields that hold with or without a Box2D body behind them.
 * Enabling the component hands it to Physics2D, and disabling takes it out again. While body_ is
 * set, setters also push the value into Box2D or tell world_ to apply it, and the motion getters
 * read the live body; otherwise they fall back to the fields or the transform. Angles are degrees
 * for callers and radians in Box2D, so they are converted here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {
namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Velocities are read through the getters, so copying a live body takes its current motion and not
// the value last set. The world pointers, collider list and pending moves keep their defaults: the
// copy belongs to no world until it is enabled.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour<Rigidbody2D>(other),
      type_(other.type_),
      simulated_(other.simulated_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_) {}

Rigidbody2D::~Rigidbody2D() {
  // Destruction may come after the engine or its physics service has gone, so both are looked up
  // and checked first.
  if (!Engine::HasCurrent()) return;
  if (auto* physics = Engine::Current().FindService<Physics2D>()) physics->Forget(*this);
}

void Rigidbody2D::OnEnable() { Physics2D::Instance().AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (world_) Physics2D::Instance().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  // Setting the same type again must not reach the world, where a change ends contacts and starts
  // them anew.
  if (type_ == type) return;
  type_ = type;
  if (!body_) return;
  world_->BodyTypeChanged(*this);
  Physics2D::Instance().Deliver();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (!body_) return;
  world_->SimulatedChanged(*this);
  Physics2D::Instance().Deliver();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!Finite(velocity)) {
    Log::Error("[Rigidbody2D] '" + GetName() + "' was given a velocity that is not finite");
    return;
  }
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::Error("[Rigidbody2D] '" + GetName() +
               "' was given an angular velocity that is not finite");
    return;
  }
  angularVelocity_ = degreesPerSecond;
  // Dividing by Rad2Deg gives radians: 180 degrees per second becomes about 3.14.
  if (body_) body_->SetAngularVelocity(degreesPerSecond / Mathf::Rad2Deg);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negated test so that NaN, for which every comparison is false, is refused along
  // with zero and negatives.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("[Rigidbody2D] '" + GetName() + "': mass must be above zero, got " +
               std::to_string(mass));
    return;
  }
  mass_ = mass;
  if (body_) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag < 0 ? 0 : drag;
  if (body_) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag < 0 ? 0 : drag;
  if (body_) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetConstraints(int constraints) {
  // Bits outside the three flags are dropped: 9 & 7 leaves 1, FreezePositionX.
  constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
  if (body_) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  // The position flags survive: from 1, freezing gives 5 and unfreezing gives 1 again.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) {
    Vector3 p = transform()->position();
    return {p.x, p.y};
  }
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->eulerAngles().z;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(force)) {
    Log::Error("[Rigidbody2D] '" + GetName() + "' was given a force that is not finite");
    return;
  }
  // Without a body the force is dropped, not saved for later.
  if (!body_) return;
  // An impulse changes the velocity at once, while a force is gathered up and acts during the next
  // step. Passing true wakes a sleeping body, which would otherwise ignore the push.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!std::isfinite(torque)) {
    Log::Error("[Rigidbody2D] '" + GetName() + "' was given a torque that is not finite");
    return;
  }
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (!Finite(position)) {
    Log::Error("[Rigidbody2D] '" + GetName() + "' was asked to move to a point that is not finite");
    return;
  }
  // This just records the target, so a second call before the step replaces the first. Without a
  // body the request is ignored.
  if (body_) movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Error("[Rigidbody2D] '" + GetName() +
               "' was asked to turn to an angle that is not finite");
    return;
  }
  if (body_) moveRotation_ = degrees / Mathf::Rad2Deg;
}

// With no body this is false, so IsAwake() reports true.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
