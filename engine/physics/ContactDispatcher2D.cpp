/*
 * Works through the queued contact events and calls back both sides of each one, first the object
 * of collider a, then that of b. For each side the ids in the event are resolved to live objects,
 * the receivers are gathered, and the argument is built as that side sees it: the other collider
 * for a trigger, or a Collision2D with normals and velocity turned towards the receiver. The queue
 * stays filled during the pass and is emptied in one go at its end.
 */
#include "engine/physics/ContactDispatcher2D.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// The Ref is tested before each call, because an earlier callback may have destroyed the
// component; the bare pointer beside it can't tell.
struct Receiver {
  Ref<Component> component;
  ContactReceiver2D* receiver;
};

// The receivers on `obj`, taken before any is called: callbacks may add or
// destroy components.
void CollectReceivers(const GameObject* obj, std::vector<Receiver>& out) {
  if (!obj || !obj->IsAlive() || !obj->activeInHierarchy()) return;
  for (auto& c : obj->components())
    if (c->IsAlive())
      if (auto* r = ComponentCast<ContactReceiver2D>(c.get()))
        out.push_back({Ref<Component>(c.get()), r});
}

}  // namespace

void ContactDispatcher2D::Deliver() {
  if (delivering_) return;  // the outer pass reaches what this call would have sent
  delivering_ = true;
  // Index and size are read afresh each round: a push_back from a callback may reallocate the
  // vector, which would leave an iterator dangling.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    ContactEvent2D e = pending_[i];  // copied: callbacks may queue more
    DeliverSide(e, true);
    DeliverSide(e, false);
  }
  pending_.clear();
  delivering_ = false;
}

void ContactDispatcher2D::DeliverSide(const ContactEvent2D& e, bool sideA) {
  // Looked up by id: a collider freed since the event was queued is skipped.
  Collider2D* self = physics_.FindCollider(sideA ? e.a : e.b);
  Collider2D* other = physics_.FindCollider(sideA ? e.b : e.a);
  if (!self || !other) return;
  Rigidbody2D* selfBody = physics_.FindBody(sideA ? e.bodyA : e.bodyB);
  Rigidbody2D* otherBody = physics_.FindBody(sideA ? e.bodyB : e.bodyA);

  std::vector<Receiver> receivers;
  CollectReceivers(self->gameObject(), receivers);
  // A collider on the body's own object is covered already; without this test its receivers would
  // hear each event twice.
  if (selfBody && selfBody->gameObject() != self->gameObject())
    CollectReceivers(selfBody->gameObject(), receivers);
  if (receivers.empty()) return;

  using Phase = ContactEvent2D::Phase;
  if (e.trigger) {
    for (auto& r : receivers) {
      if (!r.component) continue;
      if (e.phase == Phase::Enter)
        r.receiver->OnTriggerEnter2D(*other);
      else if (e.phase == Phase::Stay)
        r.receiver->OnTriggerStay2D(*other);
      else
        r.receiver->OnTriggerExit2D(*other);
    }
    return;
  }

  Collision2D collision;
  collision.collider = other;
  collision.rigidbody = otherBody;
  collision.otherCollider = self;
  collision.otherRigidbody = selfBody;
  // Normals are kept from a towards b; the receiver's runs from the other side to it.
  float towardsSelf = sideA ? -1.0f : 1.0f;
  // The snapshot holds the velocities from when the contact began, while the bodies now have those
  // after the step. With a at (3, 0) and b at rest, a's side gets (-3, 0) and b's side (3, 0).
  if (e.hasSnapshot) {
    const ContactSnapshot2D& s = e.snapshot;
    collision.relativeVelocity = sideA ? s.velocityB - s.velocityA : s.velocityA - s.velocityB;
    for (int i = 0; i < s.pointCount; ++i)
      collision.contacts.push_back({s.points[i], s.normal * towardsSelf, s.separations[i]});
  } else {
    Vector2 vs = selfBody ? selfBody->velocity() : Vector2{};
    Vector2 vo = otherBody ? otherBody->velocity() : Vector2{};
    collision.relativeVelocity = vo - vs;
    if (e.phase == Phase::Stay)
      if (PhysicsWorld2D* w = physics_.FindWorld(e.world)) {
        // Put back into a, b order, so that the same sign turns these normals and those of a
        // snapshot.
        Collider2D* a = sideA ? self : other;
        Collider2D* b = sideA ? other : self;
        w->CurrentContacts(*a, *b, scratch_);
        for (auto& p : scratch_)
          collision.contacts.push_back({p.point, p.normal * towardsSelf, p.separation});
      }
  }
  for (auto& r : receivers) {
    if (!r.component) continue;
    if (e.phase == Phase::Enter)
      r.receiver->OnCollisionEnter2D(collision);
    else if (e.phase == Phase::Stay)
      r.receiver->OnCollisionStay2D(collision);
    else
      r.receiver->OnCollisionExit2D(collision);
  }
}

}  // namespace engine
